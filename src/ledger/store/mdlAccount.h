// The book-level operations of the chart subsystem: rolling the opening data up to the parent
// accounts, the opening trial balance, and enabling the books.
//
// Book life cycle as this module sees it:
//   not started (qpls.sfqyzt False) --EnableAccountBook--> started (sfqyzt True)
// The opening data are edited and rolled up only while the book is not started; enabling is
// one-way and refused on a started book.
#pragma once

#include "platform/vb/vb.h"

#include <QString>
#include <QStringList>

namespace mdlAccount {

// Totals over the level-1 accounts of the opening column, in cents.
struct OpeningTrialBalance {
    vb::Cents debit;           // fdebit<p>
    vb::Cents credit;          // fcredit<p>
    vb::Cents debitBalances;   // z<p> of the 借 accounts
    vb::Cents creditBalances;  // z<p> of the 贷 accounts
    bool movementsBalance() const { return debit == credit; }
    bool balancesBalance() const { return debitBalances == creditBalances; }
    bool balanced() const { return movementsBalance() && balancesBalance(); }
};

// The opening column of the current month: 13 in January, else the month before.
int OpeningPeriod();

// Recomputes every account that has sub-accounts from its direct sub-accounts, deepest level first,
// in the opening column given. Runs in one transaction of its own (a nested level when the caller has one).
void RollUpOpeningBalances(int period);
void RollUpOpeningBalances();

OpeningTrialBalance ComputeOpeningTrialBalance(int period);

// Derives the year opening and the year-to-date columns of the start month from the opening data
// and marks the books started, in one transaction. No boxes, no backup: the steps after the checks.
void StartBooks();

// The whole operation with its question, trial balance, backup and log lines; True when started.
bool EnableAccountBook();

// Copies the open book into its backup folder of the current year under the kind ("账务启用前",
// "年终过账"), with the book closed for the copy and open again afterwards; 0 when the copy was made.
int BackupOpenBook(const QString& kind);

} // namespace mdlAccount
