// The voucher summary: the checks of fascicule numbers, the stored division and the account totals.
#include "vouchers/store/VoucherSummary.h"

#include "core/LoadedRecord.h"
#include "core/mdlDAO.h"
#include "support/ArgMarkers.h"
#include "support/ChartBook.h"
#include "support/ScriptedDialogs.h"
#include "vouchers/manage/VCH_hz.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace {

using namespace VoucherSummary;

// Exercises the voucher summary's rules mostly as plain functions on the stored tables; the last
// test runs them through the window. pzfc is emptied for each test, so a division found there was
// put there by that test. Saving follows one order throughout: take the digest of what is stored,
// then pass it along with the new division.
class VoucherSummaryTest : public charttest::ChartBookTest {
protected:
    void SetUp() override
    {
        ChartBookTest::SetUp();
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [pzfc]"));
    }
    // March and the word 记, the month and word under which the tests' vouchers are added by
    // default.
    static const Choice& march()
    {
        static const Choice c{QStringLiteral("3"), QStringLiteral("记")};
        return c;
    }
};

TEST_F(VoucherSummaryTest, NumberChecksGiveTheFirstFailingMessage)
{
    // The gaps between 9 and 12 and between 20 and 25 leave room to try numbers next to each
    // limit, and the open third fascicule has no end of its own to compare with.
    const std::vector<Fascicule> f = {{QStringLiteral("1"), QStringLiteral("9")}, {QStringLiteral("12"), QStringLiteral("20")},
                                      {QStringLiteral("25"), QString()}};
    // Each limit is tried at its edge: a start of 9 equals the previous end and fails, while 10
    // passes; an end of 25 equals the next start and fails. An end of 31 breaks two rules, being
    // above the maximum 30 and above the next start 12, and the maximum is reported. An empty end
    // is allowed.
    const struct { bool start; size_t i; const char *typed, *message; } cases[] = {
        {true, 0, "2", "第一册的起始凭证号应该为‘1’！"},
        {true, 0, "1", ""},
        {true, 1, "21", "起始凭证号不能大于终止凭证号！"},
        {true, 2, "31", "起始凭证号不能大于最大凭证号！"},
        {true, 1, "9", "起始凭证号应大于上一分册的终止凭证号！"},
        {true, 1, "10", ""},
        {false, 0, "31", "终止凭证号不能大于最大凭证号！"},
        {false, 1, "11", "终止凭证号不能小于起始凭证号！"},
        {false, 1, "25", "终止凭证号必须小于下一分册的起始凭证号！"},
        {false, 0, "10", ""}, // compared by value: 10 after 9
        {false, 1, "", ""},
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        // The checks return the message and leave showing it to the caller; an empty string means
        // accepted. Only the start check needs the lowest number, for the rule on the first
        // fascicule.
        const QString got = c.start ? CheckStart(f, c.i, typed, QStringLiteral("1"), QStringLiteral("30"))
                                    : CheckEnd(f, c.i, typed, QStringLiteral("30"));
        EXPECT_EQ(got, QString::fromUtf8(c.message)) << c.start << ' ' << c.i << ' ' << c.typed;
    }
}

TEST_F(VoucherSummaryTest, TotalsGroupByFirstLevelCodeAndEndWithTheGrandTotal)
{
    addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"));
    addVoucherLine(QStringLiteral("1001"), 1);
    addVoucherLine(QStringLiteral("100101"), 2, {{QStringLiteral("fdebit"), QStringLiteral("0.50")}});
    addVoucherLine(QStringLiteral("9999"), 2, {{QStringLiteral("fdebit"), QString()}, {QStringLiteral("fcredit"), QStringLiteral("100.50")}});
    addVoucherLine(QStringLiteral("1001"), 3, {{QStringLiteral("fdebit"), QStringLiteral("7")}}); // outside the range
    addVoucherLine(QStringLiteral("1001"), 2, {{QStringLiteral("fgroup"), QStringLiteral("收")}});  // another word
    // The 4 is the length of the first-level code, so 100101 is added to 1001: 100.00 by default
    // and 0.50 make 10050 cents.
    const auto rows = Totals(march(), QStringLiteral("1"), QStringLiteral("2"), 4);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].label, QStringLiteral("(1001)库存现金"));
    EXPECT_EQ(rows[0].debit.cents(), 10050);
    EXPECT_EQ(rows[1].label, QString()); // no account of that code in the chart
    EXPECT_EQ(rows[1].credit.cents(), 10050);
    EXPECT_EQ(rows[2].label, QStringLiteral("总计"));
    EXPECT_EQ(rows[2].debit.cents(), 10050);
    EXPECT_EQ(rows[2].credit.cents(), 10050);
    // An empty word takes in all words, so the default 100.00 of the 收 line joins the 10050 cents
    // and gives 20050.
    const auto all = Totals(Choice{QStringLiteral("3"), QString()}, QStringLiteral("1"), QStringLiteral("2"), 4);
    EXPECT_EQ(all.back().debit.cents(), 20050);
    // Without vouchers in the range there is no grand total row either, so callers must not take a
    // last row for granted.
    EXPECT_TRUE(Totals(march(), QStringLiteral("5"), QStringLiteral("8"), 4).empty());
}

