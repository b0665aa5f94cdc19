// The ledger page: a sheet of paper ledger with a title, an owner line, an account box, a page box
// and a grid whose amount columns are ruled into digit cells. Windows fill it cell by cell and call
// refresh; it lays itself out, scrolls by hiding rows and columns, tracks the current cell and
// reports clicks and keys. It never reads the book and does not print.
//
// Setting Rows or Cols wipes the column and row settings (widths, digit flags, MultiHead,
// ColAlignment) when both sizes were and stay non-zero, so callers set MultiHead and ColAlignment
// after their last change of Rows or Cols.
#pragma once

#include "ledger/ledgerpage/PageCanvas.h"

#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QFrame;
class QLabel;
class QScrollBar;

namespace ledgerpage { struct BookFormat; }

class XAccount : public QWidget {
    Q_OBJECT
public:
    using Box = ledgerpage::Box;

    explicit XAccount(QWidget* parent = nullptr);
    ~XAccount() override;

    // ---- Dimensions and format
    int Rows() const { return rows_; }
    void setRows(int rows);
    int Cols() const { return cols_; }
    void setCols(int cols);
    int FixCols() const { return fixCols_; }
    void setFixCols(int fixCols);
    int FixRows() const { return fixRows_; }
    void setFixRows(int fixRows);
    int AccountFormat() const { return accountFormat_; }
    void setAccountFormat(int code);
    int BorrowCount() const { return borrowCount_; }
    void setBorrowCount(int count);
    int LendCount() const { return lendCount_; }
    void setLendCount(int count);

    // ---- Cells, columns and rows (arguments outside the page are ignored or read as empty)
    QString TextArray(int row, int col) const;
    void setTextArray(int row, int col, const QString& text);
    // The first texts.size() cells of a row at once, for filling a large page.
    void setRowTexts(int row, QStringList texts);
    // Page rows first … first + count − 1 read their cells through the reader (given page row and
    // column) from the table a window keeps anyway, instead of the page holding a second copy of a
    // large account. A cell written to such a row afterwards is kept by the page; Clear or the next
    // source ends it. The reader answers any row and column, empty outside its table.
    using CellReader = std::function<QString(int row, int col)>;
    void setRowSource(int first, int count, CellReader reader);
    // Widens the given text columns (a quantity, a price, a rate) to their widest text in any row of
    // the page, sourced rows too, so that each figure shows whole; a wider column keeps its width, a
    // digit-cell or hidden column its own. The widths hold through every layout until the page's
    // rows, source or texts are set anew, so a window calls this after it fills a page.
    void WidenToContents(const std::vector<int>& cols);
    bool IsNumber(int col) const;
    void setIsNumber(int col, bool digits);
    int ColWidth(int col) const;
    void setColWidth(int col, int width);
    double RowHeight(int row) const;
    void setRowHeight(int row, double height);
    bool MultiHead(int col) const;
    void setMultiHead(int col, bool on);
    int ColAlignment(int col) const;
    void setColAlignment(int col, int alignment);
    int Row() const { return row_; }
    void setRow(int row);
    int Col() const { return col_; }
    void setCol(int col);

    // ---- Head texts and boxes
    QString StanderMoney() const { return standerMoney_; }
    void setStanderMoney(const QString& name) { standerMoney_ = name; }
    QString ForeignMoney() const { return foreignMoney_; }
    void setForeignMoney(const QString& name) { foreignMoney_ = name; }
    QString AccountCaption() const { return accountCaption_; }
    void setAccountCaption(const QString& caption);
    QString AccountName() const { return accountName_; }
    void setAccountName(const QString& name);
    QString Facctid() const { return facctid_; }
    void setFacctid(const QString& code);
    QString KmName() const { return kmName_; }
    void setKmName(const QString& name);
    QString AccountYear() const { return accountYear_; }
    void setAccountYear(const QString& year) { accountYear_ = year; }
    QString QuantityUnit() const { return quantityUnit_; }
    void setQuantityUnit(const QString& unit) { quantityUnit_ = unit; }
    int AccountMonth() const { return accountMonth_; }
    void setAccountMonth(int month);
    QString XmName() const { return xmName_; }
    void setXmName(const QString& text);
    QString XmTime() const { return xmTime_; }
    void setXmTime(const QString& text);
    QString XmBibie() const { return xmBibie_; }
    void setXmBibie(const QString& text);
    QString lbl_Dm() const { return lblDm_; }
    void setlbl_Dm(const QString& caption);
    QString lbl_Name() const { return lblName_; }
    void setlbl_Name(const QString& caption);
    bool FacctidVisible() const { return facctidVisible_; }
    void setFacctidVisible(bool on);
    bool PageVisible() const { return pageVisible_; }
    void setPageVisible(bool on);
    bool AccountMonthVisible() const { return accountMonthVisible_; }
    void setAccountMonthVisible(bool on);
    bool XmFrameVisible() const { return xmFrameVisible_; }
    void setXmFrameVisible(bool on);
    bool XmNameVisible() const { return xmNameVisible_; }
    void setXmNameVisible(bool on);
    bool XmTimeVisible() const { return xmTimeVisible_; }
    void setXmTimeVisible(bool on);

