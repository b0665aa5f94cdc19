// Reading a receipt or payment voucher into the model.
#include "vouchers/entry/CashVoucherLoading.h"

namespace voucherentry {

CashLoad PassData(const QString&, VoucherHeader&, CashVoucherLines&) { return {}; }

} // namespace voucherentry
