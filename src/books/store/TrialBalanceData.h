// The trial balance's reading of the book: for one month, each account of a code range down to a
// level with its balance brought forward, the month's movement, optionally the year opening and the
// year to date, and its closing balance, each as a debit and a credit column; then the total row.
// Amounts are whole cents in text cells.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace books {

struct TrialBalanceSelection {
    int PeriodMonthSelected = 1;
    QString AcctIDBeginSelected;
    QString AcctIDEndSelected;
    int AcctLevelsSelected = 1;
    bool IsDisplayRestOnly = false;
    bool IsDisplayNcs = false;
    bool IsDisplaySumHappen = false;
    bool IsDisplayHappenOnly = false;
    bool IsDisplayBqHappenOnly = false;
    bool IsDisplayFzhs = false;
};

// The twelve columns: code, name, then debit and credit of the year opening, the balance brought
// forward, the month, the year to date and the closing balance.
enum TrialColumn {
    tcCode,
    tcName,
    tcOpeningDebit,
    tcOpeningCredit,
    tcForwardDebit,
    tcForwardCredit,
    tcMonthDebit,
    tcMonthCredit,
    tcYearDebit,
    tcYearCredit,
    tcClosingDebit,
    tcClosingCredit
};

// The rows of the selection (total row last, filter applied). Empty code bounds are set to the
// chart's smallest and largest codes.
std::vector<QStringList> QueryTrialBalance(TrialBalanceSelection& selection);

} // namespace books
