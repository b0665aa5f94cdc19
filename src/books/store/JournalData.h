// The cash and bank journal's reading of the book: the balance brought forward to the first day,
// then calendar day by calendar day the account's lines with a running balance and a day total,
// a total after each month block and a grand total. Amounts are whole cents in text cells.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace books {

struct JournalSelection {
    QString Facctid;
    QString MoneyKind = QStringLiteral("(所有币别)");
    QDate StartDate;
    QDate EndDate;
    QString StartJe;
    QString EndJe;
};

// The eleven columns of the journal's page.
enum JournalColumn {
    jcMonth,
    jcDay,
    jcWord,
    jcNumber,
    jcSummary,
    jcSettle,
    jcCheque,
    jcDebit,
    jcCredit,
    jcDirection,
    jcBalance
};

// The journal's rows, opening row first; fullName and direction are the account's.
std::vector<QStringList> ReadJournal(const JournalSelection& selection, QString& fullName, QString& direction);

} // namespace books
