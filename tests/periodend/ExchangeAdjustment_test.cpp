// The exchange-rate adjustment: revaluation by direction and conversion, the voucher it writes, its
// number, and the months and rates that nothing happens to.
#include "support/Keys.h"
#include "support/ScriptedDialogs.h"
#include "support/VoucherBook.h"
#include "OneVoucherWord.h"

#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "periodend/store/ExchangeAdjustment.h"
#include "periodend/SETTLE_qmth.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QRegularExpression>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

using vouchertest::VoucherBookTest;

namespace {

// Builds a book with one home and one foreign currency, lets ExchangeAdjustment revalue the
// foreign accounts, and reads the voucher lines, voucher counter and stored rates back. Some tests
// call Compute, Write and the checks directly, others drive the SETTLE_qmth wizard, which must
// arrive at the same refusals. The tables xpzk, m4box and bibie belong together: a refused
// adjustment must leave all three as they were, so tests dump them before and compare after.
class ExchangeTest : public VoucherBookTest {
protected:
    void SetUp() override
    {
        VoucherBookTest::SetUp();
        // The counter for month 5 starts at 3, so the next free voucher number is 4 unless a
        // higher one is already in use.
        periodendtest::useOneVoucherWord({{QStringLiteral("pzh5"), QStringLiteral("3")}});
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM bibie"));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET biming = '人民币', bbdm = 'RMB'"));
        testsupport::InsertRow(QStringLiteral("bibie"), {{QStringLiteral("bbdm"), QStringLiteral("RMB")}, {QStringLiteral("biming"), QStringLiteral("人民币")}});
        // The opening rate of month 5 is the rate stored for month 4, hence huilv4. The closing
        // rate goes to huilv5 when a voucher is written.
        testsupport::InsertRow(QStringLiteral("bibie"), {{QStringLiteral("bbdm"), QStringLiteral("USD")}, {QStringLiteral("biming"), QStringLiteral("美元")},
                                                         {QStringLiteral("zsfs"), QStringLiteral("*")}, {QStringLiteral("huilv4"), QStringLiteral("6.5")}});
        addAccount(QStringLiteral("6603"), QStringLiteral("财务费用"));
    }

    // Adds an account kept in 美元 with the qmth flag set, and gives it balances for month 5 only:
    // the foreign amount in w5, the home amount in z5. A test that runs in another month has to
    // set that month's balances itself.
    static void addForeignAccount(const QString& code, const QString& side, const QString& conversion,
                                  const QString& foreign, const QString& home)
    {
        addAccount(code, QStringLiteral("外币户") + code, {},
                   {{QStringLiteral("bbhs"), QStringLiteral("美元")}, {QStringLiteral("qmth"), true},
                    {QStringLiteral("kmxz"), QStringLiteral("银行存款")}, {QStringLiteral("jd"), side},
                    {QStringLiteral("zsfs"), conversion}});
        setBalance(code, {{QStringLiteral("w5"), foreign}, {QStringLiteral("z5"), home}});
    }

    // The 6.5 here must equal the huilv4 stored in SetUp. Write compares the list it is given with
    // the stored currencies, and a different opening rate counts as a change made by another
    // operator.
    static std::vector<ExchangeAdjustment::Currency> at(const QString& rate)
    {
        return {{QStringLiteral("美元"), QStringLiteral("6.5"), rate}};
    }

    // A set of voucher details that passes the checks: 6603 exists and has no accounts below it,
    // and both summary and word are filled. Tests that expect a refusal can therefore put it down
    // to something else.
    static ExchangeAdjustment::Voucher voucher()
    {
        return {QStringLiteral("6603"), {}, QStringLiteral("结转汇兑损益"), QStringLiteral("记"), QStringLiteral("甲"), {}};
    }

    testsupport::ScriptedDialogs boxes;
};

