// Month-end closing: the refusals that write nothing, the carry of a month without posting, December,
// a cancel during the asset roll or just before the commit, the asset roll's year-of-use base, and a killed closing.
#include "support/ScriptedDialogs.h"
#include "support/VoucherBook.h"
#include "OneVoucherWord.h"

#include "support/Keys.h"
#include "support/OtherProgram.h"
#include "support/TestEngine.h"

#include "core/FormRegistry.h"
#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "periodend/store/AssetRoll.h"
#include "periodend/store/MonthClosing.h"
#include "periodend/SETTLE_qmjz.h"
#include "periodend/SETTLE_qmjz_Show.h"
#include "platform/jet/DatabaseFile.h"

#include <QLabel>
#include <QPushButton>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

using charttest::kAdmin;
using vouchertest::VoucherBookTest;

namespace {

// Tests that expect nothing to be written compare dumps of just these tables, so a change in
// another table would pass unnoticed. gdzc6 and the month-6 rows of jxckcgcb are what a May
// closing fills, which is why the list suits the May tests.
const QStringList kClosingTables = {QStringLiteral("qpls"), QStringLiteral("jzmessage1"), QStringLiteral("qpyeyjlj"),
                                    QStringLiteral("gdzc6"), QStringLiteral("jxckcgcb")};

class MonthClosingTest : public VoucherBookTest {
protected:
    // The base fixture runs first because the statements below already need its book. Tests that
    // set no month of their own rely on the state it leaves, where May is the month to close and
    // April counts as closed.
    void SetUp() override
    {
        VoucherBookTest::SetUp();
        periodendtest::useOneVoucherWord();
        // A book without current-account management, so that December asks nothing of bad debts.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET sfqywlgl = False"));
        // Starting from an empty record table lets the tests compare the whole jzyf column with a
        // single expected entry and address records by fixed row numbers.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM jzmessage1"));
        addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"));
    }

    // The checks and the run as the window does them; false when a check stopped it.
    static bool close(const MonthClosing::Progress& progress = {})
    {
        // The second argument of RunChecks answers the list of expired assets: false goes on, true
        // stops the closing. A refusal, a cancel and a failed check all come back as plain false,
        // so tests that must tell them apart use MonthClosing directly.
        MonthClosing closing;
        if (!closing.RunChecks(closing.ListUncheckedVouchers(), [](const QStringList&) { return false; }))
            return false;
        return closing.Run(progress) == MonthClosing::Outcome::Closed;
    }

    testsupport::ScriptedDialogs boxes;
};

// arrange is stored as a function because the cases are built before any fixture has run; it may
// touch the book only when the test body calls it. message is a pattern with ^ and $ where it is
// given to expectMsgBox, but plain text in the test that compares it with RefusalText().
struct RefusalCase {
    const char* name;
    std::function<void()> arrange;
    const char* message;
};

class ClosingRefusal : public MonthClosingTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ClosingRefusal, ShowsTheFirstFailedCheckAndWritesNothing)
{
    GetParam().arrange();
    // The dump comes after arrange, so the rows a case adds belong to the baseline and only writes
    // by the closing can make the two dumps differ.
    const QStringList before = dump(kClosingTables);
    boxes.expectMsgBox(QString::fromUtf8(GetParam().message), dialogs::vbOK);
    EXPECT_FALSE(close());
    EXPECT_EQ(dump(kClosingTables), before);
    // Exactly one box means that the first failed check ends the sequence. Two of the cases break
    // a later rule as well, so a check that ran on would show up here as a second message.
    EXPECT_EQ(boxes.recorded().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    InOrder, ClosingRefusal,
    ::testing::Values(
        // a closed month is refused before the open previous month is looked at
        RefusalCase{"closed", [] { VoucherBookTest::setSettings({{QStringLiteral("sfjz5"), true}, {QStringLiteral("sfjz4"), false}}); },
                    "^本月已经结账！$"},
        RefusalCase{"previousOpen",
                    [] {
                        // April is open and there is also a voucher without a checker. The
                        // expected message is the one about the previous month, which fixes that
                        // check ahead of the voucher check.
                        VoucherBookTest::setSettings({{QStringLiteral("sfjz4"), false}});
                        VoucherBookTest::addLine(1, QStringLiteral("1001"), QStringLiteral("1.00"), {}, {{QStringLiteral("fchecker"), QVariant()}});
                    },
                    "^请先对上月数据进行结账，然后再对本月结账！$"},
        RefusalCase{"unaudited",
                    [] {
                        // A null fchecker makes the voucher unaudited. The stock document added
                        // beside it is also unposted, yet the message must be the one about
                        // vouchers.
                        VoucherBookTest::addLine(1, QStringLiteral("1001"), QStringLiteral("1.00"), {}, {{QStringLiteral("fchecker"), QVariant()}});
                        testsupport::InsertRow(QStringLiteral("jxcgczb"), {{QStringLiteral("djlx"), QStringLiteral("J01")},
                                                                           {QStringLiteral("dh"), QStringLiteral("1")},
                                                                           {QStringLiteral("fsrq"), QStringLiteral("2024-05-03")},
                                                                           {QStringLiteral("gzbj"), false}});
                    },
                    "^当月还有凭证未过账、审核，不能结账！$"},
        RefusalCase{"inventory",
                    [] {
                        // There is no voucher here, so the voucher check passes and the unposted
                        // document of May 2024 alone has to stop the closing.
                        testsupport::InsertRow(QStringLiteral("jxcgczb"), {{QStringLiteral("djlx"), QStringLiteral("J12")},
                                                                           {QStringLiteral("dh"), QStringLiteral("1")},
                                                                           {QStringLiteral("fsrq"), QStringLiteral("2024-05-03")},
                                                                           {QStringLiteral("gzbj"), false}});
                    },
                    "^当月还有进销存单据未执行【进销存过账】，请先到进销存的【过账】模块中\n执行【进销存过账】，才能进行结账！$"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MonthClosingTest, TheWindowOpensWithTheFocusOnTheRunButton)
{
    const std::unique_ptr<QDialog> window = FormRegistry::Create(QStringLiteral("SETTLE_qmjz"));
    ASSERT_NE(window, nullptr);
    // The window has to be shown and active before its focus widget is read, since the initial
    // focus is settled on showing.
    testsupport::showActive(window.get());
    ASSERT_NE(window->focusWidget(), nullptr);
    EXPECT_EQ(window->focusWidget()->objectName(), QStringLiteral("cmdOk"));
}

TEST_F(MonthClosingTest, UncheckedVouchersAreListedWithTheirState)
{
    // With no extra fields addLine gives a voucher that has a checker but is not posted, hence
    // "未过账" for number 5. Number 6 lacks both, number 7 is posted without a checker, and number 8
    // has both and must be missing from the list.
    addLine(5, QStringLiteral("1001"), QStringLiteral("1.00"), {});
    addLine(6, QStringLiteral("1001"), QStringLiteral("1.00"), {}, {{QStringLiteral("fchecker"), QVariant()}});
    addLine(7, QStringLiteral("1001"), QStringLiteral("1.00"), {}, {{QStringLiteral("fchecker"), QVariant()}, {QStringLiteral("fposted"), true}});
    addLine(8, QStringLiteral("1001"), QStringLiteral("1.00"), {}, {{QStringLiteral("fposted"), true}});
    QStringList listed = MonthClosing().ListUncheckedVouchers();
    // Sorting makes the comparison independent of the order in which the vouchers are read; the
    // texts differ first in the voucher number.
    listed.sort();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("记帐凭证第5号未过账"), QStringLiteral("记帐凭证第6号未过账审核"),
                                   QStringLiteral("记帐凭证第7号未审核")}));
}

