// Bad debts: the saves of the settings, the age groups and their deletion, and the yearly provision
// with its once-a-year record.
#include "support/ScriptedDialogs.h"
#include "support/VoucherBook.h"

#include "core/mdlDAO.h"
#include "currentaccounts/CA_BadDebt.h"
#include "currentaccounts/store/BadDebt.h"
#include "core/FormRegistry.h"
#include "core/LoadedRecord.h"
#include "platform/app/App.h"
#include "platform/vb/vb.h"
#include "support/FigureTyping.h"
#include "support/Keys.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

using vouchertest::VoucherBookTest;
using BadDebt::Method;

namespace {

// Gives each test the same small book: one receivable account, 1122, and the two accounts a
// provision is written to, 1231 on the credit side and 6701 on the debit side. Tests add only the
// balances, voucher lines and age groups they need, call the store functions or drive a window,
// and then read the tables back with SQL.
class BadDebtTest : public VoucherBookTest {
protected:
    void SetUp() override
    {
        VoucherBookTest::SetUp();
        // One table holds four kinds of row, told apart by diffent: A for the balance percentage
        // settings, B for the direct write-off settings, C for the age groups and D for the record
        // of a year's provision. Tests that count all its rows depend on starting from an empty
        // table.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM zhanghzb"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM hexiao_guanxibiao"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM m4box"));
        // The voucher type the provisions are written under. Its long name comes back in the
        // success message, and pzh12 of this row reads 1 after the first provision voucher.
        testsupport::InsertRow(QStringLiteral("m4box"), {{QStringLiteral("lb"), QStringLiteral("转")},
                                                         {QStringLiteral("pzlbsx"), QStringLiteral("转帐凭证")}});
        // The two attributes set here are what brings an account into the provision. The age test
        // gives account 1124 the same pair, and its opening balance is then counted too; 1231 and
        // 6701 are created without them.
        addAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), {},
                   {{QStringLiteral("kmxz"), QStringLiteral("往来科目")}, {QStringLiteral("wlsx"), QStringLiteral("应收账款")}});
        addAccount(QStringLiteral("1231"), QStringLiteral("坏账准备"), {}, {{QStringLiteral("jd"), QStringLiteral("贷")}});
        addAccount(QStringLiteral("6701"), QStringLiteral("资产减值损失"));
        // These values let a provision run: the book stands in December and December is not
        // closed. The ProvisionRefused cases each change a single one of them and rely on the
        // others staying as set here.
        setSettings({{QStringLiteral("ue"), 12}, {QStringLiteral("sfjz5"), true}, {QStringLiteral("sfjz11"), true},
                     {QStringLiteral("sfqywlgl"), true}});
    }

    void TearDown() override
    {
        // The clock is pinned through a function of the app namespace, not in the fixture object,
        // so a date fixed by an age test would carry over into the next test if it were not
        // released here.
        app::setFixedNow(std::nullopt);
        VoucherBookTest::TearDown();
    }

    // The first account is the counter account (1231, credited) and the second the bad debt
    // account (6701, debited); swapping them turns the voucher round. With the category 核算项目 an
    // account needs no item, so the empty third value passes the checks, while a category such as
    // 客户 demands one. The percentage is in per cent: 5 means 5%, not a fraction.
    static BadDebt::Settings accounts(const QString& percent = QStringLiteral("5"))
    {
        return {{QStringLiteral("1231"), QStringLiteral("核算项目"), {}}, {QStringLiteral("6701"), QStringLiteral("核算项目"), {}}, percent};
    }

    // The window shown on its age groups with the test's accounts: the grid a user types into.
    static QTableWidget* ageGroupsOf(CA_BadDebt& window)
    {
        testsupport::showActive(&window);
        // Choosing the method fills the grid from the stored groups, so a test must insert its
        // groups before it calls this helper. The grid's last row is then the open one, where a
        // new group is typed.
        window.chooseMethod(Method::AgeGroups);
        window.setSettings(accounts());
        return window.groupGrid();
    }
    // Each run is dated 2024-12-31, which is where the 2024 and 202412 in the expected vouchers
    // and records come from. A test that needs another percentage changes the copy it gets.
    static BadDebt::Provision provision(Method method)
    {
        return {method, accounts(), QStringLiteral("转"), QDate(2024, 12, 31), QStringLiteral("年末坏账准备金额")};
    }

    // A deletion through the store as a window that loaded nothing asks for it: whether it emptied the boxes.
    static bool deleteGroup(int row, const std::vector<QString>& days)
    {
        // An empty record stands for a window that loaded nothing, and the deletion goes through
        // with it even though groups are stored. The flag starts false so that a true result can
        // only come from the call.
        QByteArray notLoaded;
        bool emptied = false;
        EXPECT_TRUE(BadDebt::DeleteAgeGroup(row, days, accounts(), notLoaded, emptied).isEmpty());
        return emptied;
    }

    // Writes a group row directly, past the checks of CommitGroupRow. The code is the range of
    // days, the name its upper limit, and the percentage must be in the stored form, such as
    // 5.0000%. The accounts and the method name are left unset; tests that need them write them
    // separately or check that the store fills them in.
    static void group(int id, const QString& code, const QString& days, const QString& percent)
    {
        testsupport::InsertRow(QStringLiteral("zhanghzb"), {{QStringLiteral("id"), id}, {QStringLiteral("diffent"), QStringLiteral("C")},
                                                            {QStringLiteral("code"), code}, {QStringLiteral("name"), days},
                                                            {QStringLiteral("precent"), percent}});
    }

    testsupport::ScriptedDialogs boxes;
};

