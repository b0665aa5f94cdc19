/*
 * Works out the book's page in memory, row by row, and turns it into columns at the end. For each
 * month it gathers the lines of the analysis columns, sorts them and only then runs the balance,
 * which depends on their order; the closing rows follow. The account's balance and one running
 * amount per column carry over from month to month, while year-to-date sums are worked out afresh
 * from the lines. A month without column lines adds no rows.
 */
#include "books/store/MultiColumnRows.h"

#include "platform/vb/vb.h"

#include <algorithm>

namespace books {

namespace {

enum RowColumn { RowMonth, RowDay, RowWord, RowNumber, RowSummary, RowDebit, RowCredit, RowDirection, RowBalance, RowFirstAnalysis };

// Keeps the amounts beside the texts, as the balance can be run only after sorting.
struct PendingRow {
    QStringList cells;
    double numberValue = 0;
    qint64 debit = 0, credit = 0;
};

QString optionalCentsText(std::optional<qint64> v) { return v ? QString::number(*v) : QString(); }

} // namespace

std::vector<QStringList> BuildMultiColumnRows(const MultiColumnInput& in)
{
    const int width = RowFirstAnalysis + static_cast<int>(in.columns.size());
    const bool sided = in.jd == QStringLiteral("借") || in.jd == QStringLiteral("贷");
    // With 贷, an opening of 5000, a debit of 1000 and a credit of 3000 give 5000 - (1000 - 3000) =
    // 7000. With neither side the balance is still summed, but its cells in the line rows stay
    // blank.
    const int sign = in.jd == QStringLiteral("贷") ? -1 : 1;
    std::vector<QStringList> rows;

    QStringList opening(width);
    opening[RowSummary] = in.openingCaption;
    opening[RowDebit] = optionalCentsText(in.openingDebit);
    opening[RowCredit] = optionalCentsText(in.openingCredit);
    opening[RowDirection] = in.jd;
    opening[RowBalance] = optionalCentsText(in.openingBalance);
    std::vector<qint64> running(in.columns.size(), 0);
    for (size_t i = 0; i < in.columns.size(); ++i) {
        opening[RowFirstAnalysis + i] = optionalCentsText(in.columns[i].opening);
        running[i] = in.columns[i].opening.value_or(0);
    }
    rows.push_back(opening);
    qint64 balance = in.openingBalance.value_or(0);

    for (int m = in.firstMonth; m <= in.lastMonth; ++m) {
        std::vector<PendingRow> lines;
        for (size_t i = 0; i < in.columns.size(); ++i) {
            const AnalysisColumn& column = in.columns[i];
            for (const BookLine& line : column.lines) {
                // Blocks go by the line's month field, not by its date; the two may differ.
                if (line.month != m)
                    continue;
                PendingRow row{QStringList(width), vb::Val(line.number), line.debit, line.credit};
                if (line.date.isValid()) {
                    row.cells[RowMonth] = QString::number(line.date.date().month());
                    row.cells[RowDay] = QString::number(line.date.date().day());
                }
                row.cells[RowWord] = line.word;
                row.cells[RowNumber] = line.number;
                row.cells[RowSummary] = line.summary;
                row.cells[RowDebit] = QString::number(line.debit);
                row.cells[RowCredit] = QString::number(line.credit);
                row.cells[RowDirection] = in.jd;
                // Only the column's own side is taken; an amount on the other side doesn't show
                // here but still moves the account's balance.
                const qint64 amount = column.debitSide ? line.debit : line.credit;
                row.cells[RowFirstAnalysis + i] = QString::number(amount);
                running[i] += amount;
                lines.push_back(std::move(row));
            }
        }
        if (lines.empty())
            continue;
        // Voucher-number order within the month; lines of one number keep their reading order.
        std::stable_sort(lines.begin(), lines.end(), [](const PendingRow& a, const PendingRow& b) { return a.numberValue < b.numberValue; });
        qint64 monthDebit = 0, monthCredit = 0;
        for (PendingRow& row : lines) {
            balance += sign * (row.debit - row.credit);
            row.cells[RowBalance] = sided ? QString::number(balance) : QString();
            monthDebit += row.debit;
            monthCredit += row.credit;
            rows.push_back(row.cells);
        }
        // Taken from the last sorted row, so the closing rows repeat the month's end balance, or
        // its blank.
        const QString closing = rows.back()[RowBalance];

        QStringList total(width), toDate(width);
        total[RowSummary] = QStringLiteral("本期合计");
        total[RowDebit] = QString::number(monthDebit);
        total[RowCredit] = QString::number(monthCredit);
        // Also counts account lines from before firstMonth and those in no analysis column, so it
        // can differ from the month totals added up.
        qint64 ytdDebit = in.beforeDebit, ytdCredit = in.beforeCredit;
        for (const BookLine& line : in.accountLines)
            if (line.month <= m) {
                ytdDebit += line.debit;
                ytdCredit += line.credit;
            }
        toDate[RowSummary] = QStringLiteral("本年累计");
        toDate[RowDebit] = QString::number(ytdDebit);
        toDate[RowCredit] = QString::number(ytdCredit);
        for (size_t i = 0; i < in.columns.size(); ++i) {
            const AnalysisColumn& column = in.columns[i];
            // Stays empty without a line in the month, giving a blank cell; lines that cancel out
            // give 0. With 200 held before, 100 in month 1 and 50 in month 2, month 2 shows 50 and
            // a year to date of 350.
            std::optional<qint64> month;
            qint64 ytd = column.before;
            for (const BookLine& line : column.lines) {
                const qint64 amount = column.debitSide ? line.debit : line.credit;
                if (line.month == m)
                    month = month.value_or(0) + amount;
                if (line.month <= m)
                    ytd += amount;
            }
            total[RowFirstAnalysis + i] = optionalCentsText(month);
            toDate[RowFirstAnalysis + i] = QString::number(ytd);
        }
        QList<QStringList*> closingRows{&total, &toDate};
        QStringList rest(width);
        if (in.showBalance) {
            rest[RowSummary] = QStringLiteral("余额");
            // running already includes this month, as it was advanced while the lines were
            // gathered.
            for (size_t i = 0; i < in.columns.size(); ++i)
                rest[RowFirstAnalysis + i] = QString::number(running[i]);
            closingRows << &rest;
        }
        for (QStringList* row : closingRows) {
            (*row)[RowDirection] = in.jd;
            (*row)[RowBalance] = closing;
            rows.push_back(*row);
        }
    }

    // In the result the outer index is the page column, so each row must have the full width by
    // now.
    std::vector<QStringList> columns(width);
    for (const QStringList& row : rows)
        for (int c = 0; c < width; ++c)
            columns[c] << row[c];
    return columns;
}

} // namespace books
