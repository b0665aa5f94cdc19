#include "vouchers/query/VoucherRenumber.h"

using namespace VoucherQueryOps;

namespace VoucherRenumber {
NumberRange RangeOfWord(const QueryView&, const QString&, int) { return {}; }
int CountNumbersInRange(const QueryView&, const QString&, int, int, int) { return 0; }
QStringList WordsForChange(const QString&) { return {}; }
OpResult CoordinateCredence(const QueryView&, const QString&, int, int, int, int) { return {}; }
OpResult ChangeVoucherWord(const QueryView&, const QString&, const QString&, int, int, int) { return {}; }
} // namespace VoucherRenumber
