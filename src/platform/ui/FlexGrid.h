// The grid control of the windows: rows and columns of texts, fixed header rows and columns that stay
// in view while the rest scrolls, merged cells, cell colours and a rectangular selection, with the
// members and codes of the original grid. Widths and heights are in twips.
#pragma once

#include "platform/error/NumberedError.h"

#include <QColor>
#include <QStringView>
#include <QTableView>
#include <span>
#include <vector>

namespace ui {

class FlexGridModel;
class FlexGridBand;

// A grid error with the original's number: 381 a row or column outside the grid, 30009 an invalid
// Row, 30010 an invalid Col, 30015 removing the last non-fixed row.
class FlexGridError : public errors::NumberedError {
public:
    FlexGridError(int number, const QString& description);
};

class FlexGrid : public QTableView {
    Q_OBJECT
public:
    enum Alignment : int {
        flexAlignLeftTop = 0, flexAlignLeftCenter = 1, flexAlignLeftBottom = 2,
        flexAlignCenterTop = 3, flexAlignCenterCenter = 4, flexAlignCenterBottom = 5,
        flexAlignRightTop = 6, flexAlignRightCenter = 7, flexAlignRightBottom = 8,
        flexAlignGeneral = 9,
    };
    enum MergeSetting : int {
        flexMergeNever = 0, flexMergeFree = 1, flexMergeRestrictRows = 2, flexMergeRestrictColumns = 3,
        flexMergeRestrictAll = 4,
    };
    enum FillStyleSetting : int { flexFillSingle = 0, flexFillRepeat = 1 };
    enum SelectionModeSetting : int { flexSelectionFree = 0, flexSelectionByRow = 1, flexSelectionByColumn = 2 };
    enum FocusRectSetting : int { flexFocusNone = 0, flexFocusLight = 1, flexFocusHeavy = 2 };

    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    // Size. Lowering Rows or Cols below the fixed rows or columns lowers those too.
    int Rows() const;
    void setRows(int rows);
    int Cols() const;
    void setCols(int cols);
    int FixedRows() const { return fixedRows_; }
    void setFixedRows(int rows);
    int FixedCols() const { return fixedCols_; }
    void setFixedCols(int cols);

    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // A whole row at once: its cells from column 0 take the texts given, the others are emptied. What a
    // window filling many rows calls: the row's texts are copied once, with no compare of each cell.
    void setRowTexts(int row, std::span<const QStringView> texts);
    // The text of the current cell; setting it with FillStyle flexFillRepeat fills the selection.
    QString Text() const;
    void setText(const QString& text);

    // Widths and heights in twips; -1 as the column or row sets all of them.
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    int RowHeight(int row) const;
    void setRowHeight(int row, int twips);
    // No row is drawn lower than this (twips; 0 = no minimum). Reports take it from their settings.
    int RowHeightMin() const { return rowHeightMin_; }
    void setRowHeightMin(int twips);
    // Sizes every column to its widest text, fixed cells included, and gives the last column the rest
    // of the view beside the scroll bar, so that no text is cut under it and a grid whose texts fit
    // shows no horizontal scroll bar. The last column keeps filling the view as the grid is resized,
    // until a width is set by hand.
    void AutoSizeColumns();
    // Makes the column at least as wide as its widest text, so that a filled figure column shows every
    // figure whole; a column wider than that keeps its width.
    void WidenToContents(int col);
    // The same of several columns, their cells read in one pass.
    void WidenToContents(const std::vector<int>& cols);
    // Those of the columns given in which a cell below the fixed rows holds a figure (IsFigureText).
    std::vector<int> FigureColumns(const std::vector<int>& cols) const;

    int ColAlignment(int col) const;
    void setColAlignment(int col, int code);
    // Alignment of the column's fixed cells; until set they follow ColAlignment.
    int FixedAlignment(int col) const;
    void setFixedAlignment(int col, int code);

    // Alignment of the current cell, or of the whole selection with FillStyle flexFillRepeat; until set
    // a cell follows its column, a fixed cell its FixedAlignment. A fixed cell's own alignment wins too.
    int CellAlignment() const;
    void setCellAlignment(int code);
    // The alignment a body cell is drawn and printed with: its own, else its column's.
    int alignmentOf(int row, int col) const;
    // The alignment any cell is drawn with: its own where set, else FixedAlignment in a fixed row or
    // column and its column's elsewhere.
    int drawnAlignmentOf(int row, int col) const;
    // A cell's own alignment, -1 while it follows its column or FixedAlignment.
    int ownAlignmentOf(int row, int col) const;

    // Equal neighbouring texts merge across the rows flagged by MergeRow and down the columns flagged by
    // MergeCol; empty cells never merge, nor do fixed cells with non-fixed ones.
    int MergeCells() const { return mergeCells_; }
    void setMergeCells(int setting);
    bool MergeRow(int row) const;
    void setMergeRow(int row, bool merge);
    bool MergeCol(int col) const;
    void setMergeCol(int col, bool merge);

    // Colour of the current cell, or of the whole selection with FillStyle flexFillRepeat.
    // An invalid colour returns the cell to the grid's colour.
    QColor CellBackColor() const;
    void setCellBackColor(const QColor& color);
    int FillStyle() const { return fillStyle_; }
    void setFillStyle(int style) { fillStyle_ = style; }

    // The current cell (Row, Col) and the other corner of the selection (RowSel, ColSel). Setting Row
    // or Col collapses the selection to the current cell.
    int Row() const { return row_; }
    void setRow(int row);
    int Col() const { return col_; }
    void setCol(int col);
    int RowSel() const { return rowSel_; }
    void setRowSel(int row);
    int ColSel() const { return colSel_; }
    void setColSel(int col);
    int SelectionMode() const { return selectionMode_; }
    void setSelectionMode(int mode);
    int FocusRect() const { return focusRect_; }
    void setFocusRect(int setting);