    // ---- Options of particular formats
    bool OnlyDisplayRest() const { return onlyDisplayRest_; }
    void setOnlyDisplayRest(bool on) { onlyDisplayRest_ = on; }
    bool OnlyDisplaySumHappen() const { return onlyDisplaySumHappen_; }
    void setOnlyDisplaySumHappen(bool on) { onlyDisplaySumHappen_ = on; }
    bool OnlyDisplayNcs() const { return onlyDisplayNcs_; }
    void setOnlyDisplayNcs(bool on) { onlyDisplayNcs_ = on; }
    int jxcFormat() const { return jxcFormat_; }
    void setjxcFormat(int mode) { jxcFormat_ = mode; }
    QString iTabldText(int row, int col) const;
    void setiTabldText(int row, int col, const QString& text);
    QString ismallTabldText(int row, int col) const;
    void setismallTabldText(int row, int col, const QString& text);

    // ---- Pages and scrolling
    int PageCounts() const { return pageCounts_; }
    void setPageCounts(int pages);
    int pageCount() const { return pageCount_; }
    void setpageCount(int page);
    QScrollBar* VSBar() const { return VS; }
    void setVSBar(const QScrollBar* other);
    bool EnalbleD() const;
    void setEnalbleD(bool enabled);

    // ---- Methods
    void refresh();
    void Clear();
    // Draws a cell's text over the page until the next repaint, without storing it.
    void ShowText(int row, int col, const QString& text);
    // The same on a cell first emptied to white, shown at once.
    void ShowTextWuq(int row, int col, const QString& text);

    // ---- The page as laid out, for the windows and tests
    int LinesPerPage() const { return linesPerPage_; }
    Box Grid() const { return grid_; }
    Box CellRect(int row, int col) const;
    // Digit cells an amount column of that width holds.
    static int DigitCells(int width);
    // Draws the whole page as the last layout left it.
    void drawPage(ledgerpage::PageCanvas& canvas) const;
    // Draws one cell's text by the cell rules.
    void drawCellText(ledgerpage::PageCanvas& canvas, int row, int col, const QString& text) const;

    // ---- Input as the page handles it (key codes and shift state are the original's)
    void pageKeyDown(int keyCode, int shift);
    void pageMouseMove(int x, int y);
    void pageMouseDown(int button, int shift, int x, int y);
    void pageMouseUp(int button, int shift, int x, int y);
    bool IsResizeCursor() const { return resizeCell_.has_value(); }

