// Opening roll-up, opening trial balance and enabling on a real book that starts in March, so the
// opening data sit in the columns of period 2.
#include "support/ChartBook.h"

#include "ledger/store/mdlAccount.h"
#include "platform/dialogs/Dialogs.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"

using namespace charttest;

namespace {

// Direction values as stored in column jd; account() writes them, and the roll-up compares them
// between child and parent to pick the sign.
const QString kDebit = QStringLiteral("借");
const QString kCredit = QStringLiteral("贷");

// Fixture for the tests below. The helpers write and read the chart table directly, so results are
// judged by what mdlAccount stored and not by what it returned.
class OpeningTest : public ChartBookTest {
protected:
    // Adds one chart row. The direction is inserted last and so wins over a jd key inside figures;
    // figures maps column names to typed text, and columns it leaves out are not passed on. An
    // empty parent makes the account level 1.
    static void account(const QString& code, const QString& parent, const QString& direction, const QVariantMap& figures = {})
    {
        QVariantMap extra = figures;
        extra.insert(QStringLiteral("jd"), direction);
        addAccount(code, QStringLiteral("科目") + code, parent, extra);
    }
    // Reads one cell as text. Nz turns Null into '', so a cell never written and one holding an
    // empty string both compare equal to QString(). columnName goes into the statement as it is
    // and must be a real column; only code is quoted.
    static QString figure(const QString& code, const QString& columnName)
    {
        return text(QStringLiteral("SELECT Nz(%1,'') FROM qpyeyjlj WHERE Facctid=%2").arg(columnName, mdlDAO::QuoteSql(code)));
    }
    // Removes the accounts but leaves rows whose Facctid is Null, which chartFigures() skips as
    // well.
    static void clearChart() { mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM qpyeyjlj WHERE NOT IsNull(Facctid)")); }
    // Snapshot of the chart, one "code|z2|s2|sdebit2" string per account. The fixed order lets two
    // snapshots be compared as lists; changes in other columns do not show in it.
    static QStringList chartFigures()
    {
        return column(QStringLiteral("SELECT Facctid & '|' & Nz(z2,'') & '|' & Nz(s2,'') & '|' & Nz(sdebit2,'') FROM qpyeyjlj "
                                     "WHERE NOT IsNull(Facctid) ORDER BY Facctid"));
    }
    // Picks out the entries of the enabling run by their prefix (* is the wildcard here), so other
    // logged actions do not disturb the list comparisons.
    static QStringList log() { return column(QStringLiteral("SELECT FAction FROM SOperationLog WHERE FAction LIKE '启用账套*'")); }
};

// A book starting in March keeps its opening data in period 2, which is why the tests below use
// columns such as z2 and fdebit2.
TEST_F(OpeningTest, OpeningColumnIsTheMonthBeforeTheStart)
{
    EXPECT_EQ(mdlAccount::OpeningPeriod(), 2);
}

// A child counts as positive when its direction equals the parent's and as negative otherwise.
// Debit 100.00 and credit 30.00 give 70.00 under a 借 parent and -70.00 under a 贷 parent. A zero
// sum is stored as an empty cell, not as 0.00, and a 平 parent stays empty whatever its children
// hold.
TEST_F(OpeningTest, ParentBalanceIsTheSignedSumOfItsChildren)
{
    struct Case {
        const char* parentDirection;
        const char* debitChild;
        const char* creditChild;
        const char* expected;
    };
    const Case cases[] = {
        {"借", "100.00", "30.00", "70.00"},
        {"贷", "100.00", "30.00", "-70.00"},
        {"借", "30.00", "30.00", ""},
        {"平", "100.00", "30.00", ""},
    };
    for (const Case& c : cases) {
        // The same three codes are added again in each pass, so the rows of the previous case have
        // to go first.
        clearChart();
        account(QStringLiteral("1001"), {}, QString::fromUtf8(c.parentDirection));
        account(QStringLiteral("100101"), QStringLiteral("1001"), kDebit, {{QStringLiteral("z2"), QString::fromUtf8(c.debitChild)}});
        account(QStringLiteral("100102"), QStringLiteral("1001"), kCredit, {{QStringLiteral("z2"), QString::fromUtf8(c.creditChild)}});
        mdlAccount::RollUpOpeningBalances();
        EXPECT_EQ(figure(QStringLiteral("1001"), QStringLiteral("z2")), QString::fromUtf8(c.expected)) << c.parentDirection << c.debitChild;
    }
}

// A chart without accounts has nothing to roll up, and says no error.
TEST_F(OpeningTest, AnEmptyChartRollsUpNothing)
{
    clearChart();
    EXPECT_NO_THROW(mdlAccount::RollUpOpeningBalances());
}

// Three levels: 11220101 and 11220102 feed 112201, which feeds 1122, so the lower parent must be
// summed before the upper one. fdebit2 becomes 0.10 + 0.20 = 0.30 and replaces the typed 999.
// "abc" reads as zero and leaves the sum empty. Quantity 1.23456 is rounded to four decimals,
// 1.2346, while w2 is written with two, 3.00.
TEST_F(OpeningTest, ChainFillsEveryLevelAndOverwritesTypedParents)
{
    account(QStringLiteral("1122"), {}, kDebit, {{QStringLiteral("fdebit2"), QStringLiteral("999")}});
    account(QStringLiteral("112201"), QStringLiteral("1122"), kDebit);
    account(QStringLiteral("11220101"), QStringLiteral("112201"), kDebit,
            {{QStringLiteral("z2"), QStringLiteral("12.5")}, {QStringLiteral("fdebit2"), QStringLiteral("0.10")},
             {QStringLiteral("fcredit2"), QStringLiteral("abc")}, {QStringLiteral("s2"), QStringLiteral("1.23456")},
             {QStringLiteral("w2"), QStringLiteral("3")}});
    account(QStringLiteral("11220102"), QStringLiteral("112201"), kDebit, {{QStringLiteral("fdebit2"), QStringLiteral("0.20")}});
    account(QStringLiteral("2202"), {}, kCredit, {{QStringLiteral("z2"), QStringLiteral("5.00")}});

    mdlAccount::RollUpOpeningBalances();

    for (const QString& code : {QStringLiteral("112201"), QStringLiteral("1122")}) {
        EXPECT_EQ(figure(code, QStringLiteral("z2")), QStringLiteral("12.50")) << code.toStdString();
        EXPECT_EQ(figure(code, QStringLiteral("fdebit2")), QStringLiteral("0.30")) << code.toStdString();
        EXPECT_EQ(figure(code, QStringLiteral("fcredit2")), QString()) << code.toStdString();
        EXPECT_EQ(figure(code, QStringLiteral("s2")), QStringLiteral("1.2346")) << code.toStdString();
        EXPECT_EQ(figure(code, QStringLiteral("w2")), QStringLiteral("3.00")) << code.toStdString();
    }
    EXPECT_EQ(figure(QStringLiteral("2202"), QStringLiteral("z2")), QStringLiteral("5.00")); // detail keeps its typed value
}

// Typed figures are read as the runtime's Val reads them: up to a comma or a blank's end, more than
// two decimals rounded half away from zero.
TEST_F(OpeningTest, ChildFiguresAreReadAsValReadsThem)
{
    account(QStringLiteral("1001"), {}, kDebit);
    const char* const typed[] = {"1,234.5", "-0.5", "1.005", ".5", "12.", " 7", "0.30", "-12"};
    // Numbers the children 100101 to 100108; with at most nine entries the codes keep six digits.
    int n = 0;
    for (const char* figure : typed)
        account(QStringLiteral("10010%1").arg(++n), QStringLiteral("1001"), kDebit,
                {{QStringLiteral("z2"), QString::fromLatin1(figure)}});
    // 1.005 is the delicate entry: the nearest binary double lies just below it, so rounding that
    // double directly would give 1.00 and a total of 9.30 instead of 9.31.
    mdlAccount::RollUpOpeningBalances();
    EXPECT_EQ(figure(QStringLiteral("1001"), QStringLiteral("z2")), QStringLiteral("9.31")); // 1 - 0.5 + 1.01 + 0.5 + 12 + 7 + 0.3 - 12
}

// The widest figures the cells take (13 integer digits of an amount, 11 of a quantity at the book's
// four decimals) roll up through every level; a parent's sum with a digit more is refused in words
// before any parent is written.
TEST_F(OpeningTest, TheWidestFiguresRollUpAndAWiderSumIsRefusedInWords)
{
    // The typed 1.00 must be replaced by the sum. These figures have 15 significant digits, about
    // the limit of what a double holds faithfully, so a lost last digit would show:
    // 9999999999999.99 - 0.01 = 9999999999999.98, and 9300000000 - 0.0001 = 9299999999.9999.
    account(QStringLiteral("1405"), {}, kDebit, {{QStringLiteral("z2"), QStringLiteral("1.00")}});
    account(QStringLiteral("140501"), QStringLiteral("1405"), kDebit);
    account(QStringLiteral("14050101"), QStringLiteral("140501"), kDebit,
            {{QStringLiteral("z2"), QStringLiteral("9999999999999.99")}, {QStringLiteral("s2"), QStringLiteral("9300000000")},
             {QStringLiteral("sdebit2"), QStringLiteral("99999999999.9999")}});
    account(QStringLiteral("14050102"), QStringLiteral("140501"), kCredit,
            {{QStringLiteral("z2"), QStringLiteral("0.01")}, {QStringLiteral("s2"), QStringLiteral("0.0001")}});

    mdlAccount::RollUpOpeningBalances();

    for (const QString& code : {QStringLiteral("140501"), QStringLiteral("1405")}) {
        SCOPED_TRACE(code.toStdString());
        EXPECT_EQ(figure(code, QStringLiteral("z2")), QStringLiteral("9999999999999.98"));
        EXPECT_EQ(figure(code, QStringLiteral("s2")), QStringLiteral("9299999999.9999"));
        EXPECT_EQ(figure(code, QStringLiteral("sdebit2")), QStringLiteral("99999999999.9999"));
    }

    // Amount: 9999999999999.99 - 0.01 + 0.02 = 10,000,000,000,000.00, 14 integer digits against
    // 13. Quantity: 99999999999.9999 + 0.0001 = 100,000,000,000.0000, 12 against 11. The message
    // names 140501, the parent directly above the children, not the top account 1405.
    const struct {
        const char* column;
        const char* second; // a second debit child's figure that takes the sum a digit wider
        const char* words;
    } wider[] = {
        {"z2", "0.02", "上级科目140501的期初金额合计10,000,000,000,000.00超过了整数部分最多13位，不能汇总。"},
        {"sdebit2", "0.0001", "上级科目140501的期初数量合计100,000,000,000.0000超过了整数部分最多11位，不能汇总。"},
    };
    for (const auto& c : wider) {
        SCOPED_TRACE(c.column);
        // Drops the extra child of the previous case so that one limit at a time is exceeded; the
        // first pass finds nothing to delete.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM qpyeyjlj WHERE Facctid = '14050103'"));
        account(QStringLiteral("14050103"), QStringLiteral("140501"), kDebit,
                {{QString::fromLatin1(c.column), QString::fromUtf8(c.second)}});
        // Taken after the extra child is added and before the roll-up, so any parent written ahead
        // of the refusal would make the comparison below fail.
        const QStringList before = chartFigures();
        try {
            mdlAccount::RollUpOpeningBalances();
            ADD_FAILURE() << "rolled up";
        } catch (const mdlGlobal::Refusal& refusal) {
            // Only the beginning is compared; the description may go on after these words.
            EXPECT_TRUE(refusal.description().startsWith(QString::fromUtf8(c.words))) << refusal.description().toStdString();
        }
        EXPECT_EQ(chartFigures(), before);
    }
}

// The typed 1 gives way to 40 + 2.25 = 42.25.
TEST_F(OpeningTest, DetailAccountIsRecomputedFromItsSubAccounts)
{
    account(QStringLiteral("1122"), {}, kDebit, {{QStringLiteral("z2"), QStringLiteral("1")}});
    addSubAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), QStringLiteral("001"), QStringLiteral("华北公司"),
                  QStringLiteral("客户"), {{QStringLiteral("sjkm"), QStringLiteral("1122")}, {QStringLiteral("jd"), kDebit},
                                        {QStringLiteral("z2"), QStringLiteral("40")}});
    addSubAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), QStringLiteral("002"), QStringLiteral("华南公司"),
                  QStringLiteral("客户"), {{QStringLiteral("sjkm"), QStringLiteral("1122")}, {QStringLiteral("jd"), kDebit},
                                        {QStringLiteral("z2"), QStringLiteral("2.25")}});
    // a row naming a sub-account as its parent does not make the sub-account a sum
    account(QStringLiteral("1122-001A"), QStringLiteral("1122-001"), kDebit, {{QStringLiteral("z2"), QStringLiteral("7")}});
    mdlAccount::RollUpOpeningBalances();
    // With the 7 of 1122-001A counted in, this would be 49.25.
    EXPECT_EQ(figure(QStringLiteral("1122"), QStringLiteral("z2")), QStringLiteral("42.25"));
    // Still "40" as typed; a rewritten sum would read "40.00".
    EXPECT_EQ(figure(QStringLiteral("1122-001"), QStringLiteral("z2")), QStringLiteral("40"));
}

