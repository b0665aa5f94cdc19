// The receipt and payment voucher on screen.
#include "vouchers/store/CashVoucherModel.h"

namespace voucherentry {

void CashVoucherLines::RedimArray()
{
    lines.RedimArray(CashMaxLine, CashLastFilledLine);
    fixed.RedimArray(0, -1);
}

void CashVoucherLines::IniArray()
{
    lines.IniArray();
    fixed.IniArray();
}

qint64 CashVoucherLines::CredenceSum() const
{
    qint64 sum = 0;
    for (const QString& cents : lines.*amountField())
        sum += CentsOf(cents);
    return sum;
}

} // namespace voucherentry
