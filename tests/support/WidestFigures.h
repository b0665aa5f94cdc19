// A book full of the widest figures a bookkeeper can enter: 13 integer digits of money
// (1,234,567,890,123.45 and its negative) and quantities at six decimals, written into the open book
// (the sample book) so that every subsystem's windows and papers have them to show: opening balances
// and posted vouchers for the ledgers, balance table and journal (a quantity account among them, an
// account kept per supplier under a multi-column account, a bank and a quantity account kept in
// dollars with dollar vouchers), fixed-asset cards and their changes, payroll data, inventory items
// with their opening stock (the module started on it), one posted document of every kind with goods
// lines and what its window asks before it prints, a supplier, a customer and a handler, the year's
// December closed (for the annual sales report), current-account management on the receivable and
// the payable, and a contract.
#pragma once

#include <QString>

namespace testsupport {

inline const QString kWidestAmount = QStringLiteral("1234567890123.45");
inline const QString kWidestNegative = QStringLiteral("-1234567890123.45");
// Six decimals leave a 13-digit column seven integer digits.
inline const QString kWidestQuantity = QStringLiteral("1234567.123456");

// The account kept in dollars (the bank, whose journal lists it), and the account kept per supplier
// (修理费 under the multi-column 管理费用).
inline const QString kWidestForeignAccount = QStringLiteral("1002");
inline const QString kWidestItemAccount = QStringLiteral("560204");

// Writes the figures into the open book and starts its books; the book must be the sample book as the
// data step ships it (its chart, January of its year).
void WriteWidestFigures();

} // namespace testsupport
