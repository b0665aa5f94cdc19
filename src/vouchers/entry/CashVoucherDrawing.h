// Paints the receipt or payment voucher from its model onto any QPainter: the transfer voucher's
// table with one amount column, a fixed title, the form's own colour and the header cash or bank
// account above the frame. Nothing here reads the database.
#pragma once

#include "vouchers/entry/CashVoucherLayout.h"
#include "vouchers/store/CashVoucherModel.h"
#include "vouchers/entry/VoucherDrawing.h"

namespace voucherentry {

inline const QColor ReceiptColour(127, 0, 0);
inline const QColor PaymentColour(0, 127, 0);

inline QColor CashFormColour(CashKind kind) { return kind == CashKind::Receipt ? ReceiptColour : PaymentColour; }
inline QString CashTitle(CashKind kind)
{
    return kind == CashKind::Receipt ? QStringLiteral("收 款 凭 证") : QStringLiteral("付 款 凭 证");
}
// "借方科目：" over a receipt's cash or bank account (it takes the debit), "贷方科目：" over a payment's.
inline QString HeaderAccountLabel(CashKind kind)
{
    return kind == CashKind::Receipt ? QStringLiteral("借方科目：") : QStringLiteral("贷方科目：");
}

struct CashVoucherView {
    const CashVoucherLayout& layout;
    const VoucherHeader& header;
    const CashVoucherLines& voucher;
    const FormState& state;
    // StartDraw shows the currency label in #00007F and the currency left-aligned; StartDraw1 both
    // black and centred.
    bool redrawnAfterScroll = false;
};

void DrawCashVoucher(QPainter& p, const CashVoucherView& view);
void DrawCashTableHeadAndFrame(QPainter& p, const CashVoucherView& view);
// The header account's name in its box and, with the currency columns, the header line's currency.
void DrawHeaderAccount(QPainter& p, const CashVoucherView& view);

} // namespace voucherentry