// Sums are compared as whole cents. In doubles 0.10 + 0.20 is not exactly 0.30, yet that case must
// balance, while 0.31 must not. 100.004 and 100.001 both come to 100.00 and balance, and empty
// cells count as zero, so a chart without figures balances too.
TEST_F(OpeningTest, TrialBalanceComparesCents)
{
    struct Case {
        const char* debits[2];
        const char* credit;
        bool balanced;
    };
    const Case cases[] = {
        {{"0.10", "0.20"}, "0.30", true},
        {{"0.10", "0.20"}, "0.31", false},
        {{"100.004", ""}, "100.001", true},
        {{"", ""}, "", true},
    };
    for (const Case& c : cases) {
        clearChart();
        account(QStringLiteral("1001"), {}, kDebit, {{QStringLiteral("fdebit2"), QString::fromUtf8(c.debits[0])}});
        account(QStringLiteral("1002"), {}, kDebit, {{QStringLiteral("fdebit2"), QString::fromUtf8(c.debits[1])}});
        account(QStringLiteral("2001"), {}, kCredit, {{QStringLiteral("fcredit2"), QString::fromUtf8(c.credit)}});
        // Sub-accounts are not level 1 and take no part.
        account(QStringLiteral("100101"), QStringLiteral("1001"), kDebit, {{QStringLiteral("fdebit2"), QStringLiteral("7")}});
        // The argument is the period whose columns are read. If 100101 took part, its 7 would
        // unbalance each of the balanced cases.
        EXPECT_EQ(mdlAccount::ComputeOpeningTrialBalance(2).balanced(), c.balanced) << c.credit;
    }
}