TEST_F(VoucherSummaryTest, DivisionIsStoredUpToTheFirstIncompleteFascicule)
{
    for (int n : {1, 2, 9, 10})
        addVoucherLine(QStringLiteral("1001"), n);
    // With nothing stored, one unsaved fascicule covers all numbers. Its end is 10, though 9 would
    // be the larger as text.
    auto division = LoadDivision(march());
    ASSERT_EQ(division.size(), 1u);
    EXPECT_EQ(division[0].start, QStringLiteral("1"));
    EXPECT_EQ(division[0].end, QStringLiteral("10"));
    EXPECT_FALSE(division[0].saved);
    // The third fascicule is complete but follows one without an end, so storing stops before it
    // and its saved flag stays false.
    division = {{QStringLiteral("1"), QStringLiteral("2")}, {QStringLiteral("9"), QString()}, {QStringLiteral("10"), QStringLiteral("10")}};
    QByteArray loaded = DivisionDigest(march());
    EXPECT_EQ(SaveDivision(march(), loaded, division), QString());
    EXPECT_TRUE(division[0].saved);
    EXPECT_FALSE(division[2].saved);
    // A division over all words is kept apart from the word's own.
    std::vector<Fascicule> whole = {{QStringLiteral("1"), QStringLiteral("10")}};
    // The digest belongs to one choice of month and word, so the division over all words needs its
    // own.
    QByteArray wholeLoaded = DivisionDigest(Choice{QStringLiteral("3"), QString()});
    SaveDivision(Choice{QStringLiteral("3"), QString()}, wholeLoaded, whole);
    // The empty word is stored as Null; Nz() makes that visible, and the Null row sorts ahead of
    // 记.
    EXPECT_EQ(column(QStringLiteral("SELECT [Pzcs] & ':' & Nz([Pzlb],'<null>') & ':' & [Pzqsh] & '-' & [Pzzzh] FROM [pzfc] ORDER BY [Pzlb]")),
              (QStringList{QStringLiteral("1:<null>:1-10"), QStringLiteral("1:记:1-2")}));
    EXPECT_EQ(LoadDivision(march()).size(), 1u);
}