TEST_F(MonthClosingTest, ClosingRecordsFillTheTableAndACellIsFoundByItsPoint)
{
    testsupport::InsertRow(QStringLiteral("jzmessage1"), {{QStringLiteral("jzyf"), QStringLiteral("3")},
                                                          {QStringLiteral("jztime"), QStringLiteral("2024-04-01 09:00:00")},
                                                          {QStringLiteral("jzman"), kAdmin}});
    // A record with a null month must still load. Its cell then reads " 月份", with a blank where
    // the number would be.
    testsupport::InsertRow(QStringLiteral("jzmessage1"), {{QStringLiteral("jzyf"), QVariant()}});
    ClosingRecordsTable table;
    table.Load();
    // cellText takes the column first and then the row, both counted from 1. Row 1 holds the
    // headings, so the first record is in row 2 and row 13 is the place of a twelfth record, empty
    // here.
    EXPECT_EQ(table.cellText(1, 1), QStringLiteral("月 份"));
    EXPECT_EQ(table.cellText(1, 2), QStringLiteral("3月份"));
    EXPECT_EQ(table.cellText(3, 2), kAdmin);
    EXPECT_EQ(table.cellText(1, 3), QStringLiteral(" 月份"));
    EXPECT_EQ(table.cellText(2, 13), QString());
    // The point returned is (column, row). The heights fit rows of 273 units starting at 665: 700
    // lies in row 1, and 665 + 273 * 12 + 10 = 3951 lies 10 units into row 13. An x of 100 is left
    // of the first column and gives no cell.
    EXPECT_EQ(ClosingRecordsTable::cellAt({1400, 700}), QPoint(2, 1));
    EXPECT_EQ(ClosingRecordsTable::cellAt({5000, 665 + 273 * 12 + 10}), QPoint(3, 13));
    EXPECT_EQ(ClosingRecordsTable::cellAt({100, 700}), std::nullopt);
}

TEST_F(MonthClosingTest, UnpostedMonthTakesThePreviousClosingAndCarriesTheYearToDate)
{
    // The book's first month: no previous-month test, and no voucher posted in it.
    setSettings({{QStringLiteral("ue"), 3}, {QStringLiteral("sfjz3"), false}, {QStringLiteral("sfjz4"), false}});
    // z3 is seeded with 1.00 to prove that the carry overwrites it with the 800.00 of z2. The
    // debit total has to travel two steps in one closing, from fdebit2 to fdebit3 and on to
    // fdebit4, so the copy into the closed month must come before the carry into the next one.
    setBalance(QStringLiteral("1001"), {{QStringLiteral("z2"), QStringLiteral("800.00")}, {QStringLiteral("s2"), QStringLiteral("4")},
                                        {QStringLiteral("w2"), QStringLiteral("12.50")}, {QStringLiteral("fdebit2"), QStringLiteral("300.00")},
                                        {QStringLiteral("fcredit2"), QStringLiteral("0")}, {QStringLiteral("z3"), QStringLiteral("1.00")}});
    ASSERT_TRUE(close());
    EXPECT_EQ(balance(QStringLiteral("1001"), QStringLiteral("z3")), QStringLiteral("800.00"));
    EXPECT_EQ(balance(QStringLiteral("1001"), QStringLiteral("s3")), QStringLiteral("4"));
    EXPECT_EQ(balance(QStringLiteral("1001"), QStringLiteral("w3")), QStringLiteral("12.50"));
    EXPECT_EQ(balance(QStringLiteral("1001"), QStringLiteral("fdebit3")), QStringLiteral("300.00"));
    EXPECT_EQ(balance(QStringLiteral("1001"), QStringLiteral("fdebit4")), QStringLiteral("300.00"));
    // zero and empty year-to-date figures start the next month as "0"
    EXPECT_EQ(balance(QStringLiteral("1001"), QStringLiteral("fcredit4")), QStringLiteral("0"));
    EXPECT_EQ(balance(QStringLiteral("1001"), QStringLiteral("wcredit4")), QStringLiteral("0"));
    // The rest of the closing's bookkeeping: the month's flag is set, ue moves from 3 to 4, and
    // exactly one record is added under the user's name.
    EXPECT_EQ(text(QStringLiteral("SELECT sfjz3 FROM qpls")), QStringLiteral("True"));
    EXPECT_EQ(text(QStringLiteral("SELECT ue FROM qpls")), QStringLiteral("4"));
    EXPECT_EQ(column(QStringLiteral("SELECT jzyf FROM jzmessage1")), QStringList{QStringLiteral("3")});
    EXPECT_EQ(text(QStringLiteral("SELECT jzman FROM jzmessage1")), kAdmin);
}