// The year opening goes to z13 and s13 by taking the movements back out of the period 2 balance.
// Debit account: 1000 - 300 + 100 = 800 and 10.5 - 2.25 = 8.25. Credit account: 1000 + 300 - 100 =
// 1200 and 10.5 + 2.25 = 12.75. A 平 account gets no year opening.
TEST_F(OpeningTest, StartingInMarchDerivesTheYearOpening)
{
    const QVariantMap figures{{QStringLiteral("z2"), QStringLiteral("1000")},
                              {QStringLiteral("fdebit2"), QStringLiteral("300")},
                              {QStringLiteral("fcredit2"), QStringLiteral("100")},
                              {QStringLiteral("s2"), QStringLiteral("10.5")},
                              {QStringLiteral("sdebit2"), QStringLiteral("2.25")}};
    account(QStringLiteral("1001"), {}, kDebit, figures);
    account(QStringLiteral("2001"), {}, kCredit, figures);
    account(QStringLiteral("3001"), {}, QStringLiteral("平"), figures);

    mdlAccount::StartBooks();

    EXPECT_EQ(figure(QStringLiteral("1001"), QStringLiteral("z13")), QStringLiteral("800"));
    EXPECT_EQ(figure(QStringLiteral("1001"), QStringLiteral("s13")), QStringLiteral("8.25"));
    EXPECT_EQ(figure(QStringLiteral("2001"), QStringLiteral("z13")), QStringLiteral("1200"));
    EXPECT_EQ(figure(QStringLiteral("2001"), QStringLiteral("s13")), QStringLiteral("12.75"));
    EXPECT_EQ(figure(QStringLiteral("3001"), QStringLiteral("z13")), QString());
    // The typed movements of period 2 are carried unchanged into the columns of period 3, the
    // first month kept in the book.
    EXPECT_EQ(figure(QStringLiteral("1001"), QStringLiteral("fdebit3")), QStringLiteral("300"));
    EXPECT_EQ(figure(QStringLiteral("1001"), QStringLiteral("fcredit3")), QStringLiteral("100"));
    // Tested as non-zero, so it does not matter whether true is stored as 1 or -1.
    EXPECT_TRUE(vb::Val(scalar(QStringLiteral("SELECT sfqyzt FROM qpls"))) != 0);
}

