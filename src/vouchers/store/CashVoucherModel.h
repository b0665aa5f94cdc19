// The voucher on screen in the receipt and payment windows. Such a voucher names one cash or bank
// account in its header (line -1, the fixed line) and its entry lines (0 … 210) carry one amount each:
// the credit in a receipt voucher, the debit in a payment voucher. The fixed line's amount is never
// kept: it is the total of the lines (CredenceSum) and only exists in the stored row.
#pragma once

#include "vouchers/store/VoucherEntryModel.h"

namespace voucherentry {

enum class CashKind { Receipt, Payment };

inline constexpr int FixedLine = -1;
inline constexpr int CashMaxLine = 210;       // entry lines 0 … 210
inline constexpr int CashMaxTopLine = 200;    // the first line shown runs up to here
inline constexpr int CashLastFilledLine = 200; // lines after it keep empty amounts

struct CashVoucherLines {
    CashKind kind = CashKind::Receipt;
    VoucherLine lines; // entry lines 0 … 210, indexed directly
    VoucherLine fixed; // one slot: line -1

    // Every line cleared; lines 0 … 200 hold "00" amounts and "(无)", line -1 and 201 … 210 stay empty.
    void RedimArray();
    void IniArray();

    // The arrays that hold a line: `fixed` for line -1, `lines` otherwise; slot() is the index in them.
    VoucherLine& arraysOf(int line) { return line < 0 ? fixed : lines; }
    const VoucherLine& arraysOf(int line) const { return line < 0 ? fixed : lines; }
    static int slot(int line) { return line < 0 ? 0 : line; }

    // One field of any line -1 … 210, e.g. text(&VoucherLine::AccoutCode, -1).
    QString& text(QStringList VoucherLine::*field, int line) { return (arraysOf(line).*field)[slot(line)]; }
    const QString& text(QStringList VoucherLine::*field, int line) const
    {
        return (arraysOf(line).*field)[slot(line)];
    }

    // The one amount column of the entry lines: LendMoney in a receipt, BorrowMoney in a payment.
    QStringList VoucherLine::*amountField() const
    {
        return kind == CashKind::Receipt ? &VoucherLine::LendMoney : &VoucherLine::BorrowMoney;
    }
    QVector<int> VoucherLine::*amountNegativeField() const
    {
        return kind == CashKind::Receipt ? &VoucherLine::LendNegative : &VoucherLine::BorrowNegative;
    }
    QString& amount(int line) { return text(amountField(), line); }
    const QString& amount(int line) const { return text(amountField(), line); }

    // The total of the amounts of lines 0 … 210 in cents: the fixed line's amount.
    qint64 CredenceSum() const;
};

} // namespace voucherentry
