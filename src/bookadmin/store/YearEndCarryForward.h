// The year-end carry-forward of the whole book: the ledger's balances and open items, the current
// accounts' write-offs, the asset cards and the inventory's open documents into the new year. It
// keeps the ledger module's name (mdlAccount) and stands above every subsystem whose year it carries.
// Its questions, the backup and the messages around it are bookadmin/YearEndPosting.
#pragma once

#include <QString>
#include <QStringList>

namespace mdlAccount {

// Opens the new year with zero balances below each code: z13 of every row whose parent begins with it.
void ClearCarriedBalances(const QStringList& codes);

// The carry-forward after the backup, in one transaction: December into the year opening, the open items
// into the new year, the year's vouchers and movements gone, January of the next year. zeroBelow: parents
// whose sub-accounts open the new year with a zero balance.
void CarryForwardBooks(const QStringList& zeroBelow);

} // namespace mdlAccount