TEST_F(BadDebtTest, BalancePercentageProvisionWritesTwoEqualLinesAndItsRecord)
{
    // The November closing balance is the base of the December provision: 10000.00 × 5% = 500.00.
    setBalance(QStringLiteral("1122"), {{QStringLiteral("z11"), QStringLiteral("10000.00")}});
    const auto result = BadDebt::RunProvision(provision(Method::BalancePercent));
    EXPECT_EQ(result.text, QStringLiteral("已生成了一张转帐凭证，凭证字号为：转字第1号！"));
    // Debit and credit are joined with colons so that the side shows: 1231::500.00 has an empty
    // debit and a credit of 500.00, and 6701:500.00: is the reverse. The order by fcash also fixes
    // that the credit line comes first.
    EXPECT_EQ(column(QStringLiteral("SELECT facctid1 & ':' & Nz(fdebit, '') & ':' & Nz(fcredit, '') FROM xpzk ORDER BY fcash")),
              (QStringList{QStringLiteral("1231::500.00"), QStringLiteral("6701:500.00:")}));
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT ue & '/' & fperiod & '/' & fdate1 FROM xpzk")),
              QStringList{QStringLiteral("12/202412/2024-12-31")});
    // The yearly record keeps the year, the number and type of the voucher, and the period. The
    // refusal of a second run quotes the type and number as [转 - 1].
    EXPECT_EQ(column(QStringLiteral("SELECT l3 & '|' & l4 & '|' & l5 & '|' & l6 FROM zhanghzb WHERE diffent = 'D'")),
              QStringList{QStringLiteral("2024|1|转|12")});
    EXPECT_EQ(text(QStringLiteral("SELECT pzh12 FROM m4box")), QStringLiteral("1"));

    // once the first voucher is posted (December now has a closing balance), a second run names it
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE xpzk SET fposted = True"));
    setBalance(QStringLiteral("1122"), {{QStringLiteral("z12"), QStringLiteral("10000.00")}});
    // The dump is taken after the posting and the new balance, so the comparison below shows only
    // what the refused run itself changes, which must be nothing.
    const QStringList before = dump({QStringLiteral("xpzk"), QStringLiteral("zhanghzb")});
    EXPECT_EQ(BadDebt::RunProvision(provision(Method::BalancePercent)).text,
              QStringLiteral("一年只能计提一次坏帐，你已生成字号为[转 - 1]的凭证，不能再提。"));
    EXPECT_EQ(dump({QStringLiteral("xpzk"), QStringLiteral("zhanghzb")}), before);
}

TEST_F(BadDebtTest, APercentageOfCentsRoundsOnceForBothLines)
{
    // 12345.67 × 5% = 617.2835, which rounds to 617.28.
    setBalance(QStringLiteral("1122"), {{QStringLiteral("z11"), QStringLiteral("12345.67")}});
    auto p = provision(Method::BalancePercent);
    p.settings.percent = QStringLiteral("5");
    BadDebt::RunProvision(p);
    // Each line has just one side filled, so joining the two columns leaves its single amount. Two
    // equal figures therefore mean that the voucher balances after rounding.
    EXPECT_EQ(column(QStringLiteral("SELECT Nz(fdebit, '') & Nz(fcredit, '') FROM xpzk")),
              (QStringList{QStringLiteral("617.28"), QStringLiteral("617.28")}));
}

// One state of the book in which no provision may be made. The name becomes part of the GoogleTest
// test name, so it must consist of letters, digits or underscores, without spaces; the settings
// are laid over those of SetUp.
struct ProvisionRefusal {
    const char* name;
    QVariantMap settings;
    const char* message;
};

class ProvisionRefused : public BadDebtTest, public ::testing::WithParamInterface<ProvisionRefusal> {};

