// A small chart and voucher lines for the book-window tests: a book whose year starts in January,
// its voucher table emptied, and a line writer that states only what a case needs.
#pragma once

#include "core/mdlDAO.h"
#include "support/ChartBook.h"

#include <QDateTime>
#include <QStringList>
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

} // namespace booktest
