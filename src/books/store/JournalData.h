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

// The amount range of a journal's lines, from the typed bounds in yuan read exactly: a line's debit
// plus credit (cents) is at least the lower and at most the upper bound; a bound of 0 is none.
struct AmountRange {
    qint64 low = 0, high = 0;
    static AmountRange Typed(const QString& low, const QString& high);
    bool Holds(qint64 debit, qint64 credit) const;
};

// The journal's rows, opening row first; fullName and direction are the account's.
std::vector<QStringList> ReadJournal(const JournalSelection& selection, QString& fullName, QString& direction);

} // namespace books