// 1000 at 6.8 is 6800.00 against a book value of 6500.00. On a debit account the line is book
// value less revalued amount, 6500 - 6800 = -300.00, and it is entered as a negative credit, not
// as a debit. The gain account takes the same -300.00 as a debit, which keeps the voucher in
// balance.
TEST_F(ExchangeTest, ADebitBalanceRevaluedUpwardsBooksANegativeCreditAndGain)
{
    addForeignAccount(QStringLiteral("1002"), QStringLiteral("借"), QStringLiteral("*"), QStringLiteral("1000"), QStringLiteral("6500.00"));
    int number = 0;
    ASSERT_EQ(ExchangeAdjustment().Write(at(QStringLiteral("6.8")), voucher(), number), ExchangeAdjustment::Result::Written);
    // One past the counter value 3 from SetUp. The counter itself must move to 4 as well, which is
    // checked further down.
    EXPECT_EQ(number, 4);
    EXPECT_EQ(dump({QStringLiteral("xpzk")}).size(), 2);
    EXPECT_EQ(text(QStringLiteral("SELECT fcredit FROM xpzk WHERE facctid1 = '1002'")), QStringLiteral("-300.00"));
    EXPECT_EQ(text(QStringLiteral("SELECT Nz(fdebit, '') FROM xpzk WHERE facctid1 = '1002'")), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT fdebit FROM xpzk WHERE facctid1 = '6603'")), QStringLiteral("-300.00"));
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT fmodule FROM xpzk")), QStringList{QStringLiteral("RA")});
    // The lines of the voucher are numbered from 1 in fcash, and the queries below use that number
    // to pick the foreign account's line.
    EXPECT_EQ(column(QStringLiteral("SELECT fcash FROM xpzk ORDER BY fcash")), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // The voucher carries the last day of the month being adjusted.
    EXPECT_EQ(text(QStringLiteral("SELECT fdate1 FROM xpzk WHERE fcash = '1'")), QStringLiteral("2024-5-31"));
    EXPECT_EQ(text(QStringLiteral("SELECT fcyid FROM xpzk WHERE fcash = '1'")), QStringLiteral("USD"));
    EXPECT_EQ(text(QStringLiteral("SELECT huilv5 FROM bibie WHERE bbdm = 'USD'")), QStringLiteral("6.8"));
    EXPECT_EQ(text(QStringLiteral("SELECT pzh5 FROM m4box")), QStringLiteral("4"));
    // an ordinary voucher: neither audited nor posted
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM xpzk WHERE fchecker IS NULL AND fposted = False")), QStringLiteral("2"));
}

// One balance to revalue and the credit expected on its account. The amounts are text, so the
// expected cents never pass through a floating-point number, and the Chinese side markers go
// through fromUtf8.
struct RevaluationCase {
    const char* side;
    const char* conversion;
    const char* foreign;
    const char* home;
    const char* rate;
    const char* credit;
};

// Adds a parameter to the fixture, so SetUp builds a new book for each case in the list below.
class Revaluation : public ExchangeTest, public ::testing::WithParamInterface<RevaluationCase> {};

TEST_P(Revaluation, BooksTheDifferenceOnTheAccountsSide)
{
    const RevaluationCase& c = GetParam();
    addForeignAccount(QStringLiteral("1002"), QString::fromUtf8(c.side), QString::fromUtf8(c.conversion),
                      QString::fromUtf8(c.foreign), QString::fromUtf8(c.home));
    int number = 0;
    ASSERT_EQ(ExchangeAdjustment().Write(at(QString::fromUtf8(c.rate)), voucher(), number), ExchangeAdjustment::Result::Written);
    EXPECT_EQ(text(QStringLiteral("SELECT fcredit FROM xpzk WHERE facctid1 = '1002'")), QString::fromUtf8(c.credit));
    // The offsetting debit has the same amount and the same sign as the credit, whichever side the
    // account is on.
    EXPECT_EQ(text(QStringLiteral("SELECT fdebit FROM xpzk WHERE facctid1 = '6603'")), QString::fromUtf8(c.credit));
}

// A credit account reverses the subtraction: 6800 - 6500 gives 300.00. With conversion "/" the
// foreign amount is divided by the rate: 1000 / 5 = 200, and 160 - 200 = -40.00. In the last case
// 333.33 × 6.12345 = 2041.1295885, so 2000 less that is -41.1295885, rounded to -41.13.
INSTANTIATE_TEST_SUITE_P(
    Directions, Revaluation,
    ::testing::Values(RevaluationCase{"贷", "*", "1000", "6500.00", "6.8", "300.00"}, // a liability that rose: a loss
                      RevaluationCase{"借", "/", "1000", "160.00", "5", "-40.00"},     // revalued by division
                      RevaluationCase{"借", "*", "333.33", "2000.00", "6.12345", "-41.13"}));

// The difference is taken exactly and rounded once to the cent, half away from zero: neither the
// product's 15 significant digits nor a revalued amount rounded first may move a cent.
TEST_F(ExchangeTest, TheDifferenceIsExactAndRoundedOnce)
{
    // In the first case the exact difference is -977586.3049999626, which rounds to -977586.30.
    // Taking the product as .995 would make it -977586.305, and half away from zero would then
    // give -977586.31, a cent off.
    const RevaluationCase cases[] = {
        // revalued 20380061.9949999626, whose 15 significant digits say .995
        {"借", "*", "2984996.26", "19402475.69", "6.82750001", "-977586.30"},
        // thirteen digits at 6.8275: revalued 477847926691.8746
        {"借", "*", "69988711342.64", "454926623727.16", "6.8275", "-22921302964.71"},
        // a division on a half cent: 10607752021.665 − 13055694795.90 is −2447942774.235
        {"贷", "/", "84862016173.32", "13055694795.90", "8", "-2447942774.24"},
        // 1.00 − 0.005 is 0.995, not 1.00 − 0.01
        {"借", "*", "1", "1.00", "0.005", "1.00"},
        // 1.00 − 1.01 / 2 is 0.495, not 1.00 − 0.51
        {"借", "/", "1.01", "1.00", "2", "0.50"},
        // foreign × rate past 2^63 in cents at the rate's decimals: 1,024,126,851.00 exactly
        {"借", "*", "150000000.00", "975000000.00", "6.82751234", "-49126851.00"},
        // a half cent there, on either side: revalued 10,000,112,239,760.775
        {"借", "*", "1464678750000.00", "9876543210987.65", "6.82751234", "-123569028773.13"},
        {"贷", "*", "1464678750000.00", "9876543210987.65", "6.82751234", "123569028773.13"},
        // thirteen digits each, divided: home × rate past 2^63 before the division
        {"借", "/", "9999999999999.99", "9876543210987.65", "6.82751234", "8411880900322.39"},
    };
    for (const RevaluationCase& c : cases) {
        SCOPED_TRACE(c.foreign);
        // Clears the balance left by the case before, so the account has just the one about to be
        // set.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM qpyeyjlj WHERE facctid = '1002'"));
        addForeignAccount(QStringLiteral("1002"), QString::fromUtf8(c.side), QString::fromUtf8(c.conversion),
                          QString::fromUtf8(c.foreign), QString::fromUtf8(c.home));
        // Compute returns the account lines without the gain or loss line, so one foreign account
        // gives one line. It needs no voucher details, which lets the arithmetic be tested on its
        // own.
        const std::vector<ExchangeAdjustment::Line> lines = ExchangeAdjustment().Compute(at(QString::fromUtf8(c.rate)));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].amount.toText(), QString::fromUtf8(c.credit));
    }
}