// Two windows load March's division; A saves another or cancels it, then B saves or cancels what it
// loaded: B is refused and A's division stays.
TEST_F(VoucherSummaryTest, ADivisionAnotherWindowChangedSinceItWasLoadedIsNotWrittenOver)
{
    const auto stored = [] { return column(QStringLiteral("SELECT [Pzqsh] & '-' & [Pzzzh] FROM [pzfc] ORDER BY Val([Pzcs])")); };
    const struct {
        const char* what;
        bool aCancels;
        QStringList afterA;
    } cases[] = {{"saved again", false, {"1-5", "6-10"}}, {"cancelled", true, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases share one database, so the second must not find what the first left behind.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [pzfc]"));
        std::vector<Fascicule> first = {{QStringLiteral("1"), QStringLiteral("10")}};
        QByteArray loaded = DivisionDigest(march());
        ASSERT_EQ(SaveDivision(march(), loaded, first), QString());
        // Both windows start from the same digest. Saving or cancelling takes it by reference, so
        // after A's change a stands for the new state while b still describes the old one.
        QByteArray a = DivisionDigest(march());
        QByteArray b = a;
        std::vector<Fascicule> aDivision = {{QStringLiteral("1"), QStringLiteral("5")}, {QStringLiteral("6"), QStringLiteral("10")}};
        ASSERT_EQ(c.aCancels ? CancelDivision(march(), a) : SaveDivision(march(), a, aDivision), QString());
        ASSERT_EQ(stored(), c.afterA);
        std::vector<Fascicule> bDivision = {{QStringLiteral("1"), QStringLiteral("3")}, {QStringLiteral("4"), QStringLiteral("10")}};
        // The digest held by B no longer matches what is stored, so nothing is written and the
        // fascicules are not marked saved. The refusal leaves b out of date, and so the cancel
        // that follows is refused too.
        EXPECT_EQ(SaveDivision(march(), b, bDivision), loadedrecord::kChangedRecordMessage);
        EXPECT_FALSE(bDivision[0].saved);
        EXPECT_EQ(CancelDivision(march(), b), loadedrecord::kChangedRecordMessage);
        EXPECT_EQ(stored(), c.afterA);
        // A, which saw its own change, saves again.
        EXPECT_EQ(SaveDivision(march(), a, bDivision), QString());
        EXPECT_EQ(stored(), (QStringList{"1-3", "4-10"}));
    }
}

TEST_F(VoucherSummaryTest, ADivisionOfAWordHoldingArgumentMarkersIsStoredUnderThatWord)
{
    // A marker such as %1 inside a word would be replaced if the word went into an SQL text that
    // is then filled with QString::arg(), and the rows would land under another word.
    for (const QString& word : testsupport::argMarkerNames()) {
        const Choice choice{QStringLiteral("3"), word};
        std::vector<Fascicule> division = {{QStringLiteral("1"), QStringLiteral("2")}, {QStringLiteral("3"), QStringLiteral("4")}};
        QByteArray loaded = DivisionDigest(choice);
        ASSERT_EQ(SaveDivision(choice, loaded, division), QString()) << word.toStdString();
        // The condition is joined with + and quoted, so the markers in the word reach the query
        // unchanged.
        EXPECT_EQ(column(QStringLiteral("SELECT [Pzcs] & ':' & [Pzqsh] & '-' & [Pzzzh] FROM [pzfc] WHERE [Pzlb]=") + mdlDAO::QuoteSql(word) +
                         QStringLiteral(" ORDER BY [Pzcs]")),
                  (QStringList{QStringLiteral("1:1-2"), QStringLiteral("2:3-4")}))
            << word.toStdString();
        EXPECT_EQ(LoadDivision(choice).size(), 2u) << word.toStdString();
    }
}

TEST_F(VoucherSummaryTest, WindowRefusesAWrongFirstStartAndAsksBeforeChangingAStoredFascicule)
{
    // Two vouchers with 2 attachments each give the 4 expected below; the highest number, 5,
    // becomes the end of the default fascicule.
    for (int n : {1, 5})
        addVoucherLine(QStringLiteral("1001"), n, {{QStringLiteral("fcash"), QStringLiteral("1")}, {QStringLiteral("fattchment"), QStringLiteral("2")}});
    VCH_hz form;
    // The window is not shown here; its data is loaded directly and its checks are called as
    // methods.
    form.InitiationData();
    EXPECT_EQ(form.cboGroup->currentText(), QStringLiteral("记"));
    EXPECT_EQ(form.RowEndFnum, QStringLiteral("5"));
    EXPECT_EQ(form.AttachmentCount, 4);
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectMsgBox(QStringLiteral("第一册的起始凭证号应该为‘1’！"), dialogs::vbOK);
    EXPECT_FALSE(form.LostCredenceStartNumFocus(QStringLiteral("2")));
    // Stores the default fascicule 1-5, because the question about cancelling concerns a fascicule
    // that is already stored.
    form.WhenPressSaveKey();
    ASSERT_TRUE(form.Fascicules()[0].saved);
    dialogs.expectMsgBox(QStringLiteral("是否取消凭证分册？"), dialogs::vbYes);
    // Yes removes the stored division and clears the saved flag, yet the result is still false:
    // the answer cancels the division and does not accept the typed 3.
    EXPECT_FALSE(form.LostCredenceStartNumFocus(QStringLiteral("3")));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [pzfc]")), QStringLiteral("0"));
    EXPECT_FALSE(form.Fascicules()[0].saved);
}

} // namespace