TEST_F(MonthClosingTest, PostedMonthKeepsItsBalancesButCarriesTheYearToDate)
{
    addLine(1, QStringLiteral("1001"), QStringLiteral("50.00"), {}, {{QStringLiteral("fposted"), true}});
    // z4 and z5 differ on purpose. A posted voucher exists in May, so z5 must stay 60.00 and not
    // be replaced by the 10.00 of z4. The blanks around 50.00 have to be gone in fdebit6.
    setBalance(QStringLiteral("1001"), {{QStringLiteral("z4"), QStringLiteral("10.00")}, {QStringLiteral("z5"), QStringLiteral("60.00")},
                                        {QStringLiteral("fdebit5"), QStringLiteral(" 50.00 ")}});
    ASSERT_TRUE(close());
    EXPECT_EQ(balance(QStringLiteral("1001"), QStringLiteral("z5")), QStringLiteral("60.00"));
    EXPECT_EQ(balance(QStringLiteral("1001"), QStringLiteral("fdebit6")), QStringLiteral("50.00"));
}

struct CarryCase {
    const char* name;
    int month;
    bool posted;
};

// Checks the closing's carry against a slower reference that states the rules one statement at a
// time. Whoever changes the carry rules has to change both sides, or the comparison fails.
class ClosingCarry : public MonthClosingTest, public ::testing::WithParamInterface<CarryCase> {
protected:
    // The carries as they were done one column at a time: blank the previous period's Nulls, copy, and
    // carry the year-to-date sums into the next month. The closing must leave the chart exactly so.
    static void carryColumnByColumn(int month, bool unposted)
    {
        // January takes its balances from period 13, the columns behind December, and not from
        // period 12. For May the previous period is 4.
        const int previous = month == 1 ? 13 : month - 1;
        // Nulls become empty strings in the previous period itself, not just in the copy. The
        // closing must therefore leave those source columns blanked too, because the test compares
        // entire rows.
        auto blankNulls = [](const QStringList& bases, int period) {
            for (const QString& b : bases)
                mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET [%1%2] = '' WHERE [%1%2] IS NULL").arg(b).arg(period));
        };
        const QStringList totals = {QStringLiteral("fdebit"), QStringLiteral("fcredit"), QStringLiteral("sdebit"),
                                    QStringLiteral("scredit"), QStringLiteral("wdebit"), QStringLiteral("wcredit")};
        // Only a month without a posted voucher copies balances; in a posted month the columns
        // already hold the month's own figures and the previous period stays untouched, Nulls
        // included.
        if (unposted) {
            blankNulls({QStringLiteral("z"), QStringLiteral("s"), QStringLiteral("w")}, previous);
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET z%1 = z%2, s%1 = s%2, w%1 = w%2").arg(month).arg(previous));
            // The six totals run from the start of the year, so January takes none over from
            // period 13. In the other months they are copied like the balances.
            if (month != 1) {
                blankNulls(totals, previous);
                for (const QString& t : totals)
                    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET %1%2 = %1%3").arg(t).arg(month).arg(previous));
            }
        }
        // After December there is no further month in the same year to carry the totals into, so
        // the reference stops here.
        if (month == 12)
            return;
        // This must follow the copy above, since for an unposted month it reads the totals just
        // copied. Null, "", "0.00" and " 0 " all become '0', while " 50.00 " becomes '50.00'. Val
        // stops at the comma, so "1,234.50" counts as 1, is not zero, and is carried as text with
        // its comma.
        for (const QString& t : totals)
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET [%1%3] = IIf(IsNull([%1%2]), '0', IIf(Val(Trim([%1%2])) = 0, "
                                              "'0', Trim([%1%2])))")
                                   .arg(t)
                                   .arg(month)
                                   .arg(month + 1));
    }
};