// The largest balances a book holds give their voucher; a difference no voucher line can hold (a
// balance of thirteen digits revalued to fourteen) is refused in words, and nothing is written.
TEST_F(ExchangeTest, TheLargestBalancesGiveTheirVoucherOrARefusalInWords)
{
    addForeignAccount(QStringLiteral("1002"), QStringLiteral("借"), QStringLiteral("*"), QStringLiteral("150000000.00"),
                      QStringLiteral("975000000.00"));
    int number = 0;
    ASSERT_EQ(ExchangeAdjustment().Write(at(QStringLiteral("6.82751234")), voucher(), number), ExchangeAdjustment::Result::Written);
    EXPECT_EQ(text(QStringLiteral("SELECT fcredit FROM xpzk WHERE facctid1 = '1002'")), QStringLiteral("-49126851.00"));
    EXPECT_EQ(text(QStringLiteral("SELECT fdebit FROM xpzk WHERE facctid1 = '6603'")), QStringLiteral("-49126851.00"));

    // Removes the voucher just written, so the dump taken below starts from an empty xpzk and
    // would show a stray line at once.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk"));
    // 9999999999999.99 at 6.82751234 comes to 68275123399999.93, which has fourteen digits before
    // the point, one more than the balance it came from.
    setBalance(QStringLiteral("1002"), {{QStringLiteral("w5"), QStringLiteral("9999999999999.99")}, {QStringLiteral("z5"), QString()}});
    const QStringList before = dump({QStringLiteral("xpzk"), QStringLiteral("m4box"), QStringLiteral("bibie")});
    try {
        ExchangeAdjustment().Write(at(QStringLiteral("6.82751234")), voucher(), number);
        // Reached only if Write returns without throwing. Without this line a missing refusal
        // would pass unnoticed.
        ADD_FAILURE() << "written";
    } catch (const mdlGlobal::Refusal& refusal) {
        EXPECT_TRUE(refusal.description().contains(QStringLiteral("-68,275,123,399,999.93超出凭证金额栏的位数，不能保存！")))
            << refusal.description().toStdString();
    }
    // Comparing m4box and bibie too shows that the refusal left neither a used-up number nor a
    // closing rate behind.
    EXPECT_EQ(dump({QStringLiteral("xpzk"), QStringLiteral("m4box"), QStringLiteral("bibie")}), before);
}

