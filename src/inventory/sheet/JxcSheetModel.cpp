// The sheet's rules without its window. Indices outside the arrays are ignored on set and read as
// empty, so a caller's slip shows as a blank cell instead of a crash.
#include "inventory/sheet/JxcSheetModel.h"

#include <QCryptographicHash>

#include <algorithm>

namespace jxcsheet {
namespace {

// One heading shared by every mode in its list. The captions run parallel to kCaptionPositions, so
// a slot added or moved in one must follow in the other, or ModeCaptions puts texts at the wrong
// positions.
struct ModeHead {
    QList<int> modes;
    // Captions of positions 0, 1, 3, 5, 7, 13, 15, 17, 19.
    std::array<const char16_t*, 9> captions;
};

const QList<ModeHead>& modeHeads()
{
    // Built once on the first call and constant afterwards, so the pointers headOf hands out stay
    // valid. An empty text means the sheet has no caption at that position.
    static const QList<ModeHead> heads = {
        {{1, 2}, {u"采 购 订 单", u"单    号:", u"供应商:", u"摘    要:", u"发票号:", u"", u"", u"", u""}},
        {{21, 22}, {u"销 售 订 单", u"单    号:", u"客    户:", u"摘    要:", u"发票号:", u"", u"", u"", u""}},
        {{3, 4}, {u"采  购  单", u"单    号:", u"供应商:", u"摘    要:", u"发票号:", u"订   单:", u"", u"入库仓:", u""}},
        {{6, 7}, {u"采 购 退 货 单", u"单    号:", u"供应商:", u"摘    要:", u"发票号:", u"采购单:", u"", u"出库仓:", u""}},
        {{23, 24}, {u"销  售  单", u"单    号:", u"客    户:", u"摘    要:", u"发票号:", u"订   单:", u"", u"出库仓:", u""}},
        {{26, 27}, {u"销 售 退 货 单", u"单    号:", u"客    户:", u"摘    要:", u"发票号:", u"销售单:", u"", u"入库仓:", u""}},
        {{5}, {u"采 购 入 库 单", u"单    号:", u"供应商:", u"摘    要:", u"入库仓:", u"采购单:", u"", u"", u""}},
        {{8}, {u"退 货 出 库 单", u"单    号:", u"供应商:", u"摘    要:", u"出库仓:", u"退货单:", u"", u"", u""}},
        {{25}, {u"销 售 出 库 单", u"单    号:", u"客    户:", u"摘    要:", u"出库仓:", u"销售单:", u"", u"", u""}},
        {{28}, {u"退 货 入 库 单", u"单    号:", u"客    户:", u"摘    要:", u"入库仓:", u"退货单:", u"", u"", u""}},
        {{9}, {u"付  款  单", u"供应商:", u"付款金额:", u"摘    要:", u"发  票  号:", u"单       号:", u"", u"付款方式:", u"付款来源:"}},
        {{29}, {u"收  款  单", u"客户:", u"收款金额:", u"摘要:", u"发  票  号:", u"单       号:", u"", u"收款方式:", u"收款去向:"}},
        {{30, 31}, {u"现 款 销 售 单", u"单    号:", u"客户:", u"摘要:", u"出货仓:", u"", u"收款方式:", u"收款帐户:", u""}},
        {{41}, {u"领  料  单", u"单    号:", u"出货仓:", u"摘    要:", u"部    门:", u"", u"", u"", u""}},
        {{42}, {u"退  料  单", u"单    号:", u"入库仓:", u"摘    要:", u"部    门:", u"", u"", u"", u""}},
        {{43}, {u"产 品 入 库 单", u"单    号:", u"入库仓:", u"摘    要:", u"部    门:", u"", u"", u"", u""}},
        {{44}, {u"仓 库 调 拨 单", u"单    号:", u"调出仓:", u"摘    要:", u"调入仓:", u"", u"", u"", u""}},
        {{45}, {u"其 他 入 库 单", u"单    号:", u"入库仓:", u"摘    要:", u"部    门:", u"", u"", u"", u""}},
        {{46}, {u"其 他 出 库 单", u"单    号:", u"出货仓:", u"摘    要:", u"部    门:", u"", u"", u"", u""}},
        {{47}, {u"仓 库 调 价 单", u"单号:", u"", u"摘要:", u"", u"", u"", u"", u""}},
        {{48}, {u"仓 库 盘 盈 单", u"单    号:", u"入库仓:", u"摘    要:", u"部    门:", u"", u"", u"", u""}},
        {{49}, {u"仓 库 盘 亏 单", u"单    号:", u"出货仓:", u"摘    要:", u"部    门:", u"", u"", u"", u""}},
    };
    return heads;
}

// Slot k of a heading's captions belongs at position kCaptionPositions[k]. For mode 3, slot 5 ("订
// 单:") lands at 13, the label in front of field 14.
constexpr std::array<int, 9> kCaptionPositions = {0, 1, 3, 5, 7, 13, 15, 17, 19};

// Returns null for a mode without a heading, which both callers test before reading the captions.
const ModeHead* headOf(int mode)
{
    for (const ModeHead& h : modeHeads())
        if (h.modes.contains(mode))
            return &h;
    return nullptr;
}

bool inRange(int mode, int first, int last) { return mode >= first && mode <= last; }
// 44 and 47 lie inside the range but are no store modes here: 44 falls through to the trade
// heading and the plain field list, and 47 has its own branch wherever fields or boxes are chosen.
bool isStoreMode(int mode) { return inRange(mode, 41, 49) && mode != 44 && mode != 47; }
// The order row is label 13 with field 14; these are the only modes whose field list holds 14.
bool hasOrderRow(int mode) { return inRange(mode, 3, 8) || inRange(mode, 23, 28); }
bool isPaymentMode(int mode) { return mode == 9 || mode == 29; }
bool isCashSaleMode(int mode) { return mode == 30 || mode == 31; }

} // namespace

const QList<int>& SheetModes()
{
    // This list gates the field, Enter and layout functions, while titles and captions depend on
    // modeHeads. A new mode has to be entered in both, and in the range tests above if it belongs
    // to a group.
    static const QList<int> modes = {1,  2,  3,  4,  5,  6,  7,  8,  9,  21, 22, 23, 24, 25, 26,
                                     27, 28, 29, 30, 31, 41, 42, 43, 44, 45, 46, 47, 48, 49};
    return modes;
}

bool IsSheetMode(int mode) { return SheetModes().contains(mode); }

QString ModeTitle(int mode)
{
    const ModeHead* h = headOf(mode);
    return h ? QString::fromUtf16(h->captions[0]) : QString();
}

std::array<QString, kHeaderPositions> ModeCaptions(int mode)
{
    // Positions without a caption stay empty strings. An unknown mode gets all of them empty,
    // including 9 and 11.
    std::array<QString, kHeaderPositions> captions;
    const ModeHead* h = headOf(mode);
    if (!h)
        return captions;
    for (size_t k = 0; k < kCaptionPositions.size(); ++k)
        captions[size_t(kCaptionPositions[k])] = QString::fromUtf16(h->captions[k]);
    captions[9] = QStringLiteral("经手人:");
    captions[11] = QStringLiteral("制单人:");
    return captions;
}

QList<int> ModeFields(int mode, int jxcEdition)
{
    if (!IsSheetMode(mode))
        return {};
    QList<int> fields;
    if (mode == 47)
        fields = {2, 6, 10, 11};
    else if (isPaymentMode(mode))
        fields = {2, 4, 6, 8, 10, 11, 12, 18, 20};
    else if (isCashSaleMode(mode))
        fields = {2, 4, 6, 8, 10, 11, 16, 18, 20};
    else if (isStoreMode(mode))
        fields = mode == 41 ? QList<int>{2, 4, 6, 8, 10, 11, 16, 18, 20} : QList<int>{2, 4, 6, 8, 10, 11, 16, 18};
    else if (hasOrderRow(mode))
        fields = {2, 4, 6, 8, 10, 11, 14};
    else
        fields = {2, 4, 6, 8, 10, 11};
    // Edition 1 shows field 18 on every sheet. Mode 1 becomes {2, 4, 6, 8, 10, 11, 18}; modes that
    // list 18 already are left alone so it is not doubled. The sort keeps the list ascending, as
    // the other lists are.
    if (jxcEdition == 1 && !fields.contains(18)) {
        fields.append(18);
        std::sort(fields.begin(), fields.end());
    }
    return fields;
}

// The order Enter walks the head, not the order of position numbers: it starts at 11 and ends at
// 10, from where NextOnEnter leads into the grid.
QList<int> EnterOrder(int mode)
{
    if (!IsSheetMode(mode))
        return {};
    if (mode == 47)
        return {11, 2, 6, 10};
    if (isPaymentMode(mode))
        return {11, 12, 2, 8, 18, 20, 10};
    if (isCashSaleMode(mode))
        return {11, 2, 4, 8, 6, 16, 18, 20, 10};
    if (isStoreMode(mode))
        return {11, 2, 4, 8, 6, 16, 18, 10};
    if (hasOrderRow(mode))
        return {11, 2, 14, 4, 8, 6, 10};
    return {11, 2, 4, 8, 6, 10};
}

EnterStep NextOnEnter(int mode, int field)
{
    // Tested before the chain is searched, because 10 is the last entry of every order and would
    // otherwise give no next step.
    if (field == 10 && IsSheetMode(mode))
        return {EnterStep::Grid, 0};
    // The payment sheets put the amount (6) off the chain, but Enter there still goes on to 8.
    if (isPaymentMode(mode) && field == 6)
        return {EnterStep::Field, 8};
    const QList<int> order = EnterOrder(mode);
    const qsizetype at = order.indexOf(field);
    // Covers an unknown mode, whose order is empty, and a field off the chain, such as 4 on a
    // payment sheet. The default step is returned for both.
    if (at < 0 || at + 1 >= order.size())
        return {};
    return {EnterStep::Field, order.at(at + 1)};
}

int TotalsLabelColumn(int mode)
{
    switch (mode) {
    case 2: case 4: case 5: case 22: case 24: case 31:
        return 6;
    case 6: case 8: case 25: case 26: case 28:
        return 5;
    case 7: case 27:
        return 7;
    case 47:
        return 3;
    default:
        return 4;
    }
}

// Only the right and bottom edges follow the surface; the grid's top and height are fixed offsets
// from the frame's top.
SheetGeometry GeometryFor(QSize surface)
{
    SheetGeometry g;
    const int left = 20, top = 25;
    const int right = surface.width() - 15, bottom = surface.height() - 45;
    g.frame = {left, top, right, bottom};
    g.L = left + 3;
    g.T = top + 140;
    g.R = right - 5;
    g.B = top + 284;
    // The grid is 144 pixels high, so 144 / 20 + 0.5 = 7.7 is cut to 7 rows. PageUp and PageDown
    // derive their page of 5 from this.
    g.visibleRows = int((g.B - g.T) / 20.0 + 0.5);
    return g;
}

vb::Cents CentsOfCell(const QString& text)
{
    // Cells hold amounts in cents, so a whole number is taken as it stands: "1250" is 1250 cents.
    bool whole = false;
    const qint64 cents = text.trimmed().toLongLong(&whole);
    if (whole)
        return vb::Cents::fromCents(cents);
    // A text with a fraction of a cent is read as a number and rounded to the cent, half away from zero.
    const std::optional<vb::Cents> read = vb::Cents::tryParse(text);
    // Text that cannot be read as a number counts as zero, so ColumnTotal carries on past it.
    if (!read)
        return {};
    // The parser scales its input by 100, but the cell is already in cents, so the result is in
    // hundredths of a cent. "12.5" gives 1250, then 12 with remainder 50, and rounds to 13.
    // Division truncates toward zero and the remainder keeps the sign, so "-12.5" needs the second
    // branch to reach -13.
    const qint64 hundredths = read->cents();
    qint64 q = hundredths / 100;
    const qint64 rem = hundredths % 100;
    if (rem * 2 >= 100)
        ++q;
    else if (rem * 2 <= -100)
        --q;
    return vb::Cents::fromCents(q);
}

AmountFace FaceOfAmount(const QString& text, bool caretOnCell)
{
    const qint64 cents = CentsOfCell(text).cents();
    AmountFace face;
    face.negative = cents < 0;
    // A zero amount is left blank unless the caret is on the cell, where there must be digits to
    // edit.
    if (cents == 0 && !caretOnCell)
        return face;
    face.digits = QString::number(cents < 0 ? -cents : cents);
    // At least three digits are shown under the caret, so 5 cents reads "005" and zero reads
    // "000". The caret's starting place, digitCaret 2, is the third digit from the right and so
    // has a digit to stand on.
    if (caretOnCell)
        face.digits = face.digits.rightJustified(3, u'0');
    return face;
}

int DigitBoxCount(int columnWidth)
{
    // Without this test a negative width could give a negative count.
    if (columnWidth <= 0)
        return 0;
    // Rounds up, so a partly visible box at the column's edge is counted too, up to the maximum.
    return std::min((columnWidth + kDigitBoxWidth - 1) / kDigitBoxWidth, kMaxDigitBoxes);
}

QChar DigitLabel(int j)
{
    // The array's last element is not a label and is left out of the count. j counts from the
    // right: 0 gives the last label, count - 1 the first, and anything outside a null QChar.
    const int count = int(std::size(kDigitLabels)) - 1;
    return j >= 0 && j < count ? QChar(kDigitLabels[count - 1 - j]) : QChar();
}

JxcSheetModel::JxcSheetModel() = default;

// Once columns are set, this rebuilds the arrays through SetRows, so texts, widths and column
// flags must be filled in after it.
void JxcSheetModel::SetCredenceType(int mode)
{
    m_credenceType = mode;
    m_fixRows = 1;
    m_fixCols = 1;
    SetRows(kRows);
}

// The arrays are made when both counts are non-zero, so SetRows and SetCols may come in either
// order. Each later call wipes all cells and column settings, even if the count is unchanged.
void JxcSheetModel::SetRows(int rows)
{
    m_rows = std::max(rows, 0);
    if (m_rows != 0 && m_cols != 0)
        createArrays();
}

void JxcSheetModel::SetCols(int cols)
{
    m_cols = std::max(cols, 0);
    if (m_rows != 0 && m_cols != 0)
        createArrays();
}

void JxcSheetModel::createArrays()
{
    // Each line has one cell more than there are columns. TextArray and SetTextArray therefore
    // accept col == m_cols, while the width and flag arrays end at m_cols - 1.
    m_text = QList<QStringList>(m_rows, QStringList(m_cols + 1));
    m_colWidth = QList<int>(m_cols, 0);
    m_keptWidth = QList<int>(m_cols, 0);
    m_isNumber = QList<bool>(m_cols, false);
    m_isChr = QList<bool>(m_cols, false);
    m_xsws = QList<int>(m_cols, 0);
    m_colAlignment = QList<long>(m_cols, 0);
    m_rowHeight = QList<int>(m_rows, kLineHeight);
    // Row 0 is the heading row. The write needs at least one row, which both callers guarantee.
    m_rowHeight[0] = kHeaderRowHeight;
    m_oldAns = QList<bool>(m_rows, true);
}

QString JxcSheetModel::TextArray(int row, int col) const
{
    if (!validRow(row) || col < 0 || col > m_cols || m_text.isEmpty())
        return {};
    return m_text.at(row).at(col);
}

void JxcSheetModel::SetTextArray(int row, int col, const QString& text)
{
    if (!validRow(row) || col < 0 || col > m_cols || m_text.isEmpty())
        return;
    m_text[row][col] = text;
}

void JxcSheetModel::Clear()
{
    for (QStringList& line : m_text)
        line.fill(QString());
}

int JxcSheetModel::ColWidth(int col) const { return validCol(col) ? m_colWidth.at(col) : 0; }
// Width 0 hides a column. Scrolling uses the same 0 but saves the old width in m_keptWidth, which
// is how restoreColumn tells the two apart.
void JxcSheetModel::SetColWidth(int col, int width)
{
    if (validCol(col))
        m_colWidth[col] = std::max(width, 0);
}
int JxcSheetModel::RowHeight(int row) const { return validRow(row) && !m_rowHeight.isEmpty() ? m_rowHeight.at(row) : 0; }
void JxcSheetModel::SetRowHeight(int row, int height)
{
    if (validRow(row) && !m_rowHeight.isEmpty())
        m_rowHeight[row] = std::max(height, 0);
}
bool JxcSheetModel::IsNumber(int col) const { return validCol(col) && m_isNumber.at(col); }
// The flag decides more than display: ColumnTotal sums flagged columns only, and ResetState sets
// them back to kAmountWidth.
void JxcSheetModel::SetIsNumber(int col, bool on)
{
    if (validCol(col))
        m_isNumber[col] = on;
}
bool JxcSheetModel::IsChr(int col) const { return validCol(col) && m_isChr.at(col); }
void JxcSheetModel::SetIsChr(int col, bool on)
{
    if (validCol(col))
        m_isChr[col] = on;
}
int JxcSheetModel::XsWs(int col) const { return validCol(col) ? m_xsws.at(col) : 0; }
void JxcSheetModel::SetXsWs(int col, int decimals)
{
    if (validCol(col))
        m_xsws[col] = std::clamp(decimals, 0, 9);
}
long JxcSheetModel::ColAlignment(int col) const { return validCol(col) ? m_colAlignment.at(col) : 0; }
void JxcSheetModel::SetColAlignment(int col, long alignment)
{
    if (validCol(col))
        m_colAlignment[col] = alignment;
}
// A row outside the arrays reads as checked, the same value createArrays gives to new rows.
bool JxcSheetModel::OldAns(int row) const { return validRow(row) && !m_oldAns.isEmpty() ? m_oldAns.at(row) : true; }
void JxcSheetModel::SetOldAns(int row, bool checked)
{
    if (validRow(row) && !m_oldAns.isEmpty())
        m_oldAns[row] = checked;
}

// Head texts, code flags and editing flags count from 1, so slot 0 is never written through the
// setters. Captions count from 0.
QString JxcSheetModel::TextRect(int index) const
{
    return index >= 1 && index <= kHeaderPositions ? m_textRect[size_t(index)] : QString();
}

void JxcSheetModel::SetTextRect(int index, const QString& text)
{
    if (index >= 1 && index <= kHeaderPositions)
        m_textRect[size_t(index)] = text;
}

QString JxcSheetModel::LabChr(int index) const
{
    return index >= 0 && index < kHeaderPositions ? m_labChr[size_t(index)] : QString();
}

void JxcSheetModel::SetLabChr(int index, const QString& caption)
{
    if (index < 0 || index >= kHeaderPositions)
        return;
    m_labChr[size_t(index)] = caption;
    // A caption at position i belongs to the field at i + 1, so renaming it drops the text of both
    // positions. For index 0 the first call is ignored and only text 1 is cleared.
    SetTextRect(index, {});
    SetTextRect(index + 1, {});
}

QString JxcSheetModel::ItemLabelText(int index) const
{
    const QString caption = LabChr(index);
    return caption.isEmpty() ? QStringLiteral("核算项目:") : caption + u':';
}

bool JxcSheetModel::IsDaiMa(int index) const
{
    return index >= 1 && index <= kHeaderPositions && m_isDaiMa[size_t(index)];
}

void JxcSheetModel::SetIsDaiMa(int index, bool isCode)
{
    if (index >= 1 && index <= kHeaderPositions)
        m_isDaiMa[size_t(index)] = isCode;
}

bool JxcSheetModel::ShowsLookupIcon(int index) const
{
    // Fields with an icon sit at even positions with their caption one position before them, hence
    // the index - 1 below.
    if (index < 2 || index > kHeaderPositions || index % 2 != 0)
        return false;
    // Compared character by character, so the spacing must match the heading table: "摘要:" and "摘
    // 要:" are both used there and both listed here.
    static const QStringList namedCaptions = {QStringLiteral("摘    要:"), QStringLiteral("摘要:"), QStringLiteral("付款方式:"),
                                              QStringLiteral("付款来源:"), QStringLiteral("收款方式:"),
                                              QStringLiteral("收款去向:"), QStringLiteral("收款帐户:")};
    return IsDaiMa(index) || namedCaptions.contains(LabChr(index - 1)) || (index == 14 && hasOrderRow(m_credenceType));
}

bool JxcSheetModel::Editing(int index) const
{
    return index >= 1 && index <= kHeaderPositions && m_editing[size_t(index)];
}

void JxcSheetModel::SetEditing(int index, bool on)
{
    if (index >= 1 && index <= kHeaderPositions)
        m_editing[size_t(index)] = on;
}

// Searches by position number, not in Enter order. 0 means no field is being edited.
int JxcSheetModel::FirstEditingField() const
{
    for (int i : {2, 4, 6, 8, 10, 11, 12, 14, 16, 18, 20})
        if (m_editing[size_t(i)])
            return i;
    return 0;
}

QString JxcSheetModel::Label(int index) const { return index >= 1 && index <= 4 ? m_label[size_t(index)] : QString(); }
void JxcSheetModel::SetLabel(int index, const QString& text)
{
    if (index >= 1 && index <= 4)
        m_label[size_t(index)] = text;
}
QString JxcSheetModel::BottonStr(int index) const { return index == 0 || index == 1 ? m_bottonStr[size_t(index)] : QString(); }
void JxcSheetModel::SetBottonStr(int index, const QString& text)
{
    if (index == 0 || index == 1)
        m_bottonStr[size_t(index)] = text;
}

std::optional<vb::Cents> JxcSheetModel::ColumnTotal(int col) const
{
    // No value tells the caller that the column has no total, as distinct from a total of zero.
    // Columns 0 to 2 have none even if flagged as numbers.
    if (col < 3 || !IsNumber(col))
        return std::nullopt;
    vb::Cents total;
    for (int row = 1; row < m_rows && row <= kLastLine; ++row)
        total += CentsOfCell(TextArray(row, col));
    return total;
}

// A fingerprint of the sheet's contents: two calls return the same bytes while lines, head texts
// and invoice kind are unchanged. Captions, widths and scrolling do not enter it.
QByteArray JxcSheetModel::Figures() const
{
    QCryptographicHash digest(QCryptographicHash::Sha256);
    const auto add = [&digest](const QString& text) {
        digest.addData(text.toUtf8());
        // The separator ends every text, so "ab" and "c" in neighbouring cells do not hash like
        // "a" and "bc", and an empty cell still counts.
        digest.addData(QByteArrayView("\x1f", 1));
    };
    for (int row = 1; row < m_text.size() && row <= kLastLine; ++row)
        for (const QString& cell : m_text.at(row))
            add(cell);
    for (const QString& field : m_textRect)
        add(field);
    add(invoiceKind);
    return digest.result();
}

bool JxcSheetModel::LineIsEmpty(int row) const
{
    // A row outside the sheet counts as empty. The check below covers the extra cell past the last
    // column too.
    if (!validRow(row) || m_text.isEmpty())
        return true;
    for (const QString& cell : m_text.at(row))
        if (!cell.isEmpty())
            return false;
    return true;
}

// Gives up to seven lines on each side of row, widened to the sheet's start or end when near it.
// With 50 rows, row 12 gives 5 to 19, row 3 gives 1 to 10, and row 42 gives 35 to 49.
QList<int> JxcSheetModel::LineNumbersAround(int row, int rows)
{
    if (row <= 0)
        return {};
    const int first = row <= 7 ? 1 : row - 7;
    const int last = row >= rows - 10 ? rows - 1 : row + 7;
    QList<int> lines;
    for (int i = first; i <= last; ++i)
        lines.append(i);
    return lines;
}

// Copies the text and leaves the source as it was, so the caller has to overwrite or empty the
// source line.
void JxcSheetModel::moveLine(int from, int to) { m_text[to] = m_text.at(from); }

void JxcSheetModel::emptyLine(int row) { m_text[row].fill(QString()); }

bool JxcSheetModel::AddRow()
{
    const int last = std::min(m_rows - 1, kLastLine);
    if (m_text.isEmpty() || Row < 1 || Row > last)
        return false;
    // Inserting pushes the last line off the sheet, so it is refused while that line holds text.
    if (!LineIsEmpty(last))
        return false;
    // Runs from the bottom up so each line is copied before it is overwritten. With Row 3 and last
    // 5: 4 goes to 5, 3 to 4, then 3 is emptied.
    for (int r = last; r > Row; --r)
        moveLine(r - 1, r);
    emptyLine(Row);
    SetOldAns(Row, true);
    IsRight = IsRightOk = true;
    CanExit = false;
    CanAdd_Pz = true;
    return true;
}

void JxcSheetModel::DeleRow()
{
    const int last = std::min(m_rows - 1, kLastLine);
    if (m_text.isEmpty() || Row < 1 || Row > last)
        return;
    // Runs from the top down, the reverse of AddRow, so each line is read before it is replaced.
    // The last line is then a duplicate of the one above and gets emptied.
    for (int r = Row; r < last; ++r)
        moveLine(r + 1, r);
    emptyLine(last);
    SetOldAns(Row, true);
    IsRight = IsRightOk = true;
    CanExit = false;
    CanAdd_Pz = true;
}

void JxcSheetModel::ResetState()
{
    CanExit = true;
    CanAdd_Pz = false;
    IsRight = IsRightOk = true;
    // Also brings back lines that scrolling had hidden by setting their height to 0.
    for (int r = 0; r < m_rowHeight.size(); ++r)
        m_rowHeight[r] = r == 0 ? kHeaderRowHeight : kLineHeight;
    // This must come before RestoreColumns: a number column that was scrolled out then gets its
    // saved width back, while one still in view ends at kAmountWidth.
    for (int c = 0; c < m_cols; ++c)
        if (m_isNumber.at(c))
            m_colWidth[c] = kAmountWidth;
    RestoreColumns();
    Row = 1;
    Col = 0;
    digitCaret = 2;
}

void JxcSheetModel::ClearFrameStr()
{
    for (int r = 1; r < m_text.size(); ++r)
        emptyLine(r);
}

// Empties the grid but keeps head texts and captions; ClearAllData does both.
void JxcSheetModel::ClearFrameData()
{
    ResetState();
    txtIndex = 0;
    inText = false;
    InFrame = false;
    ClearFrameStr();
}

void JxcSheetModel::ClearText()
{
    for (int i = 1; i <= kHeaderPositions; ++i)
        m_textRect[size_t(i)].clear();
}

void JxcSheetModel::LayOutHead()
{
    for (int i = 1; i <= 11; ++i) {
        m_editing[size_t(i)] = false;
        // Text 2 survives when this is called alone. Inside ClearAllData, ClearText removes it
        // afterwards, along with the texts from 12 upward that this loop does not reach.
        if (i != 2)
            m_textRect[size_t(i)].clear();
    }
    const std::array<QString, kHeaderPositions> captions = ModeCaptions(m_credenceType);
    // The stock sheets' item label (17) is named by the host, and a new document keeps its name.
    for (int i = 0; i < kHeaderPositions; ++i)
        if (!(i == 17 && isStoreMode(m_credenceType)))
            m_labChr[size_t(i)] = captions[size_t(i)];
    // Only these modes reset the flag; on the others it keeps its value.
    const int m = m_credenceType;
    if (m == 1 || m == 2 || m == 3 || m == 4 || m == 6 || m == 7 || m == 21 || m == 22 || m == 23 || m == 24
        || m == 26 || m == 27 || m == 30 || m == 31)
        writtenOff = false;
}

void JxcSheetModel::ClearAllData()
{
    ResetState();
    txtIndex = 0;
    inText = false;
    InFrame = false;
    LayOutHead();
    ClearText();
    ClearFrameStr();
    terminated = false;
}

// Adds up the current widths and heights, so scrolled-out columns and lines, being 0 wide or high,
// take no space. The result is the cell's place on the surface as scrolled now, and can lie beyond
// g.R or g.B.
Box JxcSheetModel::CellRect(const SheetGeometry& g, int row, int col) const
{
    if (!validRow(row) || !validCol(col) || m_rowHeight.isEmpty())
        return {};
    int left = g.L;
    for (int c = 0; c < col; ++c)
        left += m_colWidth.at(c);
    int top = g.T;
    for (int r = 0; r < row; ++r)
        top += m_rowHeight.at(r);
    return {left, top, left + m_colWidth.at(col), top + m_rowHeight.at(row)};
}

Box JxcSheetModel::LineNumberRect(const SheetGeometry& g, int row) const
{
    if (row < 1 || !validRow(row) || m_cols == 0)
        return {};
    const Box cell = CellRect(g, row, 0);
    return {g.L - 40, cell.top, g.L - 4, cell.bottom};
}

// The grid may end before the frame does, but is never drawn past it.
int JxcSheetModel::GridRight(const SheetGeometry& g) const
{
    int right = g.L;
    for (int w : m_colWidth)
        right += w;
    return std::min(right, g.R);
}

} // namespace jxcsheet

