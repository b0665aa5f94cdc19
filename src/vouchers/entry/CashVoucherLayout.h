// Geometry of the receipt and payment voucher surface: the transfer voucher's frame and rows with one
// line-amount column (the credit in a receipt, the debit in a payment), wider columns, the date and
// attachment boxes 20 pixels higher, and two boxes above the frame: the header cash or bank account
// and the currency of that line.
#pragma once

#include "vouchers/store/CashVoucherModel.h"
#include "vouchers/entry/VoucherLayout.h"

namespace voucherentry {

inline constexpr int CashSurfaceWidth = 641; // 9615 twips; the payment surface is 9675
inline constexpr int PaymentSurfaceWidth = 645;
inline constexpr int CashSurfaceHeight = 431; // 6465 twips

// The line-amount column of a kind: Lend in a receipt, Borrow in a payment.
inline Column AmountColumn(CashKind kind) { return kind == CashKind::Receipt ? Lend : Borrow; }

class CashVoucherLayout : public VoucherLayout {
public:
    explicit CashVoucherLayout(CashKind kind);

    CashKind Kind() const { return kind_; }
    Column Amount() const { return AmountColumn(kind_); }

    // 198/280/120 in the plain layout, 110/124/74/110/70/110 with the currency columns; the amount
    // columns have 12 digit cells, 11 with the currency columns.
    void Initialization(bool foreignMode);

    // The header, footer and band boxes, the header account box and the currency boxes.
    void DefineWideRect();
    // BorrowRect in a receipt, LendRect in a payment: the same box.
    const Rect& HeaderAccountRect() const { return headerAccount_; }
    const Rect& MoneyKindLabelRect() const { return moneyKindLabel_; }
    const Rect& MoneyKindValueRect() const { return moneyKindValue_; }

    Rect AmountSumRect() const { return Amount() == Lend ? LendSumRect() : BorrowSumRect(); }

private:
    CashKind kind_;
    Rect headerAccount_{};
    Rect moneyKindLabel_{};
    Rect moneyKindValue_{};
};

} // namespace voucherentry