TEST_F(ExchangeTest, TheVoucherBalancesWhenItsLinesRoundApart)
{
    // two lines of x.xx5 each: the gain/loss line is the sum of the lines as written
    addForeignAccount(QStringLiteral("1002"), QStringLiteral("借"), QStringLiteral("*"), QStringLiteral("1"), QStringLiteral("0"));
    addForeignAccount(QStringLiteral("1003"), QStringLiteral("借"), QStringLiteral("*"), QStringLiteral("1"), QStringLiteral("0"));
    int number = 0;
    ASSERT_EQ(ExchangeAdjustment().Write(at(QStringLiteral("0.005")), voucher(), number), ExchangeAdjustment::Result::Written);
    // Each account gives 0 - 0.005 = -0.005, written as -0.01. Summing the exact differences and
    // rounding once would give -0.01 here against two lines totalling -0.02, and the voucher would
    // not balance.
    EXPECT_EQ(text(QStringLiteral("SELECT fdebit FROM xpzk WHERE facctid1 = '6603'")), QStringLiteral("-0.02"));
}

// Account 1002 gives 6500 - 6800 = -300.00 and account 2202, with negative balances, gives -6500 +
// 6800 = 300.00. The total is zero, so no voucher is made even though both accounts have a
// difference. The closing rate is not stored either, since bibie is part of the dump.
TEST_F(ExchangeTest, CancellingDifferencesWriteNothing)
{
    addForeignAccount(QStringLiteral("1002"), QStringLiteral("借"), QStringLiteral("*"), QStringLiteral("1000"), QStringLiteral("6500.00"));
    addForeignAccount(QStringLiteral("2202"), QStringLiteral("借"), QStringLiteral("*"), QStringLiteral("-1000"), QStringLiteral("-6500.00"));
    const QStringList before = dump({QStringLiteral("xpzk"), QStringLiteral("m4box"), QStringLiteral("bibie")});
    int number = 0;
    EXPECT_EQ(ExchangeAdjustment().Write(at(QStringLiteral("6.8")), voucher(), number),
              ExchangeAdjustment::Result::NothingToAdjust);
    EXPECT_EQ(dump({QStringLiteral("xpzk"), QStringLiteral("m4box"), QStringLiteral("bibie")}), before);
}

TEST_F(ExchangeTest, TheNumberFollowsTheHighestNumberUsedInTheMonth)
{
    addForeignAccount(QStringLiteral("1002"), QStringLiteral("借"), QStringLiteral("*"), QStringLiteral("1000"), QStringLiteral("6500.00"));
    // Voucher 9 of the same word is in the book while the counter still says 3. Following the
    // counter alone would give 4, so the highest number in use has to win, and the counter then
    // catches up to 10.
    addLine(9, QStringLiteral("6603"), QStringLiteral("1.00"), {}, {{QStringLiteral("fgroup"), QStringLiteral("记")}});
    int number = 0;
    ASSERT_EQ(ExchangeAdjustment().Write(at(QStringLiteral("6.8")), voucher(), number), ExchangeAdjustment::Result::Written);
    EXPECT_EQ(number, 10);
    EXPECT_EQ(text(QStringLiteral("SELECT pzh5 FROM m4box")), QStringLiteral("10"));
}