TEST_P(ProvisionRefused, WritesNothing)
{
    // The balance is one that would give a provision of 500.00, so the period is the only thing
    // left that can cause the refusal. The counts then prove that neither a voucher line nor a
    // yearly record was left behind.
    setBalance(QStringLiteral("1122"), {{QStringLiteral("z11"), QStringLiteral("10000.00")}});
    setSettings(GetParam().settings);
    EXPECT_EQ(BadDebt::RunProvision(provision(Method::BalancePercent)).text, QString::fromUtf8(GetParam().message));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM xpzk")), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM zhanghzb")), QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(
    Period, ProvisionRefused,
    ::testing::Values(ProvisionRefusal{"November", {{QStringLiteral("ue"), 11}}, "会计期间不是12月，不能计提坏账准备！"},
                      ProvisionRefusal{"DecemberClosed", {{QStringLiteral("sfjz12"), true}}, "12月已结帐不能计提坏账！"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BadDebtTest, AZeroBalanceAndUnpostedVouchersAreRefused)
{
    // No balance has been set for 1122, so there is nothing to provide for. Once the unposted line
    // of 1.00 exists, the same request is answered with the demand to post first, and no longer
    // with the zero balance.
    EXPECT_EQ(BadDebt::RunProvision(provision(Method::DirectWriteOff)).text, QStringLiteral("应收科目金额为零，不能生成凭证。"));
    addLine(1, QStringLiteral("1122"), QStringLiteral("1.00"), {}, {{QStringLiteral("ue"), QStringLiteral("12")}});
    EXPECT_EQ(BadDebt::RunProvision(provision(Method::DirectWriteOff)).text,
              QStringLiteral("你还有没有过账的凭证，请你先过账再提坏账！"));
}

TEST_F(BadDebtTest, AgeGroupsTakeTheOpenPartOfLinesAndOpeningsByAge)
{
    // The pinned day leads to the reference day 2024-12-20, not to the date of the provision. If
    // ages were counted from 2025-01-20 itself, the first line would be 31 days old and fall into
    // the 50% group, and the total would no longer be 500.00.
    app::setFixedNow(QDateTime(QDate(2025, 1, 20), QTime(9, 0)));
    group(1, QStringLiteral("1-30"), QStringLiteral("30"), QStringLiteral("10.0000%"));
    // The last group also takes whatever is older than its upper limit: the opening balance of
    // 1124 dates from March, far beyond 60 days, and is still provided for at 50%.
    group(2, QStringLiteral("30-60"), QStringLiteral("60"), QStringLiteral("50.0000%"));
    // 2024-12-20 is the reference day: the line of that day is in the first group
    addLine(1, QStringLiteral("1122"), QStringLiteral("1000.00"), {},
            {{QStringLiteral("fdate"), QDateTime(QDate(2024, 12, 20), QTime())}, {QStringLiteral("fposted"), true}});
    // 50 days old, 400 of it written off
    addLine(2, QStringLiteral("1122"), QStringLiteral("1000.00"), {},
            {{QStringLiteral("fdate"), QDateTime(QDate(2024, 10, 31), QTime())}, {QStringLiteral("fposted"), true},
             {QStringLiteral("ue"), QStringLiteral("10")}});
    // The write-off is tied to the second voucher by type, number, year, month, line and account,
    // so these values must agree with the line added above. Its amount is in cents: 40000 is
    // 400.00, which leaves 1000.00 - 400.00 = 600.00 open.
    testsupport::InsertRow(QStringLiteral("hexiao_guanxibiao"),
                           {{QStringLiteral("pzzx"), QStringLiteral("记")}, {QStringLiteral("pnumx"), QStringLiteral("2")},
                            {QStringLiteral("pyearx"), QStringLiteral("2024")}, {QStringLiteral("pmonthx"), QStringLiteral("10")},
                            {QStringLiteral("pzflhx"), QStringLiteral("1")}, {QStringLiteral("pzxyje"), QStringLiteral("40000")},
                            {QStringLiteral("hexiaokjkm"), QStringLiteral("1122")}});
    // an account with an opening balance and no line in the year, from the book's start (March): beyond 60 days
    addAccount(QStringLiteral("1124"), QStringLiteral("其他应收"), {},
               {{QStringLiteral("kmxz"), QStringLiteral("往来科目")}, {QStringLiteral("wlsx"), QStringLiteral("应收账款")},
                {QStringLiteral("wlqcs"), QStringLiteral("200.00")}});
    // 1000 × 10% + 600 × 50% + 200 × 50%
    EXPECT_EQ(BadDebt::ProvisionAmount(provision(Method::AgeGroups)).toText(), QStringLiteral("500.00"));
}

TEST_F(BadDebtTest, SavingABalanceMethodInsertsThenUpdatesItsRow)
{
    QByteArray shown;
    // The refused percentage of 0 must not leave a row: the next save answers 保存完毕！, the message
    // for an insert, and only the one after it answers 修改完毕！ for an update.
    EXPECT_EQ(BadDebt::SaveBalancePercentSettings(accounts(QStringLiteral("0")), shown).text, QStringLiteral("请你输入坏账百分比"));
    EXPECT_EQ(BadDebt::SaveBalancePercentSettings(accounts(), shown).text, QStringLiteral("保存完毕！"));
    EXPECT_EQ(BadDebt::SaveBalancePercentSettings(accounts(QStringLiteral("3")), shown).text, QStringLiteral("修改完毕！"));
    // The query has no filter, so a single result also proves that the second save changed the
    // existing row and did not add another.
    EXPECT_EQ(column(QStringLiteral("SELECT hzprecent & '|' & kemux & '|' & kemuy FROM zhanghzb")),
              QStringList{QStringLiteral("3|1231|6701")});
    BadDebt::Settings loaded;
    ASSERT_TRUE(BadDebt::LoadSettings(Method::BalancePercent, loaded, shown));
    EXPECT_EQ(loaded.counter.account, QStringLiteral("1231"));
    EXPECT_EQ(loaded.counter.category, QStringLiteral("核算项目"));
}

TEST_F(BadDebtTest, SavesRefuseUnknownAndParentAccountsAndMissingItems)
{
    addAccount(QStringLiteral("6702"), QStringLiteral("父"));
    // Having 670201 below it turns 6702 into a parent account, which may not be posted to. That is
    // what the second refusal needs.
    addAccount(QStringLiteral("670201"), QStringLiteral("子"), QStringLiteral("6702"));
    auto s = accounts();
    QByteArray shown;
    // The faults are put right one at a time so that each save reaches the next check: the account
    // exists, it has no accounts below it, an item is given for the category 客户, and that item
    // exists. The final count shows that none of the refused saves stored anything.
    s.badDebt.account = QStringLiteral("9999");
    EXPECT_EQ(BadDebt::SaveDirectWriteOffSettings(s, shown).text, QStringLiteral("您输入的科目不存在！请您重新输入。"));
    s.badDebt.account = QStringLiteral("6702");
    EXPECT_EQ(BadDebt::SaveDirectWriteOffSettings(s, shown).text, QStringLiteral("您输入的科目不是明细！请您重新输入。"));
    s.badDebt.account = QStringLiteral("6701");
    s.counter.category = QStringLiteral("客户");
    EXPECT_EQ(BadDebt::SaveDirectWriteOffSettings(s, shown).text, QStringLiteral("请你输入 客户的名称！"));
    s.counter.item = QStringLiteral("C9");
    EXPECT_EQ(BadDebt::SaveDirectWriteOffSettings(s, shown).text, QStringLiteral("核算项目不存在！请重新输入。"));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM zhanghzb")), QStringLiteral("0"));
}

// The age-group provision is the exact sum of each open part times its group's percentage, rounded
// once to the cent, half away from zero.
TEST_F(BadDebtTest, AgeGroupsAreTheExactSumRoundedOnce)
{
    app::setFixedNow(QDateTime(QDate(2025, 1, 20), QTime(9, 0)));
    // Each case catches a different shortcut. Two debits of 0.05 at 10% give 0.005 + 0.005 = 0.01,
    // while rounding each line first would give 0.02. The 13-digit amounts are large enough for
    // the binary error of a double to decide the last cent. 0.03 × 33.3333% is 0.00999999 and must
    // still round up to 0.01.
    const struct {
        QStringList debits;
        const char* percent;
        const char* provision;
    } cases[] = {
        {{QStringLiteral("6584355556296.31")}, "50.0000%", "3292177778148.16"}, // …48.155: a double's cents give …48.15
        {{QStringLiteral("0.05"), QStringLiteral("0.05")}, "10.0000%", "0.01"},  // two half cents make one
        {{QStringLiteral("9876543210987.65")}, "33.3333%", "3292177778148.15"},
        {{QStringLiteral("0.03")}, "33.3333%", "0.01"},
    };
    for (const auto& c : cases) {
        // Voucher numbers and the group id start again at 1 in each case, and lines left from the
        // case before would be added to its sum.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM zhanghzb"));
        group(1, QStringLiteral("1-30"), QStringLiteral("30"), QString::fromLatin1(c.percent));
        int number = 0;
        for (const QString& debit : c.debits)
            addLine(++number, QStringLiteral("1122"), debit, {},
                    {{QStringLiteral("fdate"), QDateTime(QDate(2024, 12, 20), QTime())}, {QStringLiteral("fposted"), true}});
        EXPECT_EQ(BadDebt::ProvisionAmount(provision(Method::AgeGroups)).toText(), QString::fromLatin1(c.provision))
            << c.debits.join(u'+').toStdString() << " at " << c.percent;
    }
}

TEST_F(BadDebtTest, GroupsAreAppendedWithRisingDaysAndNeverRewritten)
{
    QByteArray shown;
    // PercentText turns the typed fraction 0.05 into the stored text 5.0000%. Row 1 has no group
    // before it, so the limit of the previous group is empty and the range starts at 1, giving
    // 1-30.
    EXPECT_TRUE(BadDebt::CommitGroupRow(1, QStringLiteral("30"), BadDebt::PercentText(QStringLiteral("0.05")), {}, accounts(), shown).isEmpty());
    // The proposal for the next row starts one day after the highest stored limit: 30 + 1 = 31.
    EXPECT_EQ(BadDebt::NextGroupRow().code, QStringLiteral("31天以上"));
    // The fourth argument is the limit of the group before, 30, and the new limit must lie above
    // it: 20 is refused, while 60 is accepted and gives the range 30-60.
    EXPECT_EQ(BadDebt::CommitGroupRow(2, QStringLiteral("20"), QStringLiteral("10.0000%"), QStringLiteral("30"), accounts(), shown).text,
              QStringLiteral("你输入的总天数应该是递增的！"));
    EXPECT_TRUE(BadDebt::CommitGroupRow(2, QStringLiteral("60"), QStringLiteral("10.0000%"), QStringLiteral("30"), accounts(), shown).isEmpty());
    // Row number 1 is already stored, so committing it again is refused, although the values are
    // the same. The listing below confirms that both groups stand as first written.
    EXPECT_EQ(BadDebt::CommitGroupRow(1, QStringLiteral("30"), QStringLiteral("5.0000%"), {}, accounts(), shown).text,
              QStringLiteral("顺序号不能重复！"));
    std::vector<QString> rows;
    for (const auto& g : BadDebt::LoadGroups())
        rows.push_back(QStringLiteral("%1 %2 %3 %4").arg(g.id).arg(g.code, g.name, g.precent));
    EXPECT_EQ(rows, (std::vector<QString>{QStringLiteral("1 1-30 30 5.0000%"), QStringLiteral("2 30-60 60 10.0000%")}));
}

TEST_F(BadDebtTest, TheGroupEditorsTakeDigitsAndEnterInThePercentageStoresTheGroup)
{
    CA_BadDebt window;
    window.setVisible(true);
    window.chooseMethod(Method::AgeGroups);
    window.setSettings(accounts());
    QTableWidget* grid = window.groupGrid();
    const int open = grid->rowCount() - 1;
    // A double click opens the cell's box, as a user opens it.
    auto edit = [&](int column, const char* name) {
        // Clicks go to the viewport, which is the widget that receives the mouse in a table view,
        // so the cell's centre is taken in viewport coordinates. The visibility check matters
        // because a box can exist as a child of the grid while no cell is being edited.
        const QPoint at = grid->visualRect(grid->model()->index(open, column)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        auto* box = grid->findChild<QLineEdit*>(QString::fromLatin1(name));
        return box && box->isVisible() ? box : nullptr;
    };

    QLineEdit* days = edit(2, "Text4");
    ASSERT_NE(days, nullptr);
    // The answer must be scripted before the key is pressed, since the message box opens while
    // that key is being handled. The same order holds for every expected box in these tests.
    boxes.expectMsgBox(QStringLiteral("请你输入天数"), dialogs::vbOK);
    QTest::keyClick(days, Qt::Key_Return);
    // The letter and the minus are dropped as they are typed, so 3a-0 leaves 30.
    QTest::keyClicks(days, QStringLiteral("3a-0"));
    EXPECT_EQ(days->text(), QStringLiteral("30"));
    QTest::keyClick(days, Qt::Key_Return);
    EXPECT_EQ(grid->item(open, 2)->text(), QStringLiteral("30"));

    QLineEdit* percent = edit(3, "Text5");
    ASSERT_NE(percent, nullptr);
    // Enter on the still empty box counts as a percentage of 0. The blank at the start of the text
    // belongs to the message.
    boxes.expectMsgBox(QStringLiteral(" 坏帐百分比必需大于0！"), dialogs::vbOK);
    QTest::keyClick(percent, Qt::Key_Return);
    boxes.expectMsgBox(QStringLiteral("你输入的坏账百分比不能大于1！"), dialogs::vbOK);
    QTest::keyClicks(percent, QStringLiteral("1.5"));
    QTest::keyClick(percent, Qt::Key_Return);
    // The refused 1.5 is cleared from the box. The test depends on it, because 0.05 is typed next
    // without deleting anything first.
    EXPECT_TRUE(percent->text().isEmpty());
    QTest::keyClicks(percent, QStringLiteral("0.05"));
    QTest::keyClick(percent, Qt::Key_Return);
    EXPECT_EQ(column(QStringLiteral("SELECT id & ' ' & code & ' ' & name & ' ' & precent FROM zhanghzb WHERE diffent = 'C'")),
              QStringList{QStringLiteral("1 1-30 30 5.0000%")});
    // Storing the group opens a fresh row below it, labelled from the new limit: 30 + 1 = 31 days
    // and more.
    EXPECT_EQ(grid->item(grid->rowCount() - 1, 1)->text(), QStringLiteral("31天以上"));
}

// The percentage of a new age group, typed as a fraction into its cell however the cell is opened, is
// the fraction stored, as its per-cent text: up to 1, to the 6 decimals "12.3456%" keeps. A seventh
// decimal is refused, a paste is read as a figure, and the box takes no minus.
TEST_F(BadDebtTest, TheGroupPercentageTypedIsTheFractionStored)
{
    enum class Opened { ByItsFirstKey, ByADoubleClick }; // Enter on the grid commits the row
    const testsupport::FigureRoom room{1, 6, false};
    const std::vector<testsupport::TypedFigure> figures = {
        {QStringLiteral("0.05")}, {QStringLiteral("0.1234567")}, {QStringLiteral("1")}, {QStringLiteral("-0.5")},
        {QStringLiteral("0.25"), true}};
    for (const Opened opened : {Opened::ByItsFirstKey, Opened::ByADoubleClick}) {
        for (const testsupport::TypedFigure& figure : figures) {
            SCOPED_TRACE(std::to_string(int(opened)) + ": " + figure.text.toStdString());
            // Removes the group stored in the round before, and must run before the window is
            // built. The open row is then again the first one, without an earlier limit that 30
            // days would have to exceed, and the query below finds just this round's group.
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM zhanghzb WHERE diffent = 'C'"));
            CA_BadDebt window;
            QTableWidget* grid = ageGroupsOf(window);
            const int open = grid->rowCount() - 1;
            grid->setFocus();
            grid->setCurrentCell(open, 2);
            testsupport::typeOnFocus(QStringLiteral("30"));
            // Tab leaves the days in their cell without committing the row, which still has no
            // percentage at this point. It also moves the focus, so the grid has to take it back
            // before the next cell is chosen.
            testsupport::keyOnFocus(Qt::Key_Tab);
            grid->setFocus();
            grid->setCurrentCell(open, 3);
            const QPoint at = grid->visualRect(grid->model()->index(open, 3)).center();
            if (opened == Opened::ByADoubleClick)
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
            if (figure.pasted && opened == Opened::ByItsFirstKey)
                testsupport::typeOnFocus(QStringLiteral("0")); // a paste is no key that opens the cell
            testsupport::typeFigure(figure);
            testsupport::keyOnFocus(Qt::Key_Return);
            const QString stored = text(QStringLiteral("SELECT precent FROM zhanghzb WHERE diffent = 'C'"));
            ASSERT_TRUE(stored.endsWith(u'%')) << stored.toStdString();
            // Turns the stored text back into a fraction. Typing 0.1234567 loses its seventh
            // decimal, is stored as 12.3456%, and comes back here as 0.123456; six fixed decimals
            // hide the binary noise of the division.
            const QString fraction = QString::number(vb::Val(stored.chopped(1)) / 100, 'f', 6);
            EXPECT_EQ(testsupport::canonicalFigure(fraction), testsupport::expectedFigure(figure, room));
        }
    }
}

// A deleted row number together with the groups that must remain, each written as its id, a blank
// and its range.
struct DeletionCase {
    int row;
    std::vector<const char*> left;
};

class GroupDeletion : public BadDebtTest, public ::testing::WithParamInterface<DeletionCase> {};

TEST_P(GroupDeletion, RenumbersAndJoinsTheNeighbouringRanges)
{
    group(1, QStringLiteral("1-30"), QStringLiteral("30"), QStringLiteral("5.0000%"));
    group(2, QStringLiteral("30-60"), QStringLiteral("60"), QStringLiteral("10.0000%"));
    group(3, QStringLiteral("60-90"), QStringLiteral("90"), QStringLiteral("20.0000%"));
    // The list mirrors the grid: three stored limits and the empty open row. The group after the
    // deleted one takes over its range, so deleting row 1 leaves 1-60 and 60-90, and deleting row
    // 2 joins 30-60 and 60-90 into 30-90. Deleting row 3 leaves nothing to join. As groups remain,
    // the boxes are not emptied.
    EXPECT_FALSE(deleteGroup(GetParam().row, {QStringLiteral("30"), QStringLiteral("60"), QStringLiteral("90"), {}}));
    QStringList expected;
    for (const char* g : GetParam().left)
        expected << QString::fromUtf8(g);
    EXPECT_EQ(column(QStringLiteral("SELECT id & ' ' & code FROM zhanghzb WHERE diffent = 'C' ORDER BY id")), expected);
}

INSTANTIATE_TEST_SUITE_P(Groups, GroupDeletion,
                         ::testing::Values(DeletionCase{1, {"1 1-60", "2 60-90"}}, DeletionCase{2, {"1 1-30", "2 30-90"}},
                                           DeletionCase{3, {"1 1-30", "2 30-60"}}));

TEST_F(BadDebtTest, DeletingTheLastGroupMovesTheAccountsToTheOneBefore)
{
    group(1, QStringLiteral("1-30"), QStringLiteral("30"), QStringLiteral("5.0000%"));
    group(2, QStringLiteral("30-60"), QStringLiteral("60"), QStringLiteral("10.0000%"));
    deleteGroup(2, {QStringLiteral("30"), QStringLiteral("60")});
    // Group 1 was inserted without accounts or a method name, so the values found here were
    // written by the deletion, from the settings passed to it.
    EXPECT_EQ(column(QStringLiteral("SELECT kemux & '|' & kemuy & '|' & hzname FROM zhanghzb")),
              QStringList{QStringLiteral("1231|6701|账龄分组法")});
    // Only the removal of the last remaining group reports the boxes as emptied; with it the
    // stored accounts are gone too.
    EXPECT_TRUE(deleteGroup(1, {QStringLiteral("30")}));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM zhanghzb")), QStringLiteral("0"));
}


// Two windows show the same stored settings; A saves a change, then B, still showing the old record,
// saves another: B is refused and A's change stays.
struct StaleSettingsCase {
    const char* name;
    Method method;
    // Called with true for window A and with false for window B, so that the two can change
    // different fields of the same record.
    std::function<void(CA_BadDebt&, bool first)> change; // the change a window makes and saves
    // The age-group accounts case expects a complaint about the empty days of the open row, yet
    // the new accounts are stored all the same, as its query shows.
    const char* firstBox;                    // what A's save shows, empty for nothing
    QString storedSql;
    QStringList stored; // A's change as stored after B's refusal
};

TEST_F(BadDebtTest, ASettingsWindowShowingAnOlderRecordIsRefused)
{
    // A changes the counter account to 1232 and B the bad debt account to 6711. Since B still
    // shows 1231, letting its save through would put 1231 back over A's change, and the stored
    // pair would show it.
    addAccount(QStringLiteral("6711"), QStringLiteral("营业外支出"));
    addAccount(QStringLiteral("1232"), QStringLiteral("坏账准备二"), {}, {{QStringLiteral("jd"), QStringLiteral("贷")}});
    // Builds a change that replaces one account and saves; an empty argument keeps what the window
    // shows. The returned function outlives this call, so it must hold the two texts by value.
    const auto setAccounts = [](const QString& counter, const QString& badDebt) {
        return [counter, badDebt](CA_BadDebt& w) {
            auto s = w.settings();
            s.counter.account = counter.isEmpty() ? s.counter.account : counter;
            s.badDebt.account = badDebt.isEmpty() ? s.badDebt.account : badDebt;
            w.setSettings(s);
            w.Save();
        };
    };
    const std::vector<StaleSettingsCase> cases = {
        {"balance percentage", Method::BalancePercent,
         [&](CA_BadDebt& w, bool first) {
             if (!first)
                 return setAccounts({}, QStringLiteral("6711"))(w);
             w.setPercent(QStringLiteral("3"));
             w.Save();
         },
         "修改完毕！", QStringLiteral("SELECT hzprecent & '|' & kemux & '|' & kemuy FROM zhanghzb WHERE diffent = 'A'"),
         {QStringLiteral("3.0000|1231|6701")}}, // the percent box holds four decimals
        {"direct write-off", Method::DirectWriteOff,
         [&](CA_BadDebt& w, bool first) {
             (first ? setAccounts(QStringLiteral("1232"), {}) : setAccounts({}, QStringLiteral("6711")))(w);
         },
         "修改完毕！", QStringLiteral("SELECT kemux & '|' & kemuy FROM zhanghzb WHERE diffent = 'B'"),
         {QStringLiteral("1232|6701")}},
        {"age-group accounts", Method::AgeGroups,
         [&](CA_BadDebt& w, bool first) {
             (first ? setAccounts(QStringLiteral("1232"), {}) : setAccounts({}, QStringLiteral("6711")))(w);
         },
         "总天数不能为空！", QStringLiteral("SELECT kemux & '|' & kemuy FROM zhanghzb WHERE diffent = 'C' AND id = 3"),
         {QStringLiteral("1232|6701")}},
        // B still shows three groups: without the check it would delete A's renumbered third group.
        {"age-group deletion", Method::AgeGroups,
         [](CA_BadDebt& w, bool) {
             w.groupGrid()->setCurrentCell(1, 0);
             w.DeleteGroup();
         },
         "", QStringLiteral("SELECT id & ' ' & code FROM zhanghzb WHERE diffent = 'C' ORDER BY id"),
         {QStringLiteral("1 1-30"), QStringLiteral("2 30-90")}},
        {"age-group appended", Method::AgeGroups,
         [](CA_BadDebt& w, bool first) {
             QTableWidget* grid = w.groupGrid();
             const int open = grid->rowCount() - 1;
             // The cells are filled directly, without the editors. Both windows have their open
             // row in fourth place, so both try to store a group 4; A's limit of 120 follows 90
             // and gives 90-120.
             grid->item(open, 2)->setText(first ? QStringLiteral("120") : QStringLiteral("150"));
             grid->item(open, 3)->setText(QStringLiteral("30.0000%"));
             grid->setCurrentCell(open, 2);
             w.CommitCurrentGroupRow();
         },
         "", QStringLiteral("SELECT id & ' ' & code FROM zhanghzb WHERE diffent = 'C' ORDER BY id"),
         {QStringLiteral("1 1-30"), QStringLiteral("2 30-60"), QStringLiteral("3 60-90"), QStringLiteral("4 90-120")}},
    };
    for (const StaleSettingsCase& c : cases) {
        SCOPED_TRACE(c.name);
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM zhanghzb"));
        for (const char* kind : {"A", "B"})
            testsupport::InsertRow(QStringLiteral("zhanghzb"),
                                   {{QStringLiteral("diffent"), QString::fromLatin1(kind)}, {QStringLiteral("kemux"), QStringLiteral("1231")},
                                    {QStringLiteral("kemuy"), QStringLiteral("6701")}, {QStringLiteral("hzprecent"), QStringLiteral("5")}});
        group(1, QStringLiteral("1-30"), QStringLiteral("30"), QStringLiteral("5.0000%"));
        group(2, QStringLiteral("30-60"), QStringLiteral("60"), QStringLiteral("10.0000%"));
        group(3, QStringLiteral("60-90"), QStringLiteral("90"), QStringLiteral("20.0000%"));
        // The group helper leaves the accounts empty, and the age-group cases need the same
        // starting pair, 1231 and 6701, as the rows of the other two methods.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE zhanghzb SET kemux = '1231', kemuy = '6701' WHERE diffent = 'C'"));
        auto windowA = FormRegistry::Create(QStringLiteral("CA_BadDebt"));
        auto windowB = FormRegistry::Create(QStringLiteral("CA_BadDebt"));
        auto& a = static_cast<CA_BadDebt&>(*windowA);
        auto& b = static_cast<CA_BadDebt&>(*windowB);
        a.chooseMethod(c.method);
        // Both windows must load before A saves. If B chose its method later, it would read the
        // record A had already changed and would have no reason to be refused.
        b.chooseMethod(c.method);

        if (*c.firstBox)
            boxes.expectMsgBox(QRegularExpression::escape(QString::fromUtf8(c.firstBox)), dialogs::vbOK);
        c.change(a, true);
        boxes.expectMsgBox(QRegularExpression::escape(loadedrecord::kChangedRecordMessage), dialogs::vbOK);
        c.change(b, false);
        EXPECT_EQ(column(c.storedSql), c.stored);
    }
}

// A table cell that was never filled has no item, and QTableWidget then returns null; it is read
// as empty text here so that whole columns can be measured, the open row included.
QString cellText(const QTableWidget* grid, int row, int col)
{
    const QTableWidgetItem* item = grid->item(row, col);
    return item ? item->text() : QString();
}

// An age group of many days is shown whole: the number, range and days columns are as wide as their
// widest text once the groups are filled.
TEST_F(BadDebtTest, AnAgeGroupOfManyDaysIsShownWhole)
{
    group(1, QStringLiteral("1-90"), QStringLiteral("90"), QStringLiteral("5.0000%"));
    group(2, QStringLiteral("90-123456789"), QStringLiteral("123456789"), QStringLiteral("10.0000%"));
    CA_BadDebt window;
    testsupport::showActive(&window);
    window.chooseMethod(Method::AgeGroups);
    QTableWidget* grid = window.groupGrid();
    // Stops the test if the long range is not in the grid, because the width checks below would
    // pass easily on short or empty texts.
    ASSERT_EQ(cellText(grid, 1, 1), QStringLiteral("90-123456789"));
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < grid->rowCount(); ++r)
            EXPECT_GT(grid->columnWidth(c), grid->fontMetrics().horizontalAdvance(cellText(grid, r, c)) + 6)
                << cellText(grid, r, c).toStdString();
    // A picture of the window is saved only when the environment variable names a folder; the
    // checks do not depend on it.
    if (const QString shots = qEnvironmentVariable("CORVANE_SHOTS"); !shots.isEmpty())
        window.grab().save(QDir(shots).filePath(QStringLiteral("CA_BadDebt-groups.png")));
}

// A row its own checks refuse keeps what was typed into it; the stored groups are not touched.
TEST_F(BadDebtTest, ARefusedGroupRowKeepsTheTypedDaysAndPercentage)
{
    group(1, QStringLiteral("1-30"), QStringLiteral("30"), QStringLiteral("5.0000%"));
    CA_BadDebt window;
    QTableWidget* grid = ageGroupsOf(window);
    const int open = grid->rowCount() - 1;
    // The first key typed on the cell opens its box.
    const auto type = [&](int column, const QString& text) {
        grid->setFocus();
        grid->setCurrentCell(open, column);
        testsupport::typeOnFocus(text);
    };
    type(2, QStringLiteral("20"));
    // Enter on the days only puts them in the cell. That 20 does not exceed the stored limit of 30
    // is reported when Enter in the percentage commits the row.
    testsupport::keyOnFocus(Qt::Key_Return);
    type(3, QStringLiteral("0.1"));
    boxes.expectMsgBox(QStringLiteral("你输入的总天数应该是递增的！"), dialogs::vbOK);
    testsupport::keyOnFocus(Qt::Key_Return);

    EXPECT_EQ(grid->item(open, 2)->text(), QStringLiteral("20"));
    // The typed fraction 0.1 stays in the cell in its per-cent form, so the user only has to
    // correct the days.
    EXPECT_EQ(grid->item(open, 3)->text(), QStringLiteral("10.0000%"));
    EXPECT_EQ(column(QStringLiteral("SELECT id & ' ' & code FROM zhanghzb WHERE diffent = 'C'")), QStringList{QStringLiteral("1 1-30")});
}

// Enter walks the boxes of the chosen method's panel, then the voucher panel, and from the summary
// back into the panel; an account box goes to its item box only when the account has a category.
TEST_F(BadDebtTest, EnterMovesThroughThePanelAndTheVoucherBoxes)
{
    // The first box is given the focus, and each later one must have it after one more Enter. A
    // list that ends with its first box also checks that the walk closes into a circle.
    struct Walk {
        const char* name;
        Method method;
        QString category; // of both accounts
        QStringList boxes;
    };
    // With the category 客户 the item boxes Text15 and Text16 come in after their account boxes
    // Text9 and Text10; with 核算项目 the same walk passes them by.
    const Walk walks[] = {
        {"balance percentage", Method::BalancePercent, QStringLiteral("核算项目"),
         {"text8", "Text9", "Text10", "Combo2", "text7", "Text19", "text8"}},
        {"balance percentage with items", Method::BalancePercent, QStringLiteral("客户"),
         {"text8", "Text9", "Text15", "Text10", "Text16", "Combo2"}},
        {"age groups", Method::AgeGroups, QStringLiteral("核算项目"), {"Text11", "Text12", "Combo2", "text7", "Text19", "Text11"}},
        {"direct write-off", Method::DirectWriteOff, QStringLiteral("核算项目"),
         {"Text21", "Text3", "Combo2", "text7", "Text19", "Text21"}},
    };
    CA_BadDebt window;
    testsupport::showActive(&window);
    // The named box the focus is in (the date box's field is a child of the box).
    const auto focused = [&]() -> QString {
        // Climbs from the focused widget to the nearest one with a name of its own. Names
        // beginning with qt_ are given by Qt to the inner parts of its widgets, such as the edit
        // field of a date box, and would hide the box they belong to.
        for (QWidget* w = QApplication::focusWidget(); w && w != &window; w = w->parentWidget())
            if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
                return w->objectName();
        return {};
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.name);
        // One window serves all the walks, so the method and both categories are set again each
        // time, before the focus is placed; otherwise the items of the walk with 客户 would still
        // count in the ones after it.
        window.chooseMethod(walk.method);
        auto s = accounts();
        s.counter.category = s.badDebt.category = walk.category;
        window.setSettings(s);
        window.findChild<QWidget*>(walk.boxes.front())->setFocus();
        for (int i = 1; i < walk.boxes.size(); ++i) {
            testsupport::keyOnFocus(Qt::Key_Return);
            EXPECT_EQ(focused(), walk.boxes[i]) << "after " << walk.boxes[i - 1].toStdString();
        }
    }
}

} // namespace