TEST_P(ClosingCarry, LeavesEveryColumnAsTheColumnByColumnCarryDid)
{
    const CarryCase c = GetParam();
    // The month before has to be marked closed or the checks would refuse; for January that is the
    // flag of month 12.
    setSettings({{QStringLiteral("ue"), c.month},
                 {QStringLiteral("sfjz") + QString::number(c.month == 1 ? 12 : c.month - 1), true}});
    if (c.posted)
        addLine(1, QStringLiteral("1001"), QStringLiteral("50.00"), {}, {{QStringLiteral("fposted"), true}});
    addAccount(QStringLiteral("1002"), QStringLiteral("银行存款"));
    addAccount(QStringLiteral("1122"), QStringLiteral("应收账款"));
    addAccount(QStringLiteral("2202"), QStringLiteral("应付账款"));
    // The eight forms a stored amount may take: Null, empty, padded with blanks, a zero with
    // decimals, negative, with a thousands comma, plain, and a padded zero. Amounts are kept as
    // text, so each form can reach the carry.
    const QVariantList stored = {QVariant(), QStringLiteral(""), QStringLiteral(" 50.00 "), QStringLiteral("0.00"),
                                 QStringLiteral("-12.34"), QStringLiteral("1,234.50"), QStringLiteral("7"), QStringLiteral(" 0 ")};
    const QStringList bases = {QStringLiteral("z"), QStringLiteral("s"), QStringLiteral("w"), QStringLiteral("fdebit"),
                               QStringLiteral("fcredit"), QStringLiteral("sdebit"), QStringLiteral("scredit"),
                               QStringLiteral("wdebit"), QStringLiteral("wcredit")};
    const QStringList codes = {QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1122"), QStringLiteral("2202")};
    // k walks through the eight stored forms across columns and accounts. In May, account 1001
    // gets z4 Null, z5 empty, z6 " 50.00 " and s4 "0.00". An account uses 9 * 3 = 27 values and
    // the extra step after it makes 28, so account 1002 begins four places further, with "-12.34"
    // in z4.
    int k = 0;
    for (const QString& code : codes) {
        QStringList sets;
        for (const QString& base : bases)
            for (int period : {c.month == 1 ? 13 : c.month - 1, c.month, c.month + 1})
                if (period <= 13) {
                    const QVariant value = stored.at(k++ % stored.size());
                    // Null has to be written as the bare SQL word. Quoted like the other values it
                    // would become text, and the blanking of Nulls would have nothing to work on.
                    sets << QStringLiteral("[%1%2] = %3")
                                .arg(base)
                                .arg(period)
                                .arg(value.isNull() ? QStringLiteral("Null") : mdlDAO::QuoteSql(value.toString()));
                }
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET ") + sets.join(QStringLiteral(", "))
                           + QStringLiteral(" WHERE Facctid = ") + mdlDAO::QuoteSql(code));
        ++k;
    }
    const QStringList before = dump({QStringLiteral("qpyeyjlj")});
    QStringList expected;
    {
        // No commit follows, so leaving this block rolls the reference back. The dump must be
        // taken inside the block, and the block must end before the closing starts from the same
        // unchanged chart.
        mdlDAO::Transaction reference;
        carryColumnByColumn(c.month, !c.posted);
        expected = dump({QStringLiteral("qpyeyjlj")});
    }
    // the reference was rolled back, and it did change the chart: the closing has work to match
    ASSERT_EQ(dump({QStringLiteral("qpyeyjlj")}), before);
    ASSERT_NE(expected, before);
    if (c.month == 12)
        boxes.expectMsgBox(QStringLiteral("是否继续结账？$"), dialogs::vbYes);
    ASSERT_TRUE(close());
    const QStringList closed = dump({QStringLiteral("qpyeyjlj")});
    // Stops before the loop if the row counts differ, because expected.at(row) is only valid for
    // rows that both dumps have.
    ASSERT_EQ(closed.size(), expected.size());
    // Comparing the fields as lists makes a failure point at the differing column instead of
    // printing two long rows.
    for (int row = 0; row < closed.size(); ++row)
        EXPECT_EQ(closed.at(row).split(u'|'), expected.at(row).split(u'|')) << "row " << row;
}

