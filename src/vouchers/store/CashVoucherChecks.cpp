// Whole-voucher checks of the receipt and payment windows: the line rules of the transfer voucher
// without its balance test (the header line takes the total), then the header cash or bank account.
#include "vouchers/store/CashVoucherChecks.h"

namespace voucherentry {

QString HeaderAccountMissingMessage(CashKind kind)
{
    return kind == CashKind::Receipt ? QStringLiteral("请输入借方科目！") : QStringLiteral("请输入贷方科目！");
}

std::optional<CheckFault> CheckInputIsCorrect(const CashVoucherLines& cash, bool quantityRequired)
{
    if (auto fault = CheckLineEntries(cash.lines, quantityRequired))
        return fault;
    if (cash.text(&VoucherLine::AccoutCode, FixedLine).isEmpty())
        return CheckFault{HeaderAccountMissingMessage(cash.kind), FixedLine, FaultCell::Accout};
    return std::nullopt;
}

std::optional<CheckFault> CheckFacctid(const CashVoucherLines& cash, const QStringList& loaded)
{
    const QString header = cash.text(&VoucherLine::AccoutCode, FixedLine);
    if (!header.isEmpty())
        if (auto fault = CheckAccountCode(header, FixedLine, loaded, cash.text(&VoucherLine::ItemClass, FixedLine)))
            return fault;
    return CheckAccounts(cash.lines, loaded);
}

} // namespace voucherentry
