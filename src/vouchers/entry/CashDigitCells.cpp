// Digit entry of the receipt and payment amounts.
#include "vouchers/entry/CashDigitCells.h"

namespace voucherentry {

DigitInput InputAmountKey(CashVoucherLines&, DigitField&, int, int, bool) { return {}; }

DigitInput InputOriginalKey(CashVoucherLines&, DigitField&, int, int, bool, const QString&) { return {}; }

bool DeleteAmountDigit(CashVoucherLines&, const DigitField&) { return false; }

bool DeleteOriginalDigit(CashVoucherLines&, const DigitField&, const QString&) { return false; }

void ConvertOriginal(CashVoucherLines&, int) {}

} // namespace voucherentry