TEST_F(ExchangeTest, VoucherDetailsAreCheckedInOrder)
{
    addAccount(QStringLiteral("6601"), QStringLiteral("销售费用"));
    // The third argument places 660101 under 6601. That makes 6601 a summary account, which a
    // voucher line may not use.
    addAccount(QStringLiteral("660101"), QStringLiteral("广告费"), QStringLiteral("6601"));
    const ExchangeAdjustment adjustment;
    // Passes account, summary and word and leaves the other details empty, so the final passing
    // call also shows that those are not required. An empty message means the details were
    // accepted.
    auto refusal = [&adjustment](const QString& account, const QString& summary, const QString& word) {
        return adjustment.CheckVoucher({account, {}, summary, word, {}, {}}).message;
    };
    EXPECT_EQ(refusal({}, QStringLiteral("x"), QStringLiteral("记")), QStringLiteral("必须输入科目代码，否则不能生成凭证！"));
    EXPECT_EQ(refusal(QStringLiteral("6603"), {}, QStringLiteral("记")), QStringLiteral("必须输入凭证摘要，否则不能生成凭证！"));
    EXPECT_EQ(refusal(QStringLiteral("6603"), QStringLiteral("x"), {}), QStringLiteral("必须选择凭证字，否则不能生成凭证！"));
    EXPECT_EQ(refusal(QStringLiteral("9999"), QStringLiteral("x"), QStringLiteral("记")), QStringLiteral("您所输入的科目不存在，请重新输入！"));
    EXPECT_EQ(refusal(QStringLiteral("6601"), QStringLiteral("x"), QStringLiteral("记")), QStringLiteral("您输入的科目必须是明细科目！"));
    EXPECT_EQ(refusal(QStringLiteral("6603"), QStringLiteral("x"), QStringLiteral("记")), QString());
}

// The wizard checks a box as soon as Enter is pressed in it. Its wording for an unknown account
// and for a summary account differs from that of CheckVoucher, so the two sets of texts cannot be
// swapped for each other.
TEST_F(ExchangeTest, EnterInEachVoucherBoxChecksItBeforeMovingOn)
{
    addAccount(QStringLiteral("6601"), QStringLiteral("销售费用"));
    addAccount(QStringLiteral("660101"), QStringLiteral("广告费"), QStringLiteral("6601"));
    SETTLE_qmth wizard;
    // An empty refusal marks the entry that must be accepted: no box is expected for it, and the
    // count at the end would reveal one.
    const struct { QString typed, refusal; } accounts[] = {
        {QString(), QStringLiteral("必须输入科目代码，否则不能生成凭证！")},
        {QStringLiteral("9999"), QStringLiteral("输入科目不正确，请重新输入！")},
        {QStringLiteral("6601"), QStringLiteral("输入的科目必须为明细科目，请重新输入！")},
        {QStringLiteral("6603"), QString()},
    };
    for (const auto& a : accounts) {
        if (!a.refusal.isEmpty())
            boxes.expectMsgBox(a.refusal, dialogs::vbOK);
        wizard.accountBox()->setText(a.typed);
        QTest::keyClick(wizard.accountBox(), Qt::Key_Return);
    }
    boxes.expectMsgBox(QStringLiteral("必须输入凭证摘要，否则不能生成凭证！"), dialogs::vbOK);
    // Blanks alone do not count as a summary.
    wizard.summaryBox()->setText(QStringLiteral("  "));
    QTest::keyClick(wizard.summaryBox(), Qt::Key_Return);
    boxes.expectMsgBox(QStringLiteral("必须选择凭证字，否则不能生成凭证！"), dialogs::vbOK);
    wizard.wordList()->setCurrentIndex(-1);
    QTest::keyClick(wizard.wordList(), Qt::Key_Return);
    wizard.wordList()->setCurrentIndex(0);
    QTest::keyClick(wizard.wordList(), Qt::Key_Return); // a word is chosen: no box
    // Three account refusals, one for the summary and one for the word. The accepted account and
    // the chosen word add none.
    EXPECT_EQ(boxes.recorded().size(), 5);
}