// January covers the step from period 13 without totals, May the ordinary month both with and
// without posting, and December the carry that has no next month.
INSTANTIATE_TEST_SUITE_P(Months, ClosingCarry,
                         ::testing::Values(CarryCase{"JanuaryUnposted", 1, false}, CarryCase{"MayUnposted", 5, false},
                                           CarryCase{"MayPosted", 5, true}, CarryCase{"DecemberUnposted", 12, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MonthClosingTest, DecemberMarksTheYearEndDueAndStaysInDecember)
{
    // November must be marked closed, or the previous-month check would refuse before the December
    // question is asked.
    setSettings({{QStringLiteral("ue"), 12}, {QStringLiteral("sfjz11"), true}});
    boxes.expectMsgBox(QStringLiteral("是否继续结账？$"), dialogs::vbYes);
    ASSERT_TRUE(close());
    EXPECT_EQ(text(QStringLiteral("SELECT sfjz12 FROM qpls")), QStringLiteral("True"));
    EXPECT_EQ(text(QStringLiteral("SELECT sfncgz FROM qpls")), QStringLiteral("True"));
    EXPECT_EQ(text(QStringLiteral("SELECT ue FROM qpls")), QStringLiteral("12"));
}

TEST_F(MonthClosingTest, DecemberAnsweredNoWritesNothing)
{
    // Switching sfqywlgl back on brings the bad-debt question that SetUp turned off. It is
    // answered yes and the following question no, so the test shows that the second answer alone
    // is enough to stop.
    setSettings({{QStringLiteral("ue"), 12}, {QStringLiteral("sfjz11"), true}, {QStringLiteral("sfqywlgl"), true}});
    const QStringList before = dump(kClosingTables);
    boxes.expectMsgBox(QStringLiteral("^你还没有计提坏账准备,是否继续结账？ $"), dialogs::vbYes);
    boxes.expectMsgBox(QStringLiteral("是否继续结账？$"), dialogs::vbNo);
    EXPECT_FALSE(close());
    EXPECT_EQ(dump(kClosingTables), before);
}

TEST_F(MonthClosingTest, ForeignCurrenciesAskForTheAdjustmentUntilItsVoucherExists)
{
    testsupport::InsertRow(QStringLiteral("bibie"), {{QStringLiteral("bbdm"), QStringLiteral("USD")}, {QStringLiteral("biming"), QStringLiteral("美元")}});
    testsupport::InsertRow(QStringLiteral("bibie"), {{QStringLiteral("bbdm"), QStringLiteral("HKD")}, {QStringLiteral("biming"), QStringLiteral("港币")}});
    boxes.expectMsgBox(QStringLiteral("^本期期末调汇还没有完成，是否继续结账？$"), dialogs::vbNo);
    EXPECT_FALSE(close());
    // The voucher is posted and has a checker, so it does not trip the voucher check, and its
    // fmodule of RA is what marks the adjustment as done. No box is scripted for the second
    // closing, which must go through without asking.
    addLine(1, QStringLiteral("1001"), QStringLiteral("1.00"), {}, {{QStringLiteral("fposted"), true}, {QStringLiteral("fmodule"), QStringLiteral("RA")}});
    EXPECT_TRUE(close());
}

TEST_F(MonthClosingTest, CancelDuringTheAssetRollLeavesEverythingAsItWas)
{
    startAssets({{QStringLiteral("daima"), QStringLiteral("A01")}, {QStringLiteral("mingcheng"), QStringLiteral("车床")}});
    // A leftover card in the next month's table shows both outcomes: after a cancel it must still
    // be there, and after a full closing it must have been replaced by A01.
    testsupport::InsertRow(QStringLiteral("gdzc6"), {{QStringLiteral("daima"), QStringLiteral("OLD")}});
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO jxcinitialize (sfqyjxc, beginyear, beginue) VALUES (True, '2024', '3')"));
    // Stock of period 5 that the closing should copy to period 6. It gives the cancelled run
    // something it could wrongly leave behind.
    testsupport::InsertRow(QStringLiteral("jxckcgcb"), {{QStringLiteral("fsrq"), QStringLiteral("5")}, {QStringLiteral("chdm"), QStringLiteral("C1")},
                                                       {QStringLiteral("ckdm"), QStringLiteral("K1")}, {QStringLiteral("sl"), QStringLiteral("2")},
                                                       {QStringLiteral("dj"), QStringLiteral("3")}, {QStringLiteral("je"), QStringLiteral("6")},
                                                       {QStringLiteral("pc"), QStringLiteral("1")}});
    const QStringList before = dump(kClosingTables);
    // A false return from the progress callback is the cancel, given here at the first call.
    EXPECT_FALSE(close([](int) { return false; }));
    EXPECT_EQ(dump(kClosingTables), before);
    // the same closing without a cancel rolls the card and snapshots the stock
    ASSERT_TRUE(close());
    EXPECT_EQ(column(QStringLiteral("SELECT daima FROM gdzc6")), QStringList{QStringLiteral("A01")});
    EXPECT_EQ(column(QStringLiteral("SELECT chdm FROM jxckcgcb WHERE fsrq = '6'")), QStringList{QStringLiteral("C1")});
}

TEST_F(MonthClosingTest, ACancelAnsweredJustBeforeTheCommitWritesNothing)
{
    // December has no asset roll and no year-to-date carry: the last stretch is all there is
    setSettings({{QStringLiteral("ue"), 12}, {QStringLiteral("sfjz11"), true}});
    const QStringList before = dump(kClosingTables);
    boxes.expectMsgBox(QStringLiteral("是否继续结账？$"), dialogs::vbYes);
    EXPECT_FALSE(close([](int) { return false; }));
    EXPECT_EQ(dump(kClosingTables), before);

    // in May the cancel comes with the very last progress, after the closing record is written
    setSettings({{QStringLiteral("ue"), 5}});
    int calls = 0;
    // This callback never cancels; it only counts how often a complete May closing reports
    // progress. The count is needed because the next run has to cancel at exactly the last call.
    ASSERT_TRUE(close([&calls](int) { return ++calls > 0; }));
    // Reopens May so that the same closing can run again and report the same number of times. The
    // balances carried by the first run stay, which is harmless to the comparison because the dump
    // is taken after this step.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET ue = '5', sfjz5 = False"));
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM jzmessage1"));
    const QStringList may = dump(kClosingTables);
    int seen = 0;
    // False comes first when seen reaches calls. With 7 reports counted, for example, the first
    // six answer true and the seventh cancels.
    EXPECT_FALSE(close([&seen, calls](int) { return ++seen < calls; }));
    EXPECT_EQ(dump(kClosingTables), may);
}

TEST_F(MonthClosingTest, TheWindowHonoursACancelPressedInTheLastStretch)
{
    setSettings({{QStringLiteral("ue"), 12}, {QStringLiteral("sfjz11"), true}});
    const QStringList before = dump(kClosingTables);
    SETTLE_qmjz window;
    // the press waits in the queue until the run lets window messages through
    QMetaObject::invokeMethod(&window, [&window] { window.cmdExit_Click(); }, Qt::QueuedConnection);
    // The answers are scripted in the order the boxes must appear: the December question belongs
    // to the checks, and the confirmation of the cancel follows once the run has handled the
    // queued press.
    boxes.expectMsgBox(QStringLiteral("是否继续结账？$"), dialogs::vbYes);
    boxes.expectMsgBox(QStringLiteral("^真的要取消结账操作吗？$"), dialogs::vbYes);
    window.cmdOk_Click();
    EXPECT_FALSE(window.isCommitted());
    EXPECT_EQ(dump(kClosingTables), before);
    EXPECT_FALSE(boxes.texts().contains(QStringLiteral("结账完毕！")));
    // A box waits for a person, and a transaction held open meanwhile would keep its locks for as
    // long as that takes. So none of the boxes, the cancel question included, may appear inside
    // one.
    for (const testsupport::RecordedBox& box : boxes.recorded())
        EXPECT_FALSE(box.insideTransaction) << "asked once the run has rolled back: " << box.text.toStdString();
}

TEST_F(MonthClosingTest, AfterTheCommitTheWindowSaysItCanNoLongerBeCancelled)
{
    setSettings({{QStringLiteral("ue"), 12}, {QStringLiteral("sfjz11"), true}});
    SETTLE_qmjz window;
    auto* exit = window.findChild<QPushButton*>(QStringLiteral("cmdExit"));
    auto* committed = window.findChild<QLabel*>(QStringLiteral("lblCommitted"));
    ASSERT_TRUE(exit && committed);
    // isHidden reads the label's own hidden flag and works although this window is never shown.
    // isVisible would be false both before and after the commit and could not tell the two apart.
    EXPECT_TRUE(committed->isHidden());
    boxes.expectMsgBox(QStringLiteral("是否继续结账？$"), dialogs::vbYes);
    boxes.expectMsgBox(QStringLiteral("^结账完毕！$"), dialogs::vbOK);
    window.cmdOk_Click();
    ASSERT_TRUE(window.isCommitted());
    EXPECT_EQ(text(QStringLiteral("SELECT sfjz12 FROM qpls")), QStringLiteral("True"));
    EXPECT_FALSE(exit->isEnabled());
    EXPECT_FALSE(committed->isHidden());
    EXPECT_EQ(committed->text(), QStringLiteral("结账已提交，不能再取消。"));
    boxes.expectMsgBox(QStringLiteral("^结账已经提交，不能取消！$"), dialogs::vbOK);
    // The button is disabled by now, so the handler is called directly. It has to refuse by
    // itself, and the month must still be closed afterwards.
    window.cmdExit_Click();
    EXPECT_EQ(text(QStringLiteral("SELECT sfjz12 FROM qpls")), QStringLiteral("True"));
}

TEST_F(MonthClosingTest, ExpiredAssetsListedAndAnsweredCancelStopTheClosing)
{
    startAssets({{QStringLiteral("daima"), QStringLiteral("A01")}, {QStringLiteral("mingcheng"), QStringLiteral("车床")},
                 {QStringLiteral("gdzcbf"), QStringLiteral("2024-05-01")}});
    // Two cards that must not be listed: A02 has the same expiry date as A01 but is marked as
    // reduced, and A03 holds "0" in place of a date.
    testsupport::InsertRow(QStringLiteral("gdzc5"), {{QStringLiteral("daima"), QStringLiteral("A02")}, {QStringLiteral("gdzcbf"), QStringLiteral("2024-05-01")},
                                                     {QStringLiteral("decrease"), true}});
    testsupport::InsertRow(QStringLiteral("gdzc5"), {{QStringLiteral("daima"), QStringLiteral("A03")}, {QStringLiteral("gdzcbf"), QStringLiteral("0")}});
    MonthClosing closing;
    QStringList shown;
    EXPECT_FALSE(closing.RunChecks({}, [&shown](const QStringList& lines) {
        shown = lines;
        // Answering true means cancel, and RunChecks must then return false. The list is copied
        // out first so that its text can be compared.
        return true;
    }));
    EXPECT_EQ(shown, QStringList{QStringLiteral("A01         | 车床")});
}

struct YearOfUseCase {
    int month;
    const char* expected;
};

class AssetRollYearOfUse : public MonthClosingTest, public ::testing::WithParamInterface<YearOfUseCase> {};

TEST_P(AssetRollYearOfUse, RenewsTheBaseOnlyWhenTheNextMonthBeginsAYearOfUse)
{
    const int m = GetParam().month;
    setSettings({{QStringLiteral("ue"), m}});
    // The card goes into the table of the month being closed, and the result is read from the
    // table of the month after. The amounts are chosen so that a renewed base is recognisable:
    // 1,200.00 - 200.00 = 1000.00, while a base that is kept stays 500.00.
    testsupport::InsertRow(QStringLiteral("gdzc") + QString::number(m),
                           {{QStringLiteral("daima"), QStringLiteral("A01")}, {QStringLiteral("changerq"), QStringLiteral("2023-06-15")},
                            {QStringLiteral("zjff"), QStringLiteral("平均年限法")}, {QStringLiteral("dfljzj"), QStringLiteral("1,200.00")},
                            {QStringLiteral("inhertljzj"), QStringLiteral("200.00")}, {QStringLiteral("bnljzje"), QStringLiteral("500.00")}});
    ASSERT_TRUE(periodend::RollAssetCards({}));
    EXPECT_EQ(text(QStringLiteral("SELECT bnljzje FROM gdzc%1").arg(m + 1)), QString::fromUtf8(GetParam().expected));
}

// Changed 2023-06-15: closing May 2024 is month 12 of the year of use, closing June begins the next.
INSTANTIATE_TEST_SUITE_P(ChangedInJune, AssetRollYearOfUse,
                         ::testing::Values(YearOfUseCase{5, "500.00"}, YearOfUseCase{6, "1000.00"}));

// A declining-balance card of 60 months changed 2021-05-31: June 2024 is the first of its last 24
// months, which take the depreciation accumulated on the base when they begin and keep it.
TEST_F(MonthClosingTest, AssetRollHoldsTheDecliningBaseOverTheLast24Months)
{
    // June 2021 is month 1 of the 60, so June 2024 is month 37, the first after 60 - 24 = 36.
    // Closing April leaves the base at 0.00, closing May puts 7839.96 into June's card, and
    // closing June must keep the 500.00 it finds rather than take the accumulated amount again.
    const struct {
        int month;
        const char* expected;
    } cases[] = {{4, "0.00"}, {5, "7839.96"}, {6, "500.00"}};
    for (const auto& c : cases) {
        setSettings({{QStringLiteral("ue"), c.month}});
        // Each roll writes D1 into the next month's table, which is the table the next case starts
        // from. Without this delete the card would be there twice.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM gdzc%1").arg(c.month));
        testsupport::InsertRow(QStringLiteral("gdzc%1").arg(c.month),
                               {{"daima", "D1"}, {"changerq", "2021-05-31"}, {"zjff", "双倍余额递减法"}, {"jtzjue", "60"},
                                {"inhertyz", "10,000.00"}, {"jingzhi", "2,160.04"}, {"dfljzj", "7,839.96"},
                                {"inhertljzj", "7,839.96"}, {"bnljzje", c.month == 6 ? "500.00" : "0.00"}});
        ASSERT_TRUE(periodend::RollAssetCards({}));
        EXPECT_EQ(text(QStringLiteral("SELECT bnljzje FROM gdzc%1").arg(c.month + 1)), QString::fromUtf8(c.expected)) << c.month;
    }
}

TEST_F(MonthClosingTest, AssetRollCarriesReducedCardsAndMarksARunOutWorkload)
{
    testsupport::InsertRow(QStringLiteral("gdzc5"), {{QStringLiteral("daima"), QStringLiteral("R")}, {QStringLiteral("decrease"), true},
                                                     {QStringLiteral("benweibi"), QStringLiteral("900.00")}});
    // A card whose remaining workload is 0 and whose gdzcbf holds a placeholder. The roll must
    // empty gdzcbf and write the first day of the closed month, 2024-05-01, to qcgdzcbf.
    testsupport::InsertRow(QStringLiteral("gdzc5"), {{QStringLiteral("daima"), QStringLiteral("W")}, {QStringLiteral("zjff"), QStringLiteral("工作量法")},
                                                     {QStringLiteral("sygzl"), QStringLiteral("0")}, {QStringLiteral("gdzcbf"), QStringLiteral("x")},
                                                     {QStringLiteral("yjsynx"), QStringLiteral("5")}, {QStringLiteral("yjgzzl"), QStringLiteral("800")}});
    ASSERT_TRUE(periodend::RollAssetCards({}));
    EXPECT_EQ(text(QStringLiteral("SELECT qcdecrease FROM gdzc6 WHERE daima = 'R'")), QStringLiteral("True"));
    EXPECT_EQ(text(QStringLiteral("SELECT qcbenweibi FROM gdzc6 WHERE daima = 'R'")), QStringLiteral("900.00"));
    EXPECT_EQ(text(QStringLiteral("SELECT qcgdzcbf FROM gdzc6 WHERE daima = 'W'")), QStringLiteral("2024-05-01"));
    // Nz lets a Null and an empty string both count as cleared.
    EXPECT_EQ(text(QStringLiteral("SELECT Nz(gdzcbf, '') FROM gdzc6 WHERE daima = 'W'")), QString());
    // a workload card keeps its workload, not its years
    EXPECT_NE(text(QStringLiteral("SELECT yjsynx FROM gdzc6 WHERE daima = 'W'")), QStringLiteral("5"));
    EXPECT_EQ(text(QStringLiteral("SELECT yjgzzl FROM gdzc6 WHERE daima = 'W'")), QStringLiteral("800"));
}

TEST_F(MonthClosingTest, AKilledClosingLeavesTheMonthOpenAndTheBookWhole)
{
    // Gives the carry 200 more rows to rewrite, with codes 2000 to 2199, so that a half-written
    // chart would show in the dump.
    for (int i = 0; i < 200; ++i)
        addAccount(QStringLiteral("2%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("科目"), {},
                   {{QStringLiteral("fdebit5"), QStringLiteral("7.00")}, {QStringLiteral("z4"), QStringLiteral("3.00")}});
    startAssets({{QStringLiteral("daima"), QStringLiteral("A01")}});
    const QString book = mdlGlobal::gstrAcctBookPath;
    const QStringList before = dump(kClosingTables);
    // The book is closed before the fork so that parent and child do not share one open connection
    // or file handle. The child opens its own.
    mdlDAO::CloseAccountBook();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child never returns into the test program: its end is the kill, or _exit on any failure.
        try {
            mdlDAO::OpenAccountBook(book);
            MonthClosing closing;
            if (closing.RunChecks({}, [](const QStringList&) { return false; }))
                // killed while the year-to-date carry is about to be written, after the asset roll
                closing.Run([](int percent) {
                    // SIGKILL cannot be caught, so no destructor and no rollback runs in the
                    // child. Whatever keeps the book whole must work from what is on disk or, for
                    // a server book, on the server.
                    if (percent >= 50)
                        ::kill(::getpid(), SIGKILL);
                    return true;
                });
        } catch (...) {
            // reported through the exit status below
        }
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Without this check a child that failed early and left through _exit(3) would also leave the
    // book unchanged, and the test would pass without a closing having been interrupted.
    ASSERT_TRUE(WIFSIGNALED(status));
    if (!testsupport::onServer()) // the server rolls the killed program's transaction back itself
        EXPECT_EQ(jet::checkDatabaseFile(book), QStringLiteral("ok"));
    mdlDAO::OpenAccountBook(book);
    EXPECT_EQ(dump(kClosingTables), before);
}

// A second program that waits for the compaction's copy to appear beside the book and then opens the
// book, as the program opens it: while the copy is made and renamed over the book it is refused.
TEST_F(MonthClosingTest, NoOtherProgramOpensTheBookWhileTheClosingCompactsIt)
{
    CORVANE_SKIP_ON_SERVER("the lock of a book file; the server compacts a server book in place");
    const QString book = mdlGlobal::gstrAcctBookPath;
    addAccount(QStringLiteral("1002"), QStringLiteral("银行存款"));
    const QStringList before = dump(kClosingTables);
    mdlDAO::CloseAccountBook();
    testsupport::OtherProgram other([&book](testsupport::OtherProgram& self) {
        const int watch = ::inotify_init1(IN_CLOEXEC);
        // The directory is watched and not the book, because the copy is a new file whose creation
        // is reported only for the directory holding it.
        if (watch < 0 || ::inotify_add_watch(watch, QFile::encodeName(QFileInfo(book).absolutePath()).constData(), IN_CREATE) < 0)
            return self.say("no watch");
        // Sent only once the watch exists. The test waits for this word before it compacts,
        // otherwise the copy could be created unnoticed.
        self.say("watching");
        // The copy is recognised by a dot, the book's file name and the ending .tmp. Other files
        // that appear in the directory are passed over.
        const QByteArray copyPrefix = QFile::encodeName(u'.' + QFileInfo(book).fileName());
        for (bool copyMade = false; !copyMade;) {
            pollfd readable{watch, POLLIN, 0};
            // After 20 seconds without an event, or on an error, the child reports and ends, so
            // that the test fails instead of hanging.
            if (::poll(&readable, 1, 20000) <= 0)
                return self.say("no copy");
            alignas(inotify_event) char events[4096];
            const ssize_t length = ::read(watch, events, sizeof events);
            // One read can return several events of different lengths. Each is a fixed header
            // followed by len bytes of name, so the offset moves by both; copyMade stays true once
            // a match was seen, whatever follows it in the buffer.
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                const QByteArray name(event->name);
                copyMade = copyMade || (name.startsWith(copyPrefix) && name.endsWith(".tmp"));
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        mdlDAO::OpenAccountBook(book);
        // "refused" is said only when the lock kept the book shut. A failure to open for another
        // reason gives "failed" and does not satisfy the test.
        if (!mdlDAO::IsBookOpen())
            return self.say(mdlDAO::LastOpenRefusedByLock() ? "refused" : "failed");
        // If the open succeeds, this write makes the harm visible: the child says "wrote" and the
        // changed account name would have to survive the renamed copy.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET kmname = 'other program' WHERE Facctid = '1002'"));
        mdlDAO::CloseAccountBook();
        self.say("wrote");
    });
    ASSERT_TRUE(other.started());
    mdlDAO::OpenAccountBook(book);
    ASSERT_EQ(other.hear(), "watching");

    MonthClosing::CompactBook();

    EXPECT_EQ(other.hear(), "refused");
    EXPECT_EQ(other.finish(), 0);
    // The compaction has to hand the book back open and with the same contents, and without having
    // shown a box.
    ASSERT_TRUE(mdlDAO::IsBookOpen());
    EXPECT_EQ(dump(kClosingTables), before);
    EXPECT_TRUE(boxes.recorded().isEmpty());
}

} // namespace

// Between the checks and the run another operator may save a voucher or a stock document of the month,
// or close it first: the run reads them again inside its transaction, refuses, and writes nothing.
TEST_F(MonthClosingTest, TheRunRefusesWhatAnotherOperatorDidSinceItsChecks)
{
    const RefusalCase cases[] = {
        {"an unaudited voucher saved",
         [] { VoucherBookTest::addLine(1, QStringLiteral("1001"), QStringLiteral("1.00"), {}, {{QStringLiteral("fchecker"), QVariant()}}); },
         "当月还有凭证未过账、审核，不能结账！"},
        {"a stock document saved",
         [] {
             testsupport::InsertRow(QStringLiteral("jxcgczb"), {{QStringLiteral("djlx"), QStringLiteral("J12")}, {QStringLiteral("dh"), QStringLiteral("1")},
                                                                {QStringLiteral("fsrq"), QStringLiteral("2024-05-03")}, {QStringLiteral("gzbj"), false}});
         },
         "当月还有进销存单据未执行【进销存过账】，请先到进销存的【过账】模块中\n执行【进销存过账】，才能进行结账！"},
        {"the month closed", [] { VoucherBookTest::setSettings({{QStringLiteral("sfjz5"), true}}); }, "本月已经结账！"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        MonthClosing closing;
        // The checks must pass first; only then does arrange play the other operator, so a refusal
        // can come only from the second look inside Run.
        ASSERT_TRUE(closing.RunChecks(closing.ListUncheckedVouchers(), [](const QStringList&) { return false; }));
        c.arrange();
        const QStringList before = dump(kClosingTables);

        EXPECT_EQ(closing.Run({}), MonthClosing::Outcome::Refused);

        // Run reports the reason through RefusalText and the outcome, while close() in the fixture
        // would show only false.
        EXPECT_EQ(closing.RefusalText(), QString::fromUtf8(c.message));
        // This is false in all three cases, including the one where sfjz5 has just been set in the
        // book. So it does not simply report the flag's present state.
        EXPECT_FALSE(closing.IsClosed(5));
        EXPECT_EQ(dump(kClosingTables), before);
        // Undoes the change of each case, so that the next round's checks pass again and meet only
        // their own change.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM jxcgczb WHERE djlx = 'J12'"));
        setSettings({{QStringLiteral("sfjz5"), false}});
    }
}

// A cancelled closing writes nothing of its own, yet the refresh of the opening write-off states still
// runs: the opening figures of the month the current accounts start in follow the balances.
TEST_F(MonthClosingTest, ACancelledClosingStillRefreshesTheOpeningWriteOffStates)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET ue = '5', wlqyn = ij, wlqyy = '6'"));
    // wlqcs starts at 10, different from z5, so that the refresh is visible. The current accounts
    // start in month 6, whose opening figure is the closing balance of month 5, and so 80 is
    // expected.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET z5 = '80', wlqcs = '10' WHERE facctid = '1001'"));
    testsupport::InsertRow(QStringLiteral("hexiao_guanxibiao"),
                           {{QStringLiteral("hexiaokjkm"), QStringLiteral("1001")}, {QStringLiteral("pzzx"), QStringLiteral("0")},
                            {QStringLiteral("pnumx"), QStringLiteral("0")}, {QStringLiteral("pzzy"), QStringLiteral("1")},
                            {QStringLiteral("pnumy"), QStringLiteral("3")}});
    EXPECT_FALSE(close([](int) { return false; }));
    // Joined to text, the false flag reads as 0, so "5|0" says that May is still the month to
    // close and is not marked closed.
    EXPECT_EQ(text(QStringLiteral("SELECT ue & '|' & sfjz5 FROM qpls")), QStringLiteral("5|0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM jzmessage1")).toInt(), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT wlqcs FROM qpyeyjlj WHERE facctid = '1001'")), QStringLiteral("80"));
    // The write-off row seeded above, with 0 in both pzzx and pnumx, must be gone even though the
    // closing itself was cancelled.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM hexiao_guanxibiao")).toInt(), 0);
}
