// The current-balance figures of the account under the cursor in the receipt and payment windows:
// the voucher on screen is counted as its save would store it, the fixed line with the lines' total
// on the header side, and its stored rows are left out by the number it was loaded with.
#pragma once

#include "vouchers/store/CashVoucherModel.h"
#include "vouchers/store/VoucherSave.h"

#include <optional>

namespace voucherentry {

// The figures of the account `code` for the line under the cursor (FixedLine on the header account);
// none when the code is empty or not in the chart.
std::optional<CurrentBalance> ComputeCurrentBalance(const QString& code, const VoucherHeader& header,
                                                    const CashVoucherLines& cash, int currentLine);

} // namespace voucherentry