    // The surface and its parts, by their names on the control.
    QWidget* PicPaper() { return this; }
    QLabel* LabAccount = nullptr;
    QLabel* LabAccountName = nullptr;
    QFrame* FraFacctid = nullptr;
    QLabel* dLabFacctid = nullptr;
    QLabel* LabFacctid = nullptr;
    QLabel* dLabKmname = nullptr;
    QLabel* LabKmName = nullptr;
    QFrame* FraPage = nullptr;
    QLabel* dLabPage = nullptr;
    QLabel* LabPage = nullptr;
    QLabel* dLabPages = nullptr;
    QLabel* LabPages = nullptr;
    QFrame* FraAccountMonth = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* LabAccountMonth = nullptr;
    QFrame* frmXm = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* labBibie = nullptr;
    QLabel* labXmName = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* labXmTime = nullptr;
    QScrollBar* VS = nullptr;
    QScrollBar* HS = nullptr;
    QWidget* PicDrag = nullptr;

signals:
    void DbClick();
    void Click();
    void KeyDown(int keyCode, int shift);
    void KeyUp(int keyCode, int shift);
    void MouseDown(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Column {
        int width = 0;
        int savedWidth = 0;
        bool digits = false;
        bool multiHead = false;
        int alignment = 0;
    };
    struct RowSize {
        double height = 0;
        double savedHeight = 0;
    };
    struct Overlay {
        int row, col;
        QString text;
        bool erase;
    };

    const ledgerpage::BookFormat* format() const;
    void redimension(int newRows, int newCols);
    void layoutPage();
    // Grid, outer frame and lines per page from the surface's size.
    void computeGeometry();
    void applyFormatSizes();
    void repaintPage();
    void computeCells();
    void writeFormatHeads();
    void updatePageCounters();
    void layoutScrollBars();
    void placeHeaderBoxes();
    Box clip(Box box) const;
    int dataRowsPerPage() const { return linesPerPage_ - 3; }
    bool isLeftColumn(int col) const;
    bool isBlankZeroColumn(int col) const;

    void drawRuling(ledgerpage::PageCanvas& canvas, int& lastBottom) const;
    void drawDigitCells(ledgerpage::PageCanvas& canvas, int col) const;
    void drawGroupHeads(ledgerpage::PageCanvas& canvas) const;
    void drawAssetCard(ledgerpage::PageCanvas& canvas) const;
    void drawAmount(ledgerpage::PageCanvas& canvas, const Box& cell, const QString& text) const;
    void drawHeadText(ledgerpage::PageCanvas& canvas, const Box& cell, int col, const QString& text) const;
    void drawHighlight(ledgerpage::PageCanvas& canvas) const;
    Box highlightArea() const;

    void moveToCell(int row, int col);
    void hideRow(int row);
    void hideColumn(int col);
    int hiddenRowCount() const;
    int hiddenColumnsBeforeFirstVisible() const;
    void scrollVertically(int position);
    void scrollHorizontally(int position);
    void setPositionQuietly(QScrollBar* bar, int position);
    int lastFixedRight() const;
    void fitAccountName();

    int rows_ = 0;
    int cols_ = 0;
    int fixCols_ = 0;
    int fixRows_ = 0;
    int accountFormat_ = 0;
    int borrowCount_ = 0;
    int lendCount_ = 0;
    std::vector<QStringList> texts_; // [row][col]
    // Rows read through the window's reader, and which of them the page has since taken over.
    struct RowSource {
        int first = 0;
        int count = 0;
        CellReader reader;
        std::vector<bool> ownRows;
        bool reads(int row) const { return row >= first && row < first + count && !ownRows[row - first]; }
    } source_;
    // Copies a sourced row into the page's own texts before a cell of it is written.
    void takeRow(int row);
    QString cellText(int row, int col) const;
    // The widths the widened columns' texts need, (column, pixels), laid over the format's widths.
    std::vector<std::pair<int, int>> contentWidths_;
    void applyContentWidths();
    std::vector<Column> columns_;
    std::vector<RowSize> rowSizes_;
    // The boxes of every cell, [row][col], made from the rows' tops and the columns' lefts: a large
    // account's page has a hundred thousand rows, too many to hold a box for each cell.
    class CellBoxes {
    public:
        struct Row {
            const CellBoxes* boxes;
            size_t row;
            Box operator[](size_t col) const { return boxes->box(row, col); }
        };
        void assign(std::vector<int> tops, std::vector<int> heights, std::vector<int> lefts, std::vector<int> widths)
        {
            tops_ = std::move(tops);
            heights_ = std::move(heights);
            lefts_ = std::move(lefts);
            widths_ = std::move(widths);
        }
        void clear() { assign({}, {}, {}, {}); }
        size_t size() const { return tops_.size(); }
        bool empty() const { return tops_.empty(); }
        Row operator[](size_t row) const { return {this, row}; }

    private:
        Box box(size_t row, size_t col) const
        {
            const int x = lefts_[col], y = tops_[row], w = widths_[col], h = heights_[row];
            return h > 0 && w > 0 ? Box{x, y, x + w, y + h} : Box{x, y, x, y};
        }
        std::vector<int> tops_, heights_, lefts_, widths_;
    };
    CellBoxes cells_;
    int row_ = 0;
    int col_ = 0;

    QString standerMoney_, foreignMoney_, accountCaption_, accountName_, facctid_, kmName_, accountYear_;
    QString quantityUnit_, xmName_, xmTime_, xmBibie_, lblDm_, lblName_;
    int accountMonth_ = 0;
    bool facctidVisible_ = false, pageVisible_ = false, accountMonthVisible_ = false;
    bool xmFrameVisible_ = false, xmNameVisible_ = false, xmTimeVisible_ = false;
    bool onlyDisplayRest_ = false, onlyDisplaySumHappen_ = false, onlyDisplayNcs_ = false;
    int jxcFormat_ = 0;
    QString largeTable_[2][13];
    QString smallTable_[2][4];

    Box grid_;
    Box outer_;
    int linesPerPage_ = 0;
    int pageCounts_ = 0;
    int pageCount_ = 0;
    bool laidOut_ = false;
    std::vector<Overlay> overlays_;

    std::optional<std::pair<int, int>> resizeCell_; // (row, col) whose right border is under the pointer
    bool dragging_ = false;
    std::pair<int, int> dragCell_{0, 0};
};