// One cent of difference is enough to refuse. The answers to both boxes are queued before the
// call, in the order the boxes appear.
TEST_F(OpeningTest, UnbalancedOpeningIsRefusedAndChangesNothing)
{
    account(QStringLiteral("1001"), {}, kDebit, {{QStringLiteral("z2"), QStringLiteral("100.00")}});
    account(QStringLiteral("2001"), {}, kCredit, {{QStringLiteral("z2"), QStringLiteral("100.01")}});
    env.dialogs().expectMsgBox(QStringLiteral("您确实要启用账套吗"), dialogs::vbYes);
    env.dialogs().expectMsgBox(QStringLiteral("^总账数据试算不平衡！不能启用账套...$"), dialogs::vbOK);

    EXPECT_FALSE(mdlAccount::EnableAccountBook());

    EXPECT_EQ(env.dialogs().recorded().constLast().icon, dialogs::vbCritical);
    EXPECT_EQ(log(), (QStringList{QStringLiteral("启用账套，开始"), QStringLiteral("启用账套，失败")}));
    // The refusal leaves the book unstarted, and no year opening has been derived.
    EXPECT_EQ(vb::Val(scalar(QStringLiteral("SELECT sfqyzt FROM qpls"))), 0);
    EXPECT_EQ(figure(QStringLiteral("1001"), QStringLiteral("z13")), QString());
}

