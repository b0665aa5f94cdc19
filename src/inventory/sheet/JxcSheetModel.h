// The document sheet 进销存 without its window: the sheet modes and their heads, the grid of 199
// document lines with its hidden code column, amount columns in whole cents, totals, line numbers
// and the editing state. The widget paints this model and forwards input; it never touches a book.
#pragma once

#include "platform/vb/vb.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <optional>

namespace jxcsheet {

inline constexpr int kRows = 200;     // row 0 the captions, rows 1 to 199 document lines
inline constexpr int kLastLine = kRows - 1;
inline constexpr int kHeaderPositions = 20;
inline constexpr int kHeaderRowHeight = 44;
inline constexpr int kLineHeight = 20;
inline constexpr int kAmountWidth = 90;
inline constexpr int kDigitBoxWidth = 10;
inline constexpr int kMaxDigitBoxes = 18;
// The place labels of the digit boxes, read from the right: 分 角 元 十 百 千 万 ...
inline constexpr char16_t kDigitLabels[] = u"千百十万千百十亿千百十万千百十元角分";

// The forms show this when AddRow is refused on a full sheet; the sheet itself shows no messages.
inline const QString kSheetFullMessage = QStringLiteral("单据已满199行，不能再插入！");

// The 29 sheet modes, in the order of the forms.
const QList<int>& SheetModes();
bool IsSheetMode(int mode);

// What a mode's head is: the drawn title, the captions it lays out, the header positions that are
// fields, where Enter walks and which column holds the totals label.
QString ModeTitle(int mode);
// The captions LabChr(0..19) the head layout sets for the mode (empty where the mode sets none).
std::array<QString, kHeaderPositions> ModeCaptions(int mode);
// The header positions drawn and entered as fields in the mode, ascending; the day (11) and the
// handler (10) always, 18 also on the number row of the simplified edition.
QList<int> ModeFields(int mode, int jxcEdition = 0);
// The fields Enter walks in the mode, starting with the day; after the last the input goes to the grid.
QList<int> EnterOrder(int mode);
// The column up to which the totals row reads "合计".
int TotalsLabelColumn(int mode);

// Where Enter goes from a header field: the next field, the grid, or nowhere (a field off the chain).
struct EnterStep {
    enum Kind { Field, Grid, Nowhere } kind = Nowhere;
    int field = 0;
    friend bool operator==(const EnterStep&, const EnterStep&) = default;
};
EnterStep NextOnEnter(int mode, int field);

// The grid box of a surface: L, T, R, B with the totals strip under B, and the visible rows
// (the header row and the document lines that fit).
// A box by its edges, as the sheet measures: right = left + width.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    QRect rect() const { return QRect(left, top, width(), height()); }
    friend bool operator==(const Box&, const Box&) = default;
};

struct SheetGeometry {
    Box frame;
    int L = 0, T = 0, R = 0, B = 0;
    int visibleRows = 0;
};
SheetGeometry GeometryFor(QSize surface);

// The head of a mode laid out on the grid box: field boxes and label boxes by position (empty where
// the mode has none), the four drawn labels, and the fixed texts drawn beside them.
struct FixedText {
    Box box;
    QString text;
};
struct HeadLayout {
    std::array<Box, kHeaderPositions + 1> field{};
    std::array<Box, kHeaderPositions + 1> label{};
    std::array<Box, 5> drawnLabel{}; // Label(1) year, (2) month, (3) supervisor, (4) preparer
    QList<FixedText> texts;           // 年 月 日, 业务主管:, and the captions not kept in LabChr
};
HeadLayout LayOutHeadBoxes(int mode, const SheetGeometry& g, int jxcEdition = 0);

