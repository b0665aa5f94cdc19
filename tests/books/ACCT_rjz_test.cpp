// The cash and bank journal: the balance brought forward to the first day, lines day by day with
// day, month and grand totals, the amount and currency filters, and the dialog's account entries.
#include "books/standard/ACCT_rjz.h"
#include "books/standard/ACCT_rjz_xz.h"
#include "books/store/JournalData.h"
#include "BookLines.h"

#include <QCheckBox>
#include <QComboBox>
#include <gtest/gtest.h>

namespace {

// Seeds one cash account with five lines in March, reads its journal through books::ReadJournal
// and compares the table cell by cell. The table is stored by column, so rows[column][row] is one
// cell, and the columns run in parallel. Money goes in as decimal text and comes back as whole
// cents, so "50.00" is read as 5000. Most tests build a selection with range(), narrow or extend
// it, and pass it to journal(); the last one reaches the same table through the dialog and the
// window it opens. The set-up amounts feed nearly every expected figure, so changing one shifts
// several tests.
class JournalTest : public booktest::BookLinesTest {
protected:
    void SetUp() override
    {
        BookLinesTest::SetUp();
        // z2 is the balance at the end of February, from which a journal starting in March opens.
        // fdebit2 and fcredit2 are the year-to-date sums beside it: they show in the opening row
        // but stay out of the period's totals.
        addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"),
                   {}, {{QStringLiteral("kmxz"), QStringLiteral("现金科目")}, {QStringLiteral("z2"), QStringLiteral("1000.00")},
                        {QStringLiteral("fdebit2"), QStringLiteral("300.00")}, {QStringLiteral("fcredit2"), QStringLiteral("100.00")}});
        // Before the range: counts in the balance brought forward.
        line(QStringLiteral("1001"), booktest::day(3, 2), QStringLiteral("记"), 1, QStringLiteral("50.00"), {});
        line(QStringLiteral("1001"), booktest::day(3, 9), QStringLiteral("记"), 2, {}, QStringLiteral("20.00"));
        // In the range: two days, the 12th out of number order.
        line(QStringLiteral("1001"), booktest::day(3, 12), QStringLiteral("收"), 5, QStringLiteral("100.00"), {});
        // Added after number 5 although it must be listed before it, so the expected order cannot
        // come from insertion. It is also a credit, which lets the amount filter be checked on
        // both sides.
        line(QStringLiteral("1001"), booktest::day(3, 12), QStringLiteral("记"), 3, {}, QStringLiteral("30.00"));
        // The one line above 100.00, so it is the one an upper bound of 100 drops.
        line(QStringLiteral("1001"), booktest::day(3, 15), QStringLiteral("记"), 4, QStringLiteral("250.00"), {});
    }

    // Sets just the account and the two days, both inclusive; amount bounds and currency keep
    // their defaults, which filter nothing out.
    static books::JournalSelection range(const QDate& from, const QDate& to)
    {
        books::JournalSelection s;
        s.Facctid = QStringLiteral("1001");
        s.StartDate = from;
        s.EndDate = to;
        return s;
    }

    // ReadJournal also takes a name and a direction by reference; no test here looks at them, so
    // they are dropped.
    static std::vector<QStringList> journal(const books::JournalSelection& s)
    {
        QString name, direction;
        return books::ReadJournal(s, name, direction);
    }

    static QStringList summaries(const std::vector<QStringList>& rows) { return rows[books::jcSummary]; }
};