namespace jxcsheet {
namespace {

constexpr int kFieldHeight = 20;
constexpr int kStackGap = 3; // between a box and the one above it

// Boxes are placed by their bottom edge because the heads are stacked upward from the grid's top.
// One row up is 23 pixels: 20 of height and a gap of 3.
Box boxAt(int left, int bottom, int width) { return {left, bottom - kFieldHeight, left + width, bottom}; }
Box endingAt(int right, int bottom, int width) { return boxAt(right - width, bottom, width); }
Box above(const Box& below, int left, int width) { return boxAt(left, below.top - kStackGap, width); }
// A label 2 pixels left of its field, as high as the field.
Box labelOf(const Box& field, int width) { return {field.left - 2 - width, field.top, field.left - 2, field.bottom}; }
Box rightOf(const Box& b, int gap, int width) { return {b.right + gap, b.top, b.right + gap + width, b.bottom}; }

void layOutTradeHead(int mode, const SheetGeometry& g, HeadLayout& h)
{
    const bool cashSale = isCashSaleMode(mode);
    auto& f = h.field;
    auto& l = h.label;
    // The head is built from here: most other boxes derive from this one. Cash sales start 23
    // pixels higher, which frees one row above the grid for the payment boxes.
    f[6] = endingAt(g.R, cashSale ? g.T - 28 : g.T - 5, 230);
    l[5] = labelOf(f[6], 50);
    f[4] = above(f[6], f[6].left, 230);
    l[3] = labelOf(f[4], 50);
    l[7] = boxAt(g.L, f[6].bottom, 50);
    const bool wideWarehouse = mode == 5 || mode == 8 || mode == 25 || mode == 28 || cashSale || mode == 44;
    f[8] = rightOf(l[7], 2, wideWarehouse ? 200 : 130);
    // The order row slips in between 8 and 2 and pushes field 2 up by one row.
    if (hasOrderRow(mode)) {
        f[14] = above(f[8], f[8].left, 130);
        l[13] = labelOf(f[14], 50);
        f[2] = above(f[14], f[14].left, 130);
    } else {
        f[2] = above(f[8], f[8].left, 130);
    }
    l[1] = labelOf(f[2], 50);
    if (cashSale) {
        // Spans T - 25 to T - 5, leaving the 3-pixel gap below field 6, which ends at T - 28. The
        // row then runs rightward, and its last box takes whatever is left up to g.R.
        const Box way = boxAt(g.L, g.T - 25 + kFieldHeight, 70);
        f[16] = rightOf(way, 2, 100);
        const Box account = rightOf(f[16], 20, 70);
        f[18] = rightOf(account, 2, 115);
        const Box address = rightOf(f[18], 20, 70);
        f[20] = {address.right + 2, address.top, g.R, address.bottom};
        h.texts += {{way, QStringLiteral("收款方式:")},
                    {account, QStringLiteral("收款帐户:")},
                    {address, QStringLiteral("送货地址:")}};
    }
}

void layOutPaymentHead(const SheetGeometry& g, HeadLayout& h)
{
    auto& f = h.field;
    auto& l = h.label;
    f[6] = endingAt(g.R, g.T - 28, 230);
    l[5] = labelOf(f[6], 50);
    f[2] = above(f[6], f[6].left, 230);
    l[1] = labelOf(f[2], 50);
    // The bottom row ends at T - 5, so field 4 above field 8 ends at T - 28, level with field 6,
    // and field 12 is level with field 2.
    l[7] = boxAt(g.L, g.T - 5, 70);
    f[8] = rightOf(l[7], 2, 100);
    l[17] = rightOf(f[8], 20, 70);
    f[18] = rightOf(l[17], 2, 115);
    l[19] = rightOf(f[18], 20, 70);
    f[20] = {l[19].right + 2, l[19].top, g.R, l[19].bottom};
    f[4] = above(f[8], f[8].left, 130);
    l[3] = labelOf(f[4], 70);
    f[12] = above(f[4], f[4].left, 130);
    // Label 13 stands before field 12 here, not 14 as on the sheets with an order row.
    l[13] = labelOf(f[12], 70);
}

void layOutStoreHead(int mode, const SheetGeometry& g, HeadLayout& h)
{
    auto& f = h.field;
    auto& l = h.label;
    f[6] = endingAt(g.R, g.T - 28, 230);
    l[5] = labelOf(f[6], 50);
    const Box account = boxAt(g.L, g.T - 25 + kFieldHeight, 50);
    f[16] = rightOf(account, 2, 200);
    // Lines up with the column above: the label ends where label 5 ends, and field 18 has the left
    // and right edges of field 6.
    l[17] = {l[5].right - 90, account.top, l[5].right, account.bottom};
    f[18] = {f[6].left, account.top, f[6].right, account.bottom};
    h.texts += {account, QStringLiteral("科   目:")};
    f[4] = above(f[6], f[6].left, 230);
    l[3] = labelOf(f[4], 50);
    l[7] = boxAt(g.L, f[6].bottom, 50);
    f[8] = rightOf(l[7], 2, 200);
    f[2] = above(f[8], f[8].left, 130);
    l[1] = labelOf(f[2], 50);
    if (mode == 41) {
        // Placed 60 pixels above the top of field 2, near the frame's top, clear of the stacked
        // rows.
        const Box order = {l[3].left + 100, f[2].top - 60, l[3].left + 170, f[2].top - 60 + kFieldHeight};
        f[20] = {order.right + 2, order.top, f[6].right, order.bottom};
        h.texts += {order, QStringLiteral("生产定单:")};
    }
}

// This head is a single row with two fields, which is why its date can sit lower than on the other
// sheets.
void layOutPriceHead(const SheetGeometry& g, HeadLayout& h)
{
    auto& f = h.field;
    auto& l = h.label;
    l[1] = boxAt(g.L, g.T - 5, 40);
    f[2] = rightOf(l[1], 0, 105);
    l[5] = rightOf(f[2], 205, 40);
    f[6] = rightOf(l[5], 0, 200);
}

void layOutFooterAndDate(int mode, const SheetGeometry& g, HeadLayout& h)
{
    // The footer row starts 26 pixels below the grid. Its boxes are chained left to right, so
    // changing one width shifts all that follow.
    const int footerBottom = g.B + 26 + kFieldHeight;
    const Box supervisor = boxAt(g.L + 20, footerBottom, 70);
    h.texts += {supervisor, QStringLiteral("业务主管:")};
    h.drawnLabel[3] = rightOf(supervisor, 0, 90);
    h.label[9] = rightOf(h.drawnLabel[3], 35, 55);
    h.field[10] = rightOf(h.label[9], 0, 90);
    h.label[11] = rightOf(h.field[10], 55, 60);
    h.drawnLabel[4] = rightOf(h.label[11], 0, 90);

    const int dateTop = mode == 47 ? g.T - 65 : g.T - 92;
    h.drawnLabel[1] = {g.L + 215, dateTop, g.L + 250, dateTop + kFieldHeight};
    const Box year = rightOf(h.drawnLabel[1], 5, 20);
    h.drawnLabel[2] = rightOf(year, 5, 20);
    const Box month = rightOf(h.drawnLabel[2], 5, 20);
    // Day is an input field, while year and month are drawn labels 1 and 2.
    h.field[11] = rightOf(month, 5, 20);
    const Box day = rightOf(h.field[11], 5, 20);
    h.texts += {{year, QStringLiteral("年")}, {month, QStringLiteral("月")}, {day, QStringLiteral("日")}};
}

} // namespace

HeadLayout LayOutHeadBoxes(int mode, const SheetGeometry& g, int jxcEdition)
{
    HeadLayout h;
    if (!IsSheetMode(mode))
        return h;
    if (mode == 47)
        layOutPriceHead(g, h);
    else if (isPaymentMode(mode))
        layOutPaymentHead(g, h);
    else if (isStoreMode(mode))
        layOutStoreHead(mode, g, h);
    else
        layOutTradeHead(mode, g, h);
    // The simplified edition's warehouse sits on the number row, under the supplier's label column.
    if (jxcEdition == 1) {
        // Must run after the mode's own layout, since it reads label 3 and field 2 and replaces
        // any boxes 17 and 18 set there.
        h.label[17] = {h.label[3].left, h.field[2].top, h.label[3].right, h.field[2].bottom};
        h.field[18] = {h.label[17].right + 2, h.field[2].top, g.R, h.field[2].bottom};
    }
    layOutFooterAndDate(mode, g, h);
    return h;
}

} // namespace jxcsheet