TEST_F(ExchangeTest, ARateOfNothingIsRefusedAndWritesNothing)
{
    // both conversions: by multiplication a rate of 0 would credit the whole home balance away
    addForeignAccount(QStringLiteral("1002"), QStringLiteral("借"), QStringLiteral("*"), QStringLiteral("1000"), QStringLiteral("6500.00"));
    addForeignAccount(QStringLiteral("1003"), QStringLiteral("借"), QStringLiteral("/"), QStringLiteral("1000"), QStringLiteral("160.00"));
    const QStringList before = dump({QStringLiteral("xpzk"), QStringLiteral("m4box"), QStringLiteral("bibie")});
    // A blank rate has its own message, while zero, a negative figure and text that is no number
    // share the other. The form 0.0000 is what a zero looks like at the four decimals of the rate
    // cell.
    const struct { const char* rate; const char* refusal; } cases[] = {
        {"", "请输入美元的期末汇率！"},
        {"0", "美元的期末汇率必须大于零，请重新输入！"},
        {"0.0000", "美元的期末汇率必须大于零，请重新输入！"},
        {"-6.8", "美元的期末汇率必须大于零，请重新输入！"},
        {"abc", "美元的期末汇率必须大于零，请重新输入！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        EXPECT_EQ(ExchangeAdjustment::CheckRates(at(QString::fromUtf8(c.rate))), QString::fromUtf8(c.refusal));
        // Compute guards itself: with a refused rate it gives no lines even when nobody called
        // CheckRates first. Account 1003 converts by division, where a rate of zero has no result
        // at all.
        EXPECT_TRUE(ExchangeAdjustment().Compute(at(QString::fromUtf8(c.rate))).empty());
        int number = 0;
        EXPECT_EQ(ExchangeAdjustment().Write(at(QString::fromUtf8(c.rate)), voucher(), number),
                  ExchangeAdjustment::Result::RateRefused);
    }
    EXPECT_EQ(dump({QStringLiteral("xpzk"), QStringLiteral("m4box"), QStringLiteral("bibie")}), before);
    // The smallest rate that four decimals can express is still above zero and must pass.
    EXPECT_EQ(ExchangeAdjustment::CheckRates(at(QStringLiteral("0.0001"))), QString());
}

// A closing rate typed into its cell (four rate decimals) is the rate kept, after a click on the cell
// or an arrow key to it, committed by Enter: the digits the integer part has no room for (11 at four
// decimals) are refused, never moved past the point.
TEST_F(ExchangeTest, AClosingRateTypedIsTheRateKept)
{
    // The third and fourth figures have 13 and 14 digits. The first eleven are kept and the rest
    // are dropped, so both end as 12345678901.0000. Shorter figures are just filled out to four
    // decimals.
    const struct {
        const char* typed;
        const char* kept;
    } figures[] = {{"1500", "1500.0000"},
                   {"1234567", "1234567.0000"},
                   {"1234567890123", "12345678901.0000"},
                   {"12345678901234", "12345678901.0000"},
                   {"6.8", "6.8000"}};
    for (const bool byArrow : {false, true}) {
        for (const auto& figure : figures) {
            SCOPED_TRACE(std::string(figure.typed) + (byArrow ? " after an arrow key" : " after a click"));
            // A new wizard for each figure, so no open editor or earlier rate carries over from
            // the case before.
            SETTLE_qmth wizard;
            // The typed keys go to whatever widget has the focus, so the window has to be shown
            // and active first.
            testsupport::showActive(&wizard);
            wizard.cmdForward_Click();
            QTableWidget* grid = wizard.grid();
            ASSERT_EQ(grid->rowCount(), 1);
            // The rate is in column 2. The arrow case clicks column 1 and moves right, the other
            // clicks the rate cell itself, and both must arrive at column 2 before typing starts.
            const int from = byArrow ? 1 : 2;
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, from)).center());
            if (byArrow)
                testsupport::keyOnFocus(Qt::Key_Right);
            ASSERT_EQ(grid->currentColumn(), 2);
            testsupport::typeOnFocus(QString::fromLatin1(figure.typed));
            // Saves a picture of the wizard in mid-edit when the environment variable names a
            // folder. With the variable unset this does nothing, and no check depends on it.
            if (const QString shots = qEnvironmentVariable("CORVANE_SHOTS"); !shots.isEmpty())
                wizard.grab().save(QDir(shots).filePath(QStringLiteral("SETTLE_qmth-%1.png").arg(QString::fromLatin1(figure.typed))));
            testsupport::keyOnFocus(Qt::Key_Return);
            QApplication::processEvents(); // the view commits the editor after the key
            // Stops here if the cell has no item, since the next line reads through that pointer.
            ASSERT_TRUE(grid->item(0, 2));
            EXPECT_EQ(grid->item(0, 2)->text(), QString::fromLatin1(figure.kept));
        }
    }
}