// An amount as its digit boxes show it: the digits of the whole number, least significant last,
// red without the sign when negative. A zero shows nothing unless the caret is on the cell.
struct AmountFace {
    bool negative = false;
    QString digits;
};
AmountFace FaceOfAmount(const QString& cents, bool caretOnCell = false);
// The cents an amount cell holds: "12345" is 123.45; an empty or unreadable text is 0.
vb::Cents CentsOfCell(const QString& text);
// The boxes of an amount column: its width / 10 rounded up, at most 18.
int DigitBoxCount(int columnWidth);
// The place label of box j counted from the right (0 is 分).
QChar DigitLabel(int j);

class JxcSheetModel {
public:
    JxcSheetModel();

    // Sheet mode; setting it makes the sheet 200 rows with one fixed row and column, which creates
    // every grid array anew once Cols is known.
    int CredenceType() const { return m_credenceType; }
    void SetCredenceType(int mode);
    int Rows() const { return m_rows; }
    void SetRows(int rows);
    int Cols() const { return m_cols; }
    void SetCols(int cols);
    int FixRows() const { return m_fixRows; }
    void SetFixRows(int n) { m_fixRows = n; }
    int FixCols() const { return m_fixCols; }
    void SetFixCols(int n) { m_fixCols = n; }

    // Cells: columns 0 to Cols - 1 are drawn; column Cols is the hidden goods code of the line.
    QString TextArray(int row, int col) const;
    void SetTextArray(int row, int col, const QString& text);
    // Stores a cell the way SaveTxt does; totals follow from the cells, so nothing else is kept.
    void SaveTxt(int row, int col, const QString& text) { SetTextArray(row, col, text); }
    void Clear(); // every cell, captions and hidden column included

    int ColWidth(int col) const;
    void SetColWidth(int col, int width);
    int RowHeight(int row) const;
    void SetRowHeight(int row, int height);
    bool IsNumber(int col) const;
    void SetIsNumber(int col, bool on);
    bool IsChr(int col) const;
    void SetIsChr(int col, bool on);
    int XsWs(int col) const;
    void SetXsWs(int col, int decimals);
    long ColAlignment(int col) const;
    void SetColAlignment(int col, long alignment);
    bool OldAns(int row) const;
    void SetOldAns(int row, bool checked);

    // Header positions 1 to 20, captions 0 to 19, the four drawn labels 1 to 4.
    QString TextRect(int index) const;
    void SetTextRect(int index, const QString& text);
    QString LabChr(int index) const;
    // Setting a caption redraws the item label there, which empties the label's field and the next.
    void SetLabChr(int index, const QString& caption);
    // The item label as PrintLabl draws it: the caption and ":", or "核算项目:" when it is empty.
    QString ItemLabelText(int index) const;
    bool IsDaiMa(int index) const;
    void SetIsDaiMa(int index, bool isCode);
    // Whether header field i shows its lookup icon: a code field, a field named as a summary, a way of
    // payment or an account, and the source number of the sheets drawn from an order.
    bool ShowsLookupIcon(int index) const;
    // The flag of the header field whose text the edit box holds.
    bool Editing(int index) const;
    void SetEditing(int index, bool on);
    // The first field (in the order 2, 4 … 10, 11, 12 … 20) being edited, 0 when none.
    int FirstEditingField() const;
    void ClearEditing() { m_editing.fill(false); }
    QString Label(int index) const;
    void SetLabel(int index, const QString& text);
    QString BottonStr(int index) const;
    void SetBottonStr(int index, const QString& text);

    // The total of an amount column over lines 1 to 199, in cents; nullopt for any other column
    // and for the columns before 3, which carry no total.
    std::optional<vb::Cents> ColumnTotal(int col) const;
    // Lines 1 to 199 holding any text, the hidden code included.
    bool LineIsEmpty(int row) const;
    // A digest of what a proposal is made from: every line's cells, the header fields and the kind.
    QByteArray Figures() const;

    // Line numbers drawn around row r: from r - 7 to r + 7 within the lines; empty for r <= 0.
    static QList<int> LineNumbersAround(int row, int rows = kRows);

    // Inserting refuses on a full sheet (line 199 holding anything) rather than drop that line;
    // the caller then shows kSheetFullMessage and nothing has moved.
    bool AddRow();
    void DeleRow();

