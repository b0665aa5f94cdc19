// Rows of the receipt and payment vouchers.
#include "vouchers/entry/CashVoucherSave.h"

namespace voucherentry {

void SaveVoucher(VoucherHeader&, const CashVoucherLines&, const SaveRequest&) {}

void SaveCredenceToDatabase(VoucherHeader&, const CashVoucherLines&, const SaveRequest&) {}

} // namespace voucherentry