TEST_F(ExchangeTest, TheRatePageRefusesAClosingRateOfZero)
{
    SETTLE_qmth wizard;
    wizard.cmdForward_Click();
    ASSERT_EQ(wizard.grid()->rowCount(), 1);
    wizard.grid()->item(0, 2)->setText(QStringLiteral("0"));
    // The expected text is a pattern, and the anchors make it match the whole message, not just a
    // part of it.
    boxes.expectMsgBox(QStringLiteral("^美元的期末汇率必须大于零，请重新输入！$"), dialogs::vbOK);
    wizard.cmdForward1_Click();
    // The refusal leaves the wizard on the rate page, where the figure can be corrected. The same
    // button with 6.8 then moves on to page 2.
    EXPECT_EQ(wizard.page(), 1);
    wizard.grid()->item(0, 2)->setText(QStringLiteral("6.8"));
    wizard.cmdForward1_Click();
    EXPECT_EQ(wizard.page(), 2);
}

TEST_F(ExchangeTest, AClosedMonthTakesNoAdjustment)
{
    // a closed December still reads as the current month until the year-end carry
    setSettings({{QStringLiteral("ue"), 12}, {QStringLiteral("sfjz12"), true}});
    addForeignAccount(QStringLiteral("1002"), QStringLiteral("借"), QStringLiteral("*"), QStringLiteral("1000"), QStringLiteral("6500.00"));
    // addForeignAccount filled month 5 only. With December balances in place there is a real
    // difference of 300.00 to book, so the result cannot be put down to a lack of anything to
    // adjust.
    setBalance(QStringLiteral("1002"), {{QStringLiteral("w12"), QStringLiteral("1000")}, {QStringLiteral("z12"), QStringLiteral("6500.00")}});
    const QStringList before = dump({QStringLiteral("xpzk"), QStringLiteral("m4box"), QStringLiteral("bibie")});
    int number = 0;
    EXPECT_EQ(ExchangeAdjustment().Write(at(QStringLiteral("6.8")), voucher(), number), ExchangeAdjustment::Result::MonthClosed);
    EXPECT_EQ(dump({QStringLiteral("xpzk"), QStringLiteral("m4box"), QStringLiteral("bibie")}), before);

    // The same refusal by way of the wizard. The currency and rate pages still open in a closed
    // month, and the message comes only when the last button tries to write.
    SETTLE_qmth wizard;
    wizard.cmdForward_Click();
    wizard.grid()->item(0, 2)->setText(QStringLiteral("6.8"));
    wizard.cmdForward1_Click();
    // Fills in the voucher details directly, so the last button has a complete voucher and the
    // closed month is the one thing left to refuse.
    wizard.setVoucher(voucher());
    boxes.expectMsgBox(QStringLiteral("^本月已经结账，不能再进行期末调汇！$"), dialogs::vbOK);
    wizard.cmdOver_Click();
    EXPECT_EQ(dump({QStringLiteral("xpzk"), QStringLiteral("m4box"), QStringLiteral("bibie")}), before);
}

