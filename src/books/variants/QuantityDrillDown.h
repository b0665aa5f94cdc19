// The drill-down from a quantity general ledger to the quantity detail ledger of an account.
#pragma once

#include <QString>

namespace books {

// Opens the quantity detail ledger (ACCT_mxz_sl, or ACCT_mxz_slwb when the account's first line is in a
// foreign currency) of the account over the months; nothing when the account has no lines.
void OpenQtyLedger(const QString& code, int firstMonth, int lastMonth);

} // namespace books