TEST_F(JournalTest, OpeningAddsTheMonthsLinesBeforeTheFirstDayAndEachDayGetsItsTotal)
{
    const auto rows = journal(range(booktest::day(3, 10), booktest::day(3, 20)));
    // The empty entries are the journal lines themselves, stored without a summary. Rows 1 and 2
    // are the 12th, row 4 is the 15th, and each day's total follows its lines.
    EXPECT_EQ(summaries(rows), (QStringList{QStringLiteral("昨日余额(未结帐)"), QString(), QString(),
                                            QStringLiteral("本日合计"), QString(), QStringLiteral("本日合计"),
                                            QStringLiteral("本期合计"), QStringLiteral("合计")}));
    // z2 + 50 − 20, with February's year to date in the amount cells.
    EXPECT_EQ(cells(rows, 0, {books::jcDebit, books::jcCredit, books::jcDirection, books::jcBalance}), QStringLiteral("30000|10000|借|103000"));
    // Number 3 before number 5 on the 12th, whatever the word.
    EXPECT_EQ(cells(rows, 1, {books::jcMonth, books::jcDay, books::jcWord, books::jcNumber, books::jcBalance}), QStringLiteral("3|12|记|3|100000"));
    EXPECT_EQ(cells(rows, 2, {books::jcWord, books::jcNumber, books::jcBalance}), QStringLiteral("收|5|110000"));
    // A total row repeats the running balance reached so far: 1030 − 30 + 100 = 1100.
    EXPECT_EQ(cells(rows, 3, {books::jcDebit, books::jcCredit, books::jcBalance}), QStringLiteral("10000|3000|110000"));
    // The month's debit is 100 + 250 = 350; the 50.00 of the 2nd lies before the range and counts
    // in the opening alone. The balance is 1030 + 350 − 30 = 1350.
    EXPECT_EQ(cells(rows, 6, {books::jcDebit, books::jcCredit, books::jcBalance}), QStringLiteral("35000|3000|135000"));
    EXPECT_EQ(cells(rows, 7, {books::jcDebit, books::jcCredit, books::jcDirection, books::jcBalance}), QStringLiteral("35000|3000|借|135000"));
}

TEST_F(JournalTest, MonthTotalsCloseEachMonthWithLinesAndTheLastOneComesFromTheEnd)
{
    line(QStringLiteral("1001"), booktest::day(5, 3), QStringLiteral("记"), 1, QStringLiteral("1.00"), {});
    const auto rows = journal(range(booktest::day(3, 10), booktest::day(6, 30)));
    const QStringList expected = {QStringLiteral("昨日余额(未结帐)"), {}, {}, QStringLiteral("本日合计"), {},
                                  QStringLiteral("本日合计"), QStringLiteral("本期合计"), {}, QStringLiteral("本日合计"),
                                  QStringLiteral("本期合计"), QStringLiteral("合计")};
    EXPECT_EQ(summaries(rows), expected);
    // April had no lines: May's month total covers it, and June's end adds nothing of its own.
    EXPECT_EQ(cells(rows, 9, {books::jcDebit, books::jcCredit}), QStringLiteral("100|0"));
    // The grand total spans both months: 350 + 1 debit, 30 credit, and 1030 + 351 − 30 = 1351.
    EXPECT_EQ(cells(rows, 10, {books::jcDebit, books::jcCredit, books::jcBalance}), QStringLiteral("35100|3000|135100"));
}

TEST_F(JournalTest, AnAmountRangeKeepsTheLinesWithinIt)
{
    struct Case {
        const char* low;
        const char* high;
        QStringList numbers;
    };
    // A bound of 0 means no limit on that side, and both bounds are inclusive: 30..100 keeps the
    // 30.00 credit and the 100.00 debit. The amount is matched whichever side it stands on.
    const Case cases[] = {
        {"100", "0", {QStringLiteral("5"), QStringLiteral("4")}},
        {"0", "100", {QStringLiteral("3"), QStringLiteral("5")}},
        {"30", "100", {QStringLiteral("3"), QStringLiteral("5")}},
        {"0", "0", {QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("4")}},
    };
    for (const Case& c : cases) {
        auto s = range(booktest::day(3, 10), booktest::day(3, 20));
        s.StartJe = QString::fromLatin1(c.low);
        s.EndJe = QString::fromLatin1(c.high);
        const auto rows = journal(s);
        QStringList numbers;
        // Opening and total rows have no number, so skipping empty cells leaves the journal lines
        // in listed order.
        for (const QString& n : rows[books::jcNumber])
            if (!n.isEmpty())
                numbers << n;
        EXPECT_EQ(numbers, c.numbers) << c.low << ".." << c.high;
    }
}

