// The document sheet 进销存 as a widget: it paints its model as a sheet of paper and takes the input
// through one moving edit box (header fields and text or numeric cells) or, for amount cells, a
// digit caret on the paper itself. Every key and click is handed to the hosting form first through
// the events below; a handler that sets the key code (or the character) of its argument to 0
// cancels the sheet's own handling of it.
//
// Where the input is, and how it gets there:
//   idle ──InTxtRect / click on a field──▶ header field ──Enter (chain)──▶ next field … ──▶ cell (Row, 0)
//   idle ──LocateCell / click on a cell──▶ cell (edit box, or digit caret for amounts) ──moves──▶ cell
//   any ──LoseSetfocus──▶ idle (the field or cell is committed first)
// While the host holds IsRight False, moves, Enter and clicks elsewhere leave the input where it is.
#pragma once

#include <initializer_list>

#include "inventory/sheet/JxcSheetModel.h"

#include <QWidget>

class QLineEdit;
class QPainter;
class QTimer;

namespace jxcsheet {

// The sheet's name as the forms know the control; the forms place it as "Picture1".
inline const QString kControlName = QStringLiteral("进销存");

struct SheetKeyArgs {
    int KeyCode = 0;
    int Shift = 0;
};
struct SheetCharArgs {
    int KeyAscii = 0;
};
struct SheetMouseArgs {
    int Button = 0;
    int Shift = 0;
    double X = 0;
    double Y = 0;
};

class LookupIcon;

class JxcSheet : public QWidget {
    Q_OBJECT
public:
    explicit JxcSheet(QWidget* parent = nullptr);
    ~JxcSheet() override;

    // The sheet control made by its name ("进销存"); null for any other name.
    static JxcSheet* Create(const QString& controlName, QWidget* parent = nullptr);

    JxcSheetModel& model() { return m_model; }
    const JxcSheetModel& model() const { return m_model; }
    SheetGeometry geometryNow() const { return GeometryFor(size()); }

    // ---- Members, in the control's order (data members without drawing live on model())
    void PrintOver(bool flag);
    void PrintEnd(bool flag);
    void print_WenBen(int index);                     // print_文本
    void print_Label(int index);
    void print_FaPiaoLeiXing(const QString& text);    // print_发票类型
    void PaperRefresh() { update(); }
    void SaveTxt(int row, int col, const QString& text);
    void PrintData();
    void ClearFrameData();
    void ClearFrameStr();
    void ClearText();
    void ClearAllData();
    void LocateCell(int row, int col);
    void PrintRowNum(int row);
    void StartDrawGrid();
    void DrawLines() { update(); }
    void ShowText(int row, int col, const QString& text);
    void LoseTxtRect(int index);
    void LoseSetfocus();
    void Click_Text(int a, int b);
    void InTxtRect(int index);
    // Refused when line 199 holds anything: the host says kSheetFullMessage and nothing moves.
    bool AddRow();
    void DeleRow();
    void WhenEnter();
    void SetRows(int rows);
    void SetCols(int cols);
    void PrintLabl(int index);
    void SetLabChr(int index, const QString& caption);
    void SetTextRect(int index, const QString& text);
    void SetTextArray(int row, int col, const QString& text);
    int Maxlenth() const;
    void SetMaxlenth(int length);
    void SetLabel(int index, const QString& text);
    void SetColWidth(int col, int width);
    void SetIsDaiMa(int index, bool isCode);
    QString selstart() const;
    void SetSelstart(const QString& position);
    QString Text() const;
    void SetText(const QString& text);
    void SetLocked(bool locked);
    void Clear();
    void SetCredenceType(int mode);
    void Txt_SetFocus();
    int IMEMode() const { return m_imeMode; }
    void SetIMEMode(int mode);
    void SetJxcEdition(int edition);

    // ---- What the input looks like now, for the hosts' checks and the tests
    QLineEdit* editBox() const { return m_edit; }
    bool editBoxShown() const;
    // Moves a pop-up (a child of the sheet or of one of its ancestors) just under header field index,
    // keeping its size, so that a list offered for the field opens where the user types.
    void placeUnderField(QWidget* popup, int index) const;
    // Lays the shown pop-ups side by side under the field or cell being edited, in the given order,
    // kept inside their parent; the hidden ones stay where they are.
    void arrangeUnderEditor(std::initializer_list<QWidget*> popups) const;
    // The edit box's whole text is selected: the field or cell was entered and not yet typed into.
    bool wholeTextSelected() const;
    // The digit caret of an amount cell: shown (blinking) and its look.
    bool caretShown() const { return m_caretShown; }
    bool lookupIconShown(int index) const;
    int dragMarkerX() const { return m_dragging ? m_dragX : -1; }

signals:
    void DblClick();
    void imgClick(int Index);
    void Click();
    void KeyDown(jxcsheet::SheetKeyArgs& args);
    void KeyPress(jxcsheet::SheetCharArgs& args);
    void TxtChange();
    void KeyDownPaper(jxcsheet::SheetKeyArgs& args);
    void KeyUp(jxcsheet::SheetKeyArgs& args);
    void KeyUpPaper(jxcsheet::SheetKeyArgs& args);
    void MouseDown(jxcsheet::SheetMouseArgs& args);
    void MouseUp(jxcsheet::SheetMouseArgs& args);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // drawing (JxcSheet.cpp)
    void paintPaper(QPainter& p, const SheetGeometry& g) const;
    void paintTitle(QPainter& p, const SheetGeometry& g) const;
    void paintHead(QPainter& p, const SheetGeometry& g) const;
    void paintGrid(QPainter& p, const SheetGeometry& g) const;
    void paintAmountHeads(QPainter& p, const SheetGeometry& g) const;
    void paintAmount(QPainter& p, const SheetGeometry& g, const Box& cell, int prevRight, const QString& text,
                     bool caret) const;
    void paintTotals(QPainter& p, const SheetGeometry& g) const;
    void paintLineNumbers(QPainter& p, const SheetGeometry& g) const;
    void paintStamps(QPainter& p, const SheetGeometry& g) const;
    void paintInputMarks(QPainter& p, const SheetGeometry& g) const;

    // input (JxcSheetInput.cpp)
    void setEditText(const QString& text);
    void hideInput();
    void endEditing(bool commit);
    void commitCell();
    void showCaret();
    void hideCaret();
    void placeIcons();
    bool editBoxKeyDown(QKeyEvent* event);
    void editBoxKeyUp(QKeyEvent* event);
    void paperKeyDown(int keyCode);
    bool moveInGrid(int keyCode);
    void changed();
    void resetMaxLength();
    void setMaxLengthKeepingCaret(int length);
    void amountChanged(const QString& amount);
    int resizeColumnAt(QPoint pos) const;
    void updateTooltip(QPoint pos);

    JxcSheetModel m_model;
    QLineEdit* m_edit = nullptr;
    QTimer* m_caretTimer = nullptr;
    std::array<LookupIcon*, kHeaderPositions + 1> m_icons{};
    bool m_caretShown = false;
    bool m_caretBlinkOn = true;
    bool m_shownOnce = false;
    int m_imeMode = 0;
    int m_resizeCol = -1;  // the column whose right border the pointer is on
    bool m_dragging = false;
    int m_dragX = 0;
    int m_dragHeight = 0;
};

} // namespace jxcsheet
