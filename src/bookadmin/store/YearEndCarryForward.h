// The year-end carry-forward of the whole book: the ledger's balances and open items, the current
// accounts' write-offs, the asset cards and the inventory's open documents into the new year. It
// keeps the ledger module's name (mdlAccount) and stands above every subsystem whose year it carries.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace mdlAccount {

// How a year-end ended, for the caller's closing log line.
enum class YearEndOutcome { Completed, Cancelled, Failed };

// The year-end carry-forward with its question, the choice of parents whose sub-accounts open the new
// year at zero, the backup and the carry-forward itself; every message box is its own.
YearEndOutcome CarryForwardYearEnd(QWidget* owner = nullptr);

// The carry-forward after the backup, in one transaction: December into the year opening, the open items
// into the new year, the year's vouchers and movements gone, January of the next year. zeroBelow: parents
// whose sub-accounts open the new year with a zero balance.
void CarryForwardBooks(const QStringList& zeroBelow);

} // namespace mdlAccount