    // First non-fixed row and column in view.
    int TopRow() const;
    void setTopRow(int row);
    int LeftCol() const;
    void setLeftCol(int col);

    // Scrolls the least that brings the whole cell into view (a cell wider or taller than the view shows
    // its top left). Setting Row and Col never scrolls, as in the original; a click or arrow key does.
    void scrollCellIntoView(int row, int col);

    // The cell under the mouse at its last press, move or release over the grid (-1 when none).
    int MouseRow() const { return mouseRow_; }
    int MouseCol() const { return mouseCol_; }

    // Empties every cell's text and colour; the size and the layout stay.
    void Clear();
    // Adds a row holding `item` split at tabs, before `index` or at the end when it is -1.
    void AddItem(const QString& item, int index = -1);
    void RemoveItem(int index);

    // Off while a window fills the grid: nothing is painted or announced until it is turned on again,
    // and the rows added meanwhile are laid out once then.
    bool Redraw() const { return redraw_; }
    void setRedraw(bool on);

    QColor BackColorFixed() const { return backColorFixed_; }
    void setBackColorFixed(const QColor& color);
    QColor GridColor() const { return gridColor_; }
    void setGridColor(const QColor& color);

    FlexGridModel* gridModel() const { return model_; }

    // Qt alignment of an alignment code for a text (flexAlignGeneral puts numbers right, texts left).
    static Qt::Alignment qtAlignment(int code, const QString& text);
    // What the cell shows of its text in its column's width: a figure whole, or "#" across the cell when
    // it does not fit (see WholeFigures.h), never part of it.
    QString ShownText(int row, int col) const;
    // The merged block of a cell as the grid draws it, in rows and columns (tests and exporters).
    QRect mergedBlock(int row, int col) const;

signals:
    void Click();
    void DblClick();
    void RowColChange();
    void SelChange();
    void EnterCell();
    void LeaveCell();
    // Handlers may set KeyCode or KeyAscii to 0 to swallow the key.
    void KeyDown(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class FlexGridBand;
    struct Span {
        int index;
        int pos;
        int size;
    };
    enum class Area { Body, Top, Left, Corner };

    void checkRow(int row, int number = 381) const;
    void checkCol(int col, int number = 381) const;
    void applyLayout();
    void applyFixedSections();
    void layOutShownRows(const QModelIndex& parent, int first, int last);
    void showPendingRows();
    void syncHiddenRows(int upTo);
    void applyRowHeights();
    QRect selectionRect() const;
    void updateBands();
    void repaintBands();
    int defaultRowPixels() const;
    int rowPixels(int row) const;
    int colPixels(int col) const;
    int fixedRowsPixels() const;
    int fixedColsPixels() const;
    int contentPixels(int col) const;
    std::vector<int> contentPixels(const std::vector<int>& cols) const;
    void fitLastCol();

    std::vector<Span> rowSpans(Area area, int extent) const;
    std::vector<Span> colSpans(Area area, int extent) const;
    void paintArea(QPainter& painter, Area area, const QRect& clip, const QSize& extent) const;
    bool mergesRight(int row, int col) const;
    bool mergesDown(int row, int col) const;
    bool isSelected(int row, int col) const;
    void setCurrent(int row, int col, int rowSel, int colSel);
    void selectCell(int row, int col, bool extend);
    void trackMouse(Area area, const QPoint& pos);
    bool cellAt(Area area, const QPoint& pos, int& row, int& col) const;
    void bandMouse(Area area, QMouseEvent* event);

    FlexGridModel* model_;
    FlexGridBand* topBand_;
    FlexGridBand* leftBand_;
    QWidget* corner_ = nullptr;
    int fixedRows_ = 0;
    int fixedCols_ = 0;
    std::vector<int> colWidths_;  // twips, -1 default
    std::vector<int> rowHeights_; // twips, -1 default
    int defaultRowTwips_ = -1;    // -1: from the font
    int rowHeightMin_ = 0;        // twips
    bool stretchLastCol_ = false; // AutoSizeColumns: the last column fills the view
    int lastColContentPixels_ = 0;
    std::vector<char> mergeRows_;
    std::vector<char> mergeCols_;
    int mergeCells_ = flexMergeNever;
    int fillStyle_ = flexFillSingle;
    int selectionMode_ = flexSelectionFree;
    int focusRect_ = flexFocusLight;
    int row_ = 0, col_ = 0, rowSel_ = 0, colSel_ = 0;
    int mouseRow_ = -1, mouseCol_ = -1;
    bool dragging_ = false;
    bool redraw_ = true;
    QColor backColorFixed_{0xEC, 0xEC, 0xEC};
    QColor gridColor_{0xC0, 0xC0, 0xC0};
    QColor gridColorFixed_{0x80, 0x80, 0x80};
};

// Drawing of a grid off while a window fills it, and back as it was when the filling is done: the rows
// added meanwhile are laid out once.
class RedrawOff {
public:
    explicit RedrawOff(FlexGrid& grid) : grid_(grid), was_(grid.Redraw()) { grid.setRedraw(false); }
    ~RedrawOff() { grid_.setRedraw(was_); }
    RedrawOff(const RedrawOff&) = delete;
    RedrawOff& operator=(const RedrawOff&) = delete;

private:
    FlexGrid& grid_;
    bool was_;
};

} // namespace ui
