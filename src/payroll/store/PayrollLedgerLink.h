// What the wage-cost allocation needs of the ledger besides the inventory store's voucher writer and
// posting-account checks: the set-up check of an account, names, natures and the book's currency.
#pragma once

#include <QString>

namespace PayrollLedgerLink {

// 0 usable; -10 empty code; -1 not in the chart; -2 has sub-accounts; -20 a fixed-asset or
// accumulated-depreciation account; -4 its auxiliary class is gone; -5 the item is not in the class.
// An account without auxiliary class empties klass and itemCode.
int CheckAccountCode(const QString& code, QString& klass, QString& itemCode);
QString GetAccountFullName(const QString& code);
// The account's auxiliary class, empty when it has none.
QString AuxClassOf(const QString& code);
// Name of an auxiliary item, empty when the class does not hold the code.
QString AuxItemName(const QString& klass, const QString& itemCode, bool* found = nullptr);
QString GetAccountNature(const QString& code);
QString GetCurrencyName();

} // namespace PayrollLedgerLink
