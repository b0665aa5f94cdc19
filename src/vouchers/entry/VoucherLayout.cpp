// Geometry of the transfer voucher surface.
#include "vouchers/entry/VoucherLayout.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>

namespace voucherentry {

namespace {

int cellsIn(int width) { return std::min(int(std::lround(width / 10.0)), MaxDigitCells); }

QFontMetrics metrics() { return QFontMetrics(SystemFont()); }

} // namespace

QFont SystemFont()
{
    QFont font(QStringLiteral("System"));
    font.setPointSize(12);
    font.setBold(false);
    return font;
}

QFont KaiFont(int pointSize, bool bold)
{
    QFont font(QStringLiteral("楷体_GB2312"));
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

int RoundPixel(double value) { return int(std::lround(value)); }
int TextWidth(const QString& text) { return metrics().horizontalAdvance(text); }
int TextHeight(const QString&) { return metrics().height(); }
int Spaces(int n) { return TextWidth(QString(n, u' ')); }

QString FooterGap()
{
    // The name box is one blank narrower than the gap and starts its text 2 pixels in.
    const int widestName = TextWidth(QStringLiteral("系统管理员")) + 4;
    int blanks = 20;
    while (Spaces(blanks - 1) < widestName)
        ++blanks;
    return QString(blanks, u' ');
}

bool IsAmountColumn(Column column) { return column == Borrow || column == Lend || column == Original; }

VoucherLayout::VoucherLayout() { Initialization(false); }

void VoucherLayout::Initialization(bool foreignMode)
{
    std::array<int, 8> widths{};
    if (foreignMode) {
        widths[Abstract] = 100;
        widths[Accout] = 104;
        widths[MoneyKind] = 64;
        widths[Original] = 90;
        widths[ExchangeRate] = 60;
        widths[Borrow] = widths[Lend] = 90;
        SetColumns(true, {Abstract, Accout, MoneyKind, Original, ExchangeRate, Borrow, Lend}, widths, 9);
    } else {
        widths[Abstract] = 158;
        widths[Accout] = 240;
        widths[Borrow] = widths[Lend] = 100;
        SetColumns(false, {Abstract, Accout, Borrow, Lend}, widths, 10);
    }
}

void VoucherLayout::SetColumns(bool foreignMode, std::initializer_list<Column> order, const std::array<int, 8>& widths,
                               int cells)
{
    foreign_ = foreignMode;
    order_ = {};
    std::copy(order.begin(), order.end(), order_.begin());
    width_ = widths;
    headCells_ = {};
    for (Column c : order)
        if (IsAmountColumn(c))
            headCells_[c] = cells;
    PlaceHeads();
}

bool VoucherLayout::Shown(Column c) const
{
    return std::find(order_.begin(), order_.end(), c) != order_.end();
}

int VoucherLayout::Digits(Column c) const
{
    return Shown(c) ? RoundPixel((head_[c].right - head_[c].left) / 10.0) : 0;
}

void VoucherLayout::PlaceHeads()
{
    head_ = {};
    int left = Frame.left;
    for (Column c : order_) {
        if (c == Column{})
            break;
        Rect& box = head_[c];
        box.left = std::min(left, Frame.right);
        box.top = Frame.top;
        box.right = std::min(box.left + width_[c], Frame.right);
        box.bottom = IsAmountColumn(c) ? 170 : 190;
        if (IsAmountColumn(c) && !IsCut(c))
            headCells_[c] = cellsIn(width_[c]);
        left = box.left + width_[c];
    }
    DefineBorderRect();
    DefineInputRect();
}

void VoucherLayout::DefineBorderRect()
{
    for (Column c : AllColumns) {
        if (Shown(c))
            ACCT_Pub::GetRightEdgeRect(head_[c], border_[c]);
        else
            ACCT_Pub::ClearRect(border_[c]);
    }
}

void VoucherLayout::DefineInputRect()
{
    for (Column c : AllColumns)
        for (int r = 0; r < CellRows; ++r) {
            Rect& cell = cell_[c][r];
            if (!Shown(c)) {
                ACCT_Pub::ClearRect(cell);
                continue;
            }
            cell.left = head_[c].left;
            cell.right = head_[c].right;
            cell.top = 190 + RowHeight * r;
            cell.bottom = cell.top + RowHeight;
        }
}

void VoucherLayout::DefineWideRect(const QString& credenceWord)
{
    const int c = Centre();
    const int h = TextHeight(QStringLiteral("第"));
    const QString date = QStringLiteral("年") + QString(9, u' ') + QStringLiteral("月") + QString(10, u' ') + QStringLiteral("日");
    const int dateLeft = RoundPixel(c - TextWidth(date) / 2.0);
    WideRects& w = wide_;

    w.Year = {dateLeft - Spaces(11), 112, dateLeft, 112 + h};
    w.Month = {dateLeft + TextWidth(QStringLiteral("年")), 112, 0, 112 + h};
    w.Month.right = w.Month.left + Spaces(9);
    w.Day.left = w.Month.left + Spaces(11) + TextWidth(QStringLiteral("月"));
    w.Day = {w.Day.left, 112, w.Day.left + Spaces(6), 112 + (w.Month.bottom - w.Month.top)};
    w.Fdj.left = Frame.left + TextWidth(QStringLiteral("附单据")) + 2;
    w.Fdj = {w.Fdj.left, 112, w.Fdj.left + Spaces(10), 112 + h};

    DefineNumberAndUserBoxes(TextWidth(credenceWord));
    DefineFooterAndBand();
}

void VoucherLayout::DefineNumberAndUserBoxes(int wordWidth)
{
    const int h = TextHeight(QStringLiteral("第"));
    WideRects& w = wide_;
    const int numberLeft = Frame.right - 80 + TextWidth(QStringLiteral("第"));
    w.Num = {numberLeft, 82, numberLeft + Spaces(9), 82 + h};
    w.Word = {numberLeft - 40 - wordWidth, 82, numberLeft - 40, w.Num.bottom};
    w.Page = {numberLeft, 102, numberLeft + Spaces(9), 102 + h};
    w.DownUser.bottom = w.Num.top - 6;
    w.DownUser = {Frame.right - 80, w.DownUser.bottom - h, w.Num.right + TextWidth(QStringLiteral("第")), w.DownUser.bottom};
    w.UpUser.bottom = w.DownUser.top - 6;
    w.UpUser = {Frame.right - 80, w.UpUser.bottom - h, w.DownUser.right, w.UpUser.bottom};
}

void VoucherLayout::DefineFooterAndBand()
{
    const int c = Centre();
    const int h = TextHeight(QStringLiteral("第"));
    WideRects& w = wide_;
    const QString gap = FooterGap();
    const int blanks = int(gap.size());
    const QString footer = QStringLiteral("财务主管：") + gap + QStringLiteral("审核：") + gap + QStringLiteral("修改：") + gap
                           + QStringLiteral("制单：") + gap;
    const int footerTop = Frame.bottom + 9;
    const int footerBottom = footerTop + h + 2;
    w.Director.left = RoundPixel(c - TextWidth(footer) / 2.0) + TextWidth(QStringLiteral("财务主管："));
    w.Director = {w.Director.left, footerTop, w.Director.left + Spaces(blanks - 1), footerBottom};
    w.Checker.left = w.Director.left + Spaces(blanks) + TextWidth(QStringLiteral("审核："));
    w.Checker = {w.Checker.left, footerTop, w.Checker.left + Spaces(blanks - 1), footerBottom};
    const int nameWidth = w.Checker.right - w.Checker.left;
    w.Modifier.left = w.Checker.left + Spaces(blanks) + TextWidth(QStringLiteral("修改："));
    w.Modifier = {w.Modifier.left, footerTop, w.Modifier.left + nameWidth, footerBottom};
    w.Preparer.left = w.Modifier.left + Spaces(blanks) + TextWidth(QStringLiteral("制单："));
    w.Preparer = {w.Preparer.left, footerTop, w.Preparer.left + nameWidth, footerBottom};

    const int band = Frame.bottom + 48;
    w.Jsfs.left = Frame.left + TextWidth(QStringLiteral("结算方式："));
    w.Jsfs = {w.Jsfs.left, band, w.Jsfs.left + Spaces(23), band + h + 2};
    w.JsfsLabel = {Frame.left, band, Frame.left + TextWidth(QStringLiteral("结算方式：")) + 1, w.Jsfs.bottom};
    const int valueWidth = w.Jsfs.right - w.Jsfs.left;
    w.Zphm.left = w.Jsfs.left + Spaces(24) + TextWidth(QStringLiteral("支票号码："));
    w.Zphm = {w.Zphm.left, band, w.Zphm.left + valueWidth, band + h};
    w.ZphmLabel.left = w.Jsfs.right + 2;
    w.ZphmLabel = {w.ZphmLabel.left, band, w.ZphmLabel.left + TextWidth(QStringLiteral("支票号码：")) + 1, w.Zphm.bottom};
    w.Sl.left = w.Zphm.left + Spaces(24) + TextWidth(QStringLiteral("数量："));
    w.Sl = {w.Sl.left, band, w.Sl.left + valueWidth, w.Zphm.bottom};
    w.SlLabel.left = w.Zphm.right + 2;
    w.SlLabel = {w.SlLabel.left, band, w.SlLabel.left + TextWidth(QStringLiteral("数量：")) + 1, w.Sl.bottom};
    w.Dj.left = w.Sl.left + Spaces(24) + TextWidth(QStringLiteral("单价："));
    w.Dj = {w.Dj.left, band, w.Dj.left + Spaces(20), w.Sl.bottom};
    w.DjLabel.left = w.Sl.right + 2;
    w.DjLabel = {w.DjLabel.left, band, w.DjLabel.left + TextWidth(QStringLiteral("单价：")) + 1, w.Dj.bottom};
}

Rect VoucherLayout::SumTitleRect() const
{
    const int top = head_[Abstract].bottom + 120;
    return {head_[Abstract].left, top, head_[firstAmountColumn()].left, top + RowHeight};
}

Column VoucherLayout::firstAmountColumn() const
{
    for (Column c : order_)
        if (c == Borrow || c == Lend)
            return c;
    return Borrow;
}

Rect VoucherLayout::sumRect(Column c) const
{
    const int top = head_[Abstract].bottom + 120;
    return {head_[c].left, top, head_[c].right, top + RowHeight};
}

Rect VoucherLayout::BorrowSumRect() const { return sumRect(Borrow); }
Rect VoucherLayout::LendSumRect() const { return sumRect(Lend); }

Rect VoucherLayout::DigitCell(Column c, int row, int i) const
{
    const Rect& cell = cell_[c][row];
    return {cell.right - 10 * i - 10, cell.top, cell.right - 10 * i, cell.bottom};
}

int VoucherLayout::DraggedBorderAt(int x, int y) const
{
    int found = 0;
    for (Column c : AllColumns) {
        if (!Shown(c))
            continue;
        if (Contains(border_[c], x, y))
            found = c;
    }
    return found;
}

bool VoucherLayout::AdjustColumnWidth(Column c, int x)
{
    const Rect& head = head_[c];
    if (x <= head.left)
        return false;
    const int d = x - head.right;
    const int r = d % 10; // C++ keeps the sign of d, as the original's Mod does
    if (r != 0) {
        if (r > 4) {
            x += 10 - r;
            if (x >= Frame.right)
                x = Frame.right - 10;
        } else {
            x -= r;
        }
    }
    width_[c] = x - head.left;
    PlaceHeads();
    return true;
}

} // namespace voucherentry
