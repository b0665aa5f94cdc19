// The rows of a multi-column book, worked out from what its window read: the opening row, the line rows
// of each month (one per voucher line of an analysis column, in voucher-number order), and after each
// month with lines its "本期合计", "本年累计" and, when asked, "余额" rows. The balance column runs in the
// order the rows stand. Amounts are whole cents.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace books {

struct BookLine {
    int month = 0;
    QDateTime date;
    QString word, number, summary;
    qint64 debit = 0, credit = 0;
};

struct AnalysisColumn {
    QString code, head;
    bool debitSide = true;
    std::optional<qint64> opening; // the sub-account's balance brought forward
    qint64 before = 0;             // its year-to-date amount of its side held before the book's start
    std::vector<BookLine> lines;   // its lines up to the last month, in reading order
};

struct MultiColumnInput {
    int firstMonth = 1, lastMonth = 1;
    QString jd;
    QString openingCaption;
    std::optional<qint64> openingBalance, openingDebit, openingCredit;
    qint64 beforeDebit = 0, beforeCredit = 0; // the account's year-to-date amounts held before the start
    std::vector<BookLine> accountLines;       // every line of the account (or item) up to the last month
    std::vector<AnalysisColumn> columns;      // debit columns first, then credit columns
    bool showBalance = true;
};

// The page columns: month, day, word, number, summary, debit, credit, direction, balance, then one
// column per analysis column in the input's order.
std::vector<QStringList> BuildMultiColumnRows(const MultiColumnInput& input);

} // namespace books