namespace jxcsheet {

// Cuts to whole tens with a minimum of 10: 47 gives 40, and 6 or a negative distance gives 10. A
// drag can therefore never produce 0, which would hide the column.
int JxcSheetModel::DraggedColumnWidth(int distance) { return std::max(distance / 10 * 10, 10); }

void JxcSheetModel::RestoreColumns()
{
    for (int c = 0; c < m_keptWidth.size(); ++c)
        restoreColumn(c);
}

// An empty box means there is no caret to draw: the cell is hidden or outside the sheet, or the
// caret would reach the frame's right edge.
Box JxcSheetModel::CaretRect(const SheetGeometry& g) const
{
    const Box cell = CellRect(g, Row, Col);
    if (cell.isEmpty())
        return {};
    // Digits are counted from the right in steps of 10 pixels. With digitCaret 2 the caret starts
    // 29 pixels left of the cell's right edge and is 8 wide.
    const int left = cell.right - 10 * digitCaret - 9;
    const Box caret{left, cell.bottom - 3, left + 8, cell.bottom};
    return caret.right < g.R ? caret : Box{};
}

// A saved width of 0 marks a column that is not scrolled out. Returns true only if a width
// changed.
bool JxcSheetModel::restoreColumn(int col)
{
    if (!validCol(col) || m_keptWidth.isEmpty() || m_keptWidth.at(col) == 0)
        return false;
    m_colWidth[col] = m_keptWidth.at(col);
    m_keptWidth[col] = 0;
    return true;
}

bool JxcSheetModel::scrollOutFirstColumn()
{
    // Starts at column 1 at the earliest, so column 0 stays in view. The width is saved before it
    // is zeroed, or restoreColumn could not bring it back.
    for (int c = std::max(m_fixCols, 1); c < m_cols; ++c)
        if (m_colWidth.at(c) != 0) {
            m_keptWidth[c] = m_colWidth.at(c);
            m_colWidth[c] = 0;
            return true;
        }
    return false;
}

int JxcSheetModel::firstVisibleLine() const
{
    for (int r = 1; r < m_rows; ++r)
        if (m_rowHeight.at(r) != 0)
            return r;
    // One past the last line, meaning that no line is visible; it is not a valid row index.
    return m_rows;
}

// Returns true when columns were scrolled or the cursor wrapped to a new line. False covers both a
// plain step right and no move at all.
bool JxcSheetModel::NextCell(const SheetGeometry& g)
{
    if (m_cols == 0)
        return false;
    const Box current = CellRect(g, Row, Col);
    if (Col < m_cols - 1) {
        // The current cell still sticks out on the right, so the view scrolls by one column and
        // the cursor stays. A wide cell may take several calls to come fully into view.
        if (current.right > g.R)
            return scrollOutFirstColumn();
        const Box next = CellRect(g, Row, Col + 1);
        ++Col;
        if (next.right <= g.R)
            return false;
        return scrollOutFirstColumn();
    }
    if (current.right > g.R)
        return scrollOutFirstColumn();
    if (Row >= m_rows - 1)
        return false;
    Col = 0;
    ++Row;
    // The new line starts at column 0, so scrolled-out columns return. If the line lies below the
    // grid, the topmost visible line is hidden to make room.
    RestoreColumns();
    if (CellRect(g, Row, 0).bottom > g.B)
        m_rowHeight[firstVisibleLine()] = 0;
    return true;
}

bool JxcSheetModel::MoveLeft()
{
    if (Col <= 0)
        return false;
    --Col;
    // Stepping onto a scrolled-out column brings it back; the result tells whether the layout
    // changed.
    return restoreColumn(Col);
}

bool JxcSheetModel::MoveUp(const SheetGeometry&)
{
    if (Row < 2)
        return false;
    if (Row != firstVisibleLine()) {
        --Row;
        return false;
    }
    // The cursor is on the top visible line, so the nearest hidden line above it is opened again,
    // at the standard height.
    for (int r = Row - 1; r >= 1; --r)
        if (m_rowHeight.at(r) == 0) {
            m_rowHeight[r] = kLineHeight;
            break;
        }
    --Row;
    return true;
}

bool JxcSheetModel::MoveDown(const SheetGeometry& g)
{
    // The Down step goes no further than row m_rows - 3, though NextCell can reach m_rows - 1.
    if (Row >= m_rows - 3)
        return false;
    const bool fits = CellRect(g, Row + 1, Col).bottom <= g.B;
    if (!fits)
        m_rowHeight[firstVisibleLine()] = 0;
    ++Row;
    return !fits;
}

bool JxcSheetModel::PageUp(const SheetGeometry& g)
{
    const int page = g.visibleRows - 2;
    int back = 0;
    for (int r = m_rows - 1; r >= 1 && back < page; --r)
        if (m_rowHeight.at(r) == 0) {
            m_rowHeight[r] = kLineHeight;
            ++back;
        }
    // Row moves by the number of lines actually reopened: with three hidden lines left, row 9 goes
    // to 6.
    Row = std::max(Row - back, 1);
    return true;
}

bool JxcSheetModel::PageDown(const SheetGeometry& g)
{
    if (Row > m_rows - 11)
        return false;
    const int page = g.visibleRows - 2;
    // With 7 visible rows the search ends at m_rows - 5, so the last five lines are never hidden
    // by paging.
    const int lastSearched = m_rows - g.visibleRows + 2;
    int gone = 0;
    for (int r = 1; r <= lastSearched && gone < page; ++r)
        if (m_rowHeight.at(r) != 0) {
            m_rowHeight[r] = 0;
            ++gone;
        }
    // Row advances only when a full page of lines was hidden.
    if (gone == page)
        Row += page;
    return true;
}

} // namespace jxcsheet
