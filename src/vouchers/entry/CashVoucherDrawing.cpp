// Paints the receipt or payment voucher.
#include "vouchers/entry/CashVoucherDrawing.h"

#include <QPainter>

namespace voucherentry {

namespace {

VoucherView transferView(const CashVoucherView& view)
{
    return VoucherView{view.layout, view.header, view.voucher.lines, view.state, QString(),
                       CashFormColour(view.layout.Kind())};
}

QString spaced(const QString& a, int n, const QString& b) { return a + QString(n, u' ') + b; }

BandValues bandOf(const CashVoucherView& view)
{
    const CashVoucherLines& v = view.voucher;
    const int settle = view.state.SettleLine;
    const int quantity = view.state.QuantityLine;
    // -1 is the header line here; the window marks a cleared band with a line below it
    BandValues band;
    band.hasSettle = settle >= FixedLine && settle <= CashMaxLine;
    band.hasQuantity = quantity >= FixedLine && quantity <= CashMaxLine;
    if (band.hasSettle) {
        band.settles = v.arraysOf(settle).IsCredit[CashVoucherLines::slot(settle)];
        band.SettleCode = v.text(&VoucherLine::SettleCode, settle);
        band.SettleNo = v.text(&VoucherLine::SettleNo, settle);
    }
    if (band.hasQuantity) {
        band.counts = v.arraysOf(quantity).IsQuantity[CashVoucherLines::slot(quantity)];
        band.Quantity = v.text(&VoucherLine::Quantity, quantity);
        band.Price = v.text(&VoucherLine::Price, quantity);
    }
    return band;
}

} // namespace

void DrawCashVoucher(QPainter& p, const CashVoucherView& view)
{
    const int width = view.layout.Kind() == CashKind::Receipt ? CashSurfaceWidth : PaymentSurfaceWidth;
    p.fillRect(0, 0, width, CashSurfaceHeight, Qt::white);
    p.setFont(SystemFont());
    const VoucherView table = transferView(view);
    // the value boxes blank themselves: drawn first, their taller boxes leave the frame whole
    DrawHeaderValues(p, table);
    DrawHeaderAccount(p, view);
    DrawCashTableHeadAndFrame(p, view);
    DrawTable(p, table);
    DrawBandValues(p, view.layout, bandOf(view));
}

void DrawCashTableHeadAndFrame(QPainter& p, const CashVoucherView& view)
{
    const CashKind kind = view.layout.Kind();
    const QColor colour = CashFormColour(kind);
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawRect(Frame.left, Frame.top, Frame.right - Frame.left, Frame.bottom - Frame.top);
    DrawTitle(p, CashTitle(kind), colour);
    DrawBorderAndFooter(p, colour);
    p.setPen(colour);
    const int top = Frame.top - 50;
    PrintAt(p, Frame.left, top, spaced(QStringLiteral("附单据"), 11, QStringLiteral("张")));
    // placed by the wider label of the transfer voucher, where the date boxes expect it
    const QString measured = spaced(spaced(QStringLiteral("年"), 9, QStringLiteral("月")), 10, QStringLiteral("日"));
    const QString printed = spaced(spaced(QStringLiteral("年"), 8, QStringLiteral("月")), 9, QStringLiteral("日"));
    PrintAt(p, RoundPixel(VoucherLayout::Centre() - TextWidth(measured) / 2.0), top, printed);
    PrintAt(p, Frame.left, Frame.top - 24, HeaderAccountLabel(kind));
}

void DrawHeaderAccount(QPainter& p, const CashVoucherView& view)
{
    const CashVoucherLayout& layout = view.layout;
    p.setFont(SystemFont());
    Rect account = layout.HeaderAccountRect();
    ACCT_Pub::DrawCellText(p, account, Frame, view.voucher.text(&VoucherLine::AccoutName, FixedLine), Qt::black);
    Rect label = layout.MoneyKindLabelRect();
    Rect value = layout.MoneyKindValueRect();
    const bool foreign = layout.ForeignMode();
    const QString caption = foreign ? QStringLiteral("原币种类：") : QString();
    const QString currency = foreign ? view.voucher.text(&VoucherLine::MoneyKind, FixedLine) : QString();
    if (view.redrawnAfterScroll) {
        ACCT_Pub::DrawCellTextAligned(p, label, Frame, caption, Qt::black);
        ACCT_Pub::DrawCellTextAligned(p, value, Frame, currency, Qt::black);
    } else {
        ACCT_Pub::DrawCellTextAligned(p, label, Frame, caption, FormColour);
        ACCT_Pub::DrawCellText(p, value, Frame, currency, Qt::black);
    }
}

} // namespace voucherentry