TEST_F(JournalTest, TheStandardCurrencyListsOnlyItsLinesAndAnEmptyRangeOnlyTheOpening)
{
    line(QStringLiteral("1001"), booktest::day(3, 15), QStringLiteral("记"), 9, QStringLiteral("7.00"), {},
         {{QStringLiteral("fcyid"), QStringLiteral("USD")}});
    auto s = range(booktest::day(3, 15), booktest::day(3, 15));
    // Without a currency chosen, the USD line is listed along with the others.
    EXPECT_EQ(journal(s)[books::jcNumber].count(QStringLiteral("9")), 1);
    // The standard currency's name is read from the database, so the test does not depend on its
    // wording.
    s.MoneyKind = text(QStringLiteral("SELECT biming FROM qpls"));
    EXPECT_EQ(journal(s)[books::jcNumber].count(QStringLiteral("9")), 0);

    // The first day lies after the last, which yields the opening row alone rather than an error
    // or an empty table.
    EXPECT_EQ(journal(range(booktest::day(3, 20), booktest::day(3, 10)))[books::jcSummary].size(), 1);
    // A valid range without lines gets no day, month or grand total either.
    EXPECT_EQ(journal(range(booktest::day(3, 16), booktest::day(3, 31)))[books::jcSummary].size(), 1);
}

TEST_F(JournalTest, JanuaryOpensFromTheYearOpeningWithoutTheUnclosedMark)
{
    // z13 holds the year's opening balance, used for January because there is no earlier month to
    // take a balance from. 10.00 comes back as 1000.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET z13 = '10.00' WHERE Facctid = '1001'"));
    const auto rows = journal(range(booktest::day(1, 1), booktest::day(1, 31)));
    EXPECT_EQ(cells(rows, 0, {books::jcSummary, books::jcBalance}), QStringLiteral("昨日余额|1000"));
}

TEST_F(JournalTest, TheDialogJournalsTheChosenItemSubAccountOnly)
{
    addAccount(QStringLiteral("1002"), QStringLiteral("银行存款"), {}, {{QStringLiteral("kmxz"), QStringLiteral("银行存款")}});
    addSubAccount(QStringLiteral("1002"), QStringLiteral("银行存款"), QStringLiteral("01"), QStringLiteral("甲"),
                  QStringLiteral("客户"), {{QStringLiteral("kmxz"), QStringLiteral("银行存款")}});
    addSubAccount(QStringLiteral("1002"), QStringLiteral("银行存款"), QStringLiteral("02"), QStringLiteral("乙"),
                  QStringLiteral("客户"), {{QStringLiteral("kmxz"), QStringLiteral("银行存款")}});
    line(QStringLiteral("1002-01"), booktest::day(3, 12), QStringLiteral("记"), 7, QStringLiteral("1.00"), {});
    line(QStringLiteral("1002-02"), booktest::day(3, 12), QStringLiteral("记"), 8, QStringLiteral("2.00"), {});

    ACCT_rjz_xz dialog;
    EXPECT_EQ(dialog.cboAcctCode->count(), 2) << "item sub-accounts only with 包括辅助核算";
    dialog.chkIncludeFzhs->click();
    // Stops here on a wrong count, since index 2 is used below. The four entries are 1001, 1002
    // and the two sub-accounts.
    ASSERT_EQ(dialog.cboAcctCode->count(), 4);
    EXPECT_EQ(dialog.cboAcctCode->itemText(2), QStringLiteral("1002-01--银行存款-甲"));
    dialog.cboAcctCode->setCurrentIndex(2);
    dialog.cmdOK_Click();
    ACCT_rjz* window = ACCT_rjz::Loaded();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Facctid, QStringLiteral("1002-01"));
    // The test never touches the dates, so the whole of March is the dialog's own default.
    EXPECT_EQ(window->StartDate, booktest::day(3, 1));
    EXPECT_EQ(window->EndDate, booktest::day(3, 31));
    // Numbers 7 and 8 share a day and a parent account and differ in sub-account, so finding 7
    // without 8 shows that the full code selects the lines.
    EXPECT_EQ(window->RowTable()[books::jcNumber].count(QStringLiteral("7")), 1);
    EXPECT_EQ(window->RowTable()[books::jcNumber].count(QStringLiteral("8")), 0);
    // cmdOK_Click leaves the window open and no local object here owns it, so it is closed
    // explicitly.
    window->close();
}

} // namespace