// The opening rate is otherwise the rate stored for the month before, as huilv4 is for month 5.
// January has no such month in its year, so the opening rate of the year is read from huilv13.
TEST_F(ExchangeTest, OpeningRatesOfJanuaryAreTheYearOpening)
{
    setSettings({{QStringLiteral("ue"), 1}});
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE bibie SET huilv13 = '6.1' WHERE bbdm = 'USD'"));
    const auto currencies = ExchangeAdjustment().ForeignCurrencies();
    // bibie also holds RMB, but that is the home currency named in qpls, so it is left out of the
    // list.
    ASSERT_EQ(currencies.size(), 1u);
    EXPECT_EQ(currencies[0].name, QStringLiteral("美元"));
    EXPECT_EQ(currencies[0].openingRate, QStringLiteral("6.1"));
}

// The wizard lists the foreign currencies with their opening rates; when another operator adds,
// removes or renames a currency, or changes an opening rate, before 完成, the voucher is refused with
// the warning and nothing is written: no rate, no number, no line.
TEST_F(ExchangeTest, AdjustmentOverCurrenciesAnotherOperatorChangedIsRefused)
{
    struct Case {
        const char* what;
        const char* change;
    };
    // The added currency has no account in the book and would change no amount, yet it still
    // refuses the voucher: the comparison covers the whole list, not just the currencies being
    // adjusted.
    const Case cases[] = {
        {"a currency added", "INSERT INTO bibie (bbdm, biming, zsfs, huilv4) VALUES ('EUR', '欧元', '*', '7.9')"},
        {"the opening rate changed", "UPDATE bibie SET huilv4 = '6.6' WHERE bbdm = 'USD'"},
        {"the currency renamed", "UPDATE bibie SET biming = '美金' WHERE bbdm = 'USD'"},
        {"the currency deleted", "DELETE FROM bibie WHERE bbdm = 'USD'"},
    };
    addForeignAccount(QStringLiteral("1002"), QStringLiteral("借"), QStringLiteral("*"), QStringLiteral("1000"), QStringLiteral("6500.00"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList original = dump({QStringLiteral("bibie")});
        // The wizard reads the currencies before the change below is made, so by the time of the
        // last button its list is out of date.
        SETTLE_qmth wizard;
        wizard.cmdForward_Click();
        wizard.grid()->item(0, 2)->setText(QStringLiteral("6.8"));
        wizard.cmdForward1_Click();
        wizard.setVoucher(voucher());
        mdlDAO::ExecuteSql(QString::fromUtf8(c.change));
        // Taken after the other operator's change, so the comparison shows that the change itself
        // stays and that the refused voucher added nothing to it.
        const QStringList before = dump({QStringLiteral("xpzk"), QStringLiteral("m4box"), QStringLiteral("bibie")});
        // The message is escaped because expectMsgBox reads its text as a pattern, and punctuation
        // in it could otherwise match something else.
        boxes.expectMsgBox(QRegularExpression::escape(ExchangeAdjustment::kCurrenciesChangedMessage), dialogs::vbOK);
        wizard.cmdOver_Click();
        EXPECT_EQ(boxes.recorded().back().icon, dialogs::vbExclamation);
        EXPECT_EQ(dump({QStringLiteral("xpzk"), QStringLiteral("m4box"), QStringLiteral("bibie")}), before);
        // the book as it was for the next case
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM bibie WHERE bbdm <> 'RMB'"));
        testsupport::InsertRow(QStringLiteral("bibie"), {{QStringLiteral("bbdm"), QStringLiteral("USD")}, {QStringLiteral("biming"), QStringLiteral("美元")},
                                                         {QStringLiteral("zsfs"), QStringLiteral("*")}, {QStringLiteral("huilv4"), QStringLiteral("6.5")}});
        // Confirms that the row was put back exactly. A leftover from one case would otherwise
        // spoil the next, or the plain Write after the loop.
        ASSERT_EQ(dump({QStringLiteral("bibie")}), original);
    }
    // the list as stored is written
    int number = 0;
    EXPECT_EQ(ExchangeAdjustment().Write(at(QStringLiteral("6.8")), voucher(), number), ExchangeAdjustment::Result::Written);
}

} // namespace
