// The whole-voucher checks of the receipt and payment save command, apart from the window: each
// returns the first fault with the line and cell to put the cursor on, or none. The month and day
// checks stay with the window's own field checks, which run first.
#pragma once

#include "vouchers/store/CashVoucherModel.h"
#include "vouchers/store/VoucherSave.h"

#include <optional>

namespace voucherentry {

// "请输入借方科目！" in a receipt, "请输入贷方科目！" in a payment.
QString HeaderAccountMissingMessage(CashKind kind);

// First summary, then lines 0 … 210 (account, amount, quantity), then the header account. A fault on
// the header has line FixedLine and cell Accout; FaultCell::Borrow stands for the line's amount cell.
std::optional<CheckFault> CheckInputIsCorrect(const CashVoucherLines& cash, bool quantityRequired);

// The header account, then every line holding a code, must be a detail account of the chart; one the
// voucher named as loaded (VoucherHeader::LoadedAccounts) is told as removed by another operator.
std::optional<CheckFault> CheckFacctid(const CashVoucherLines& cash, const QStringList& loaded);

} // namespace voucherentry
