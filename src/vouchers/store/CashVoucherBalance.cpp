// Current balance over the receipt and payment model, through the transfer voucher's computation:
// the screen voucher is laid out as transfer lines, the fixed line first and the lines with an account
// after it without gaps, so that every line the save would write is counted.
#include "vouchers/store/CashVoucherBalance.h"

#include "vouchers/store/CashVoucherSave.h"

namespace voucherentry {

namespace {

struct ScreenLines {
    VoucherLine lines;
    int current = -1; // the slot of the line under the cursor
};

void copyCounted(const CashVoucherLines& cash, int from, VoucherLine& to, int slot)
{
    for (QStringList VoucherLine::*field : {&VoucherLine::AccoutCode, &VoucherLine::MoneyKind, &VoucherLine::BorrowMoney,
                                            &VoucherLine::LendMoney, &VoucherLine::OriginalMoney, &VoucherLine::Quantity})
        (to.*field)[slot] = cash.text(field, from);
}

// The fixed line as its row is stored: the lines' total on the header side.
void putFixedAmounts(const CashVoucherLines& cash, VoucherLine& to, int slot)
{
    const bool receipt = cash.kind == CashKind::Receipt;
    (receipt ? to.BorrowMoney : to.LendMoney)[slot] = CentsText(cash.CredenceSum());
    (receipt ? to.LendMoney : to.BorrowMoney)[slot] = QStringLiteral("00");
    to.OriginalMoney[slot] = CentsText(FixedLineForeignTotal(cash));
}

ScreenLines asStored(const CashVoucherLines& cash, int currentLine)
{
    ScreenLines screen;
    screen.lines.RedimArray(CashMaxLine + 1, CashMaxLine + 1);
    int slot = 0;
    // the transfer computation stops at the first slot without a code: only lines with one go in
    for (int i = FixedLine; i <= CashMaxLine; ++i) {
        if (cash.text(&VoucherLine::AccoutCode, i).isEmpty())
            continue;
        copyCounted(cash, i, screen.lines, slot);
        if (i == FixedLine)
            putFixedAmounts(cash, screen.lines, slot);
        if (i == currentLine)
            screen.current = slot;
        ++slot;
    }
    return screen;
}

} // namespace

std::optional<CurrentBalance> ComputeCurrentBalance(const QString& code, const VoucherHeader& header,
                                                    const CashVoucherLines& cash, int currentLine)
{
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const ScreenLines screen = asStored(cash, currentLine);
    return ComputeCurrentBalance(trimmed, header, screen.lines, screen.current);
}

} // namespace voucherentry
