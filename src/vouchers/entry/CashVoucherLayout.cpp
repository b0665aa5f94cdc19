// Geometry of the receipt and payment voucher surface.
#include "vouchers/entry/CashVoucherLayout.h"

#include <cmath>

namespace voucherentry {

CashVoucherLayout::CashVoucherLayout(CashKind kind) : kind_(kind) { Initialization(false); }

void CashVoucherLayout::Initialization(bool foreignMode)
{
    std::array<int, 8> widths{};
    const Column amount = Amount();
    if (foreignMode) {
        widths[Abstract] = 110;
        widths[Accout] = 124;
        widths[MoneyKind] = 74;
        widths[Original] = 110;
        widths[ExchangeRate] = 70;
        widths[amount] = 110;
        SetColumns(true, {Abstract, Accout, MoneyKind, Original, ExchangeRate, amount}, widths, 11);
    } else {
        widths[Abstract] = 198;
        widths[Accout] = 280;
        widths[amount] = 120;
        SetColumns(false, {Abstract, Accout, amount}, widths, 12);
    }
}

// Fractional pixel formulas round half to even here, unlike the transfer window's boxes.
static int evenPixel(double value) { return int(std::nearbyint(value)); }

void CashVoucherLayout::DefineWideRect()
{
    const int c = Centre();
    const int h = TextHeight(QStringLiteral("第"));
    const int top = Frame.top - 50;
    const QString measured =
        QStringLiteral("年") + QString(9, u' ') + QStringLiteral("月") + QString(10, u' ') + QStringLiteral("日");
    const double dateLeft = c - TextWidth(measured) / 2.0;
    WideRects& w = wide();

    w.Year.left = evenPixel(dateLeft - Spaces(11));
    w.Year = {w.Year.left, top, w.Year.left + Spaces(11), top + h};
    w.Month.left = evenPixel(dateLeft + TextWidth(QStringLiteral("年")));
    w.Month = {w.Month.left, top, w.Month.left + Spaces(8), w.Year.bottom};
    w.Day.left = w.Month.left + Spaces(9) + TextWidth(QStringLiteral("月"));
    w.Day = {w.Day.left, top, w.Day.left + Spaces(6), top + (w.Month.bottom - w.Month.top)};
    w.Fdj.left = Frame.left + TextWidth(QStringLiteral("附单据")) + 2;
    w.Fdj = {w.Fdj.left, top, w.Fdj.left + Spaces(10), top + h};

    DefineNumberAndUserBoxes(Spaces(14));

    // measured with "贷方种类：", as wide as both header labels
    const int accountLeft = Frame.left + TextWidth(QStringLiteral("贷方种类：")) + 1;
    headerAccount_ = {accountLeft, Frame.top - 26, accountLeft + 200, Frame.top - 26 + h + 2};
    const int kindLabelWidth = TextWidth(QStringLiteral("原币种类："));
    moneyKindValue_ = {Frame.left + 300 + kindLabelWidth, Frame.top - 26, 0, Frame.top - 26 + h + 2};
    moneyKindValue_.right = moneyKindValue_.left + 100;
    moneyKindLabel_ = {Frame.left + 300, Frame.top - 24, Frame.left + 300 + kindLabelWidth + 2, Frame.top - 24 + h + 2};
    w.Page = {w.Num.left, Frame.top - 40, w.Num.left + Spaces(9), Frame.top - 40 + TextHeight(QStringLiteral("号"))};

    DefineFooterAndBand();
}

} // namespace voucherentry
