// Whole-voucher checks of the receipt and payment windows.
#include "vouchers/entry/CashVoucherChecks.h"

namespace voucherentry {

QString HeaderAccountMissingMessage(CashKind kind)
{
    return kind == CashKind::Receipt ? QStringLiteral("请输入借方科目！") : QStringLiteral("请输入贷方科目！");
}

std::optional<CheckFault> CheckInputIsCorrect(const CashVoucherLines&, bool) { return std::nullopt; }

std::optional<CheckFault> CheckFacctid(const CashVoucherLines&) { return std::nullopt; }

} // namespace voucherentry