    // Resets. The state: flags, row heights, amount widths, current cell 1, 0. The resets that
    // clear leave the edit box to the host, which ends editing itself.
    void ResetState();
    void ClearFrameData();
    void ClearFrameStr();
    void ClearText();
    void ClearAllData();
    // The head of the current mode: captions, editing flags and texts of positions 1 to 11 (the
    // number at 2 kept).
    void LayOutHead();

    // The cell box of the grid from the row heights and column widths (a scrolled-out row or
    // column takes no room); the line number box to its left.
    Box CellRect(const SheetGeometry& g, int row, int col) const;
    Box LineNumberRect(const SheetGeometry& g, int row) const;
    // The right edge of the last column, never beyond R.
    int GridRight(const SheetGeometry& g) const;

    // Moving the current cell through the grid, scrolling lines out at the top and columns out at
    // the left as the grid box requires. Each returns whether the grid must be redrawn.
    bool NextCell(const SheetGeometry& g);
    bool MoveLeft();
    bool MoveUp(const SheetGeometry& g);
    bool MoveDown(const SheetGeometry& g);
    bool PageUp(const SheetGeometry& g);
    bool PageDown(const SheetGeometry& g);
    // A column dragged to `distance` pixels from its left edge: whole tens, at least 10.
    static int DraggedColumnWidth(int distance);
    void SetDraggedWidth(int col, int distance) { SetColWidth(col, DraggedColumnWidth(distance)); }
    // A column scrolled out keeps its width aside; every such column comes back, or the one.
    void RestoreColumns();
    bool RestoreColumn(int col) { return restoreColumn(col); }
    // The caret picture of the current amount cell: left edge at the cell's right − 10·caret − 9, its
    // bottom on the cell's bottom; empty when it would not lie left of R.
    Box CaretRect(const SheetGeometry& g) const;

    // State of the input and of the document.
    int Row = 1;
    int Col = 0;
    int txtIndex = 0;
    bool inText = false;
    bool InFrame = false;
    bool Locked = false;
    bool CanExit = true;
    bool CanAdd_Pz = false;
    bool IsRight = true;
    bool IsRightOk = true;
    bool ControlText = false;
    int jxcEdition = 0;
    int jxcFormat = 0;
    int digitCaret = 2;
    bool insertMode = true;
    bool writtenOff = false;  // the stamp "此单已核销"
    bool terminated = false;  // the stamp "终止执行"
    QString invoiceKind;      // the caption under the paper
    // Figures() when the form's voucher draft was last made from the sheet; empty while unknown. A
    // draft made from other figures is out of date whatever the change that no handler marked.
    mutable QByteArray draftFigures;

private:
    void createArrays();
    bool validRow(int row) const { return row >= 0 && row < m_rows; }
    bool validCol(int col) const { return col >= 0 && col < m_cols; }
    void moveLine(int from, int to);
    int firstVisibleLine() const;
    bool scrollOutFirstColumn();
    bool restoreColumn(int col);
    void emptyLine(int row);

    int m_credenceType = 0;
    int m_rows = kRows;
    int m_cols = 0;
    int m_fixRows = 0;
    int m_fixCols = 0;
    QList<QStringList> m_text; // [row][0..Cols]
    QList<int> m_colWidth;
    QList<int> m_keptWidth; // widths of the columns scrolled out, 0 for the others
    QList<bool> m_isNumber;
    QList<bool> m_isChr;
    QList<int> m_xsws;
    QList<long> m_colAlignment;
    QList<int> m_rowHeight;
    QList<bool> m_oldAns;
    std::array<QString, kHeaderPositions + 1> m_textRect;
    std::array<bool, kHeaderPositions + 1> m_isDaiMa{};
    std::array<bool, kHeaderPositions + 1> m_editing{};
    std::array<QString, kHeaderPositions> m_labChr;
    std::array<QString, 5> m_label;
    std::array<QString, 2> m_bottonStr;
};

} // namespace jxcsheet