// No second box is expected, because a No ends the run before the trial balance reports anything.
// The second button is the default, so pressing Enter by mistake does not start the book.
TEST_F(OpeningTest, DecliningTheQuestionOnlyLogs)
{
    env.dialogs().expectMsgBox(QStringLiteral("您确实要启用账套吗"), dialogs::vbNo);
    EXPECT_FALSE(mdlAccount::EnableAccountBook());
    EXPECT_EQ(env.dialogs().recorded().constLast().defaultButton, dialogs::vbDefaultButton2);
    EXPECT_EQ(log(), (QStringList{QStringLiteral("启用账套，开始"), QStringLiteral("启用账套，取消")}));
}

// The success path asks, reports the backup and returns true. Without movements the year opening
// equals the opening balance, so z13 is 100.
TEST_F(OpeningTest, BalancedOpeningIsBackedUpAndStarted)
{
    account(QStringLiteral("1001"), {}, kDebit, {{QStringLiteral("z2"), QStringLiteral("100")}});
    account(QStringLiteral("2001"), {}, kCredit, {{QStringLiteral("z2"), QStringLiteral("100")}});
    env.dialogs().expectMsgBox(QStringLiteral("您确实要启用账套吗"), dialogs::vbYes);
    env.dialogs().expectMsgBox(QStringLiteral("账套备份成功"), dialogs::vbOK);

    EXPECT_TRUE(mdlAccount::EnableAccountBook());

    EXPECT_EQ(log().constLast(), QStringLiteral("启用账套，成功"));
    EXPECT_TRUE(vb::Val(scalar(QStringLiteral("SELECT sfqyzt FROM qpls"))) != 0);
    EXPECT_EQ(figure(QStringLiteral("1001"), QStringLiteral("z13")), QStringLiteral("100"));
}

} // namespace
