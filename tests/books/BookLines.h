// A small chart and voucher lines for the book-window tests: a book whose year starts in January,
// its voucher table emptied, and a line writer that states only what a case needs.
#pragma once

#include "core/PreparedInsert.h"
#include "core/mdlDAO.h"
#include "support/ChartBook.h"

#include <QDateTime>
#include <QStringList>
#include <functional>
#include <vector>

namespace booktest {

class BookLinesTest : public charttest::ChartBookTest {
protected:
    void SetUp() override
    {
        ChartBookTest::SetUp();
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk"));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET ztBeginMonth = 1"));
    }

    // One line in month = the date's month; debit and credit as stored texts (empty: Null).
    static void line(const QString& account, const QDate& day, const QString& word, int number, const QString& debit,
                     const QString& credit, const QVariantMap& extra = {})
    {
        QVariantMap row{{QStringLiteral("ue"), QString::number(day.month())},
                        {QStringLiteral("fgroup"), word},
                        {QStringLiteral("fdate"), QDateTime(day, QTime(0, 0))},
                        {QStringLiteral("fcyid"), QStringLiteral("RMB")},
                        {QStringLiteral("facctid"), account.section(u'-', 0, 0)},
                        {QStringLiteral("fdebit"), debit.isEmpty() ? QVariant() : QVariant(debit)},
                        {QStringLiteral("fcredit"), credit.isEmpty() ? QVariant() : QVariant(credit)}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            row.insert(it.key(), it.value());
        addVoucherLine(account, number, row);
    }

    // Row r of a row table as the listed columns joined by "|".
    static QString cells(const std::vector<QStringList>& table, int r, std::initializer_list<int> columns)
    {
        QStringList out;
        for (int c : columns)
            out << table[c].value(r);
        return out.join(u'|');
    }
    static QStringList columnOf(const std::vector<QStringList>& table, int c) { return table[c]; }
};

inline QDate day(int month, int d) { return QDate(2024, month, d); }

// count lines of the account on the 5th of the month, the i-th with the texts the functions give
// (an empty text: Null), sent as one batch of a prepared insert: a book of 10^5 lines in a second.
inline void manyLines(const QString& account, int month, int count, const std::function<QString(int)>& debit,
                      const std::function<QString(int)>& credit, const QVariantMap& extra = {})
{
    QStringList columns{QStringLiteral("ue"),    QStringLiteral("fperiod"),  QStringLiteral("fgroup"),
                        QStringLiteral("fnum"),  QStringLiteral("fdate"),    QStringLiteral("fcyid"),
                        QStringLiteral("facctid"), QStringLiteral("facctid1"), QStringLiteral("fdebit"),
                        QStringLiteral("fcredit")};
    columns << extra.keys();
    const auto orNull = [](const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); };
    mdlDAO::runInTransaction([&] {
        mdlDAO::PreparedInsert insert(QStringLiteral("xpzk"), columns);
        insert.holdRows();
        for (int i = 0; i < count; ++i) {
            std::vector<QVariant> row{QString::number(month),
                                      QStringLiteral("2024%1").arg(month, 2, 10, QLatin1Char('0')),
                                      QStringLiteral("记"),
                                      QString::number(i + 1),
                                      QStringLiteral("2024-%1-05 00:00:00").arg(month, 2, 10, QLatin1Char('0')),
                                      QStringLiteral("RMB"),
                                      account.section(u'-', 0, 0),
                                      account,
                                      orNull(debit ? debit(i) : QString()),
                                      orNull(credit ? credit(i) : QString())};
            for (const QVariant& v : extra)
                row.push_back(v);
            insert.insert(std::move(row));
        }
        insert.flush();
    });
}

} // namespace booktest
