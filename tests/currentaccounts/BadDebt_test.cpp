// Bad debts: the saves of the settings, the age groups and their deletion, and the yearly provision
// with its once-a-year record.
#include "support/ScriptedDialogs.h"
#include "support/VoucherBook.h"

#include "core/mdlDAO.h"
#include "currentaccounts/CA_BadDebt.h"
#include "currentaccounts/store/BadDebt.h"
#include "platform/app/App.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

using vouchertest::VoucherBookTest;
using BadDebt::Method;

namespace {

class BadDebtTest : public VoucherBookTest {
protected:
    void SetUp() override
    {
        VoucherBookTest::SetUp();
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM zhanghzb"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM hexiao_guanxibiao"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM m4box"));
        testsupport::InsertRow(QStringLiteral("m4box"), {{QStringLiteral("lb"), QStringLiteral("转")},
                                                         {QStringLiteral("pzlbsx"), QStringLiteral("转帐凭证")}});
        addAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), {},
                   {{QStringLiteral("kmxz"), QStringLiteral("往来科目")}, {QStringLiteral("wlsx"), QStringLiteral("应收账款")}});
        addAccount(QStringLiteral("1231"), QStringLiteral("坏账准备"), {}, {{QStringLiteral("jd"), QStringLiteral("贷")}});
        addAccount(QStringLiteral("6701"), QStringLiteral("资产减值损失"));
        setSettings({{QStringLiteral("ue"), 12}, {QStringLiteral("sfjz5"), true}, {QStringLiteral("sfjz11"), true},
                     {QStringLiteral("sfqywlgl"), true}});
    }

    void TearDown() override
    {
        app::setFixedNow(std::nullopt);
        VoucherBookTest::TearDown();
    }

    static BadDebt::Settings accounts(const QString& percent = QStringLiteral("5"))
    {
        return {{QStringLiteral("1231"), QStringLiteral("核算项目"), {}}, {QStringLiteral("6701"), QStringLiteral("核算项目"), {}}, percent};
    }

    static BadDebt::Provision provision(Method method)
    {
        return {method, accounts(), QStringLiteral("转"), QDate(2024, 12, 31), QStringLiteral("年末坏账准备金额")};
    }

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
    setBalance(QStringLiteral("1122"), {{QStringLiteral("z11"), QStringLiteral("10000.00")}});
    const auto result = BadDebt::RunProvision(provision(Method::BalancePercent));
    EXPECT_EQ(result.text, QStringLiteral("已生成了一张转帐凭证，凭证字号为：转字第1号！"));
    EXPECT_EQ(column(QStringLiteral("SELECT facctid1 & ':' & Nz(fdebit, '') & ':' & Nz(fcredit, '') FROM xpzk ORDER BY fcash")),
              (QStringList{QStringLiteral("1231::500.00"), QStringLiteral("6701:500.00:")}));
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT ue & '/' & fperiod & '/' & fdate1 FROM xpzk")),
              QStringList{QStringLiteral("12/202412/2024-12-31")});
    EXPECT_EQ(column(QStringLiteral("SELECT l3 & '|' & l4 & '|' & l5 & '|' & l6 FROM zhanghzb WHERE diffent = 'D'")),
              QStringList{QStringLiteral("2024|1|转|12")});
    EXPECT_EQ(text(QStringLiteral("SELECT pzh12 FROM m4box")), QStringLiteral("1"));

    // once the first voucher is posted (December now has a closing balance), a second run names it
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE xpzk SET fposted = True"));
    setBalance(QStringLiteral("1122"), {{QStringLiteral("z12"), QStringLiteral("10000.00")}});
    const QStringList before = dump({QStringLiteral("xpzk"), QStringLiteral("zhanghzb")});
    EXPECT_EQ(BadDebt::RunProvision(provision(Method::BalancePercent)).text,
              QStringLiteral("一年只能计提一次坏帐，你已生成字号为[转 - 1]的凭证，不能再提。"));
    EXPECT_EQ(dump({QStringLiteral("xpzk"), QStringLiteral("zhanghzb")}), before);
}

TEST_F(BadDebtTest, APercentageOfCentsRoundsOnceForBothLines)
{
    setBalance(QStringLiteral("1122"), {{QStringLiteral("z11"), QStringLiteral("12345.67")}});
    auto p = provision(Method::BalancePercent);
    p.settings.percent = QStringLiteral("5");
    BadDebt::RunProvision(p);
    EXPECT_EQ(column(QStringLiteral("SELECT Nz(fdebit, '') & Nz(fcredit, '') FROM xpzk")),
              (QStringList{QStringLiteral("617.28"), QStringLiteral("617.28")}));
}

struct ProvisionRefusal {
    const char* name;
    QVariantMap settings;
    const char* message;
};

class ProvisionRefused : public BadDebtTest, public ::testing::WithParamInterface<ProvisionRefusal> {};

TEST_P(ProvisionRefused, WritesNothing)
{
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
    EXPECT_EQ(BadDebt::RunProvision(provision(Method::DirectWriteOff)).text, QStringLiteral("应收科目金额为零，不能生成凭证。"));
    addLine(1, QStringLiteral("1122"), QStringLiteral("1.00"), {}, {{QStringLiteral("ue"), QStringLiteral("12")}});
    EXPECT_EQ(BadDebt::RunProvision(provision(Method::DirectWriteOff)).text,
              QStringLiteral("你还有没有过账的凭证，请你先过账再提坏账！"));
}

TEST_F(BadDebtTest, AgeGroupsTakeTheOpenPartOfLinesAndOpeningsByAge)
{
    app::setFixedNow(QDateTime(QDate(2025, 1, 20), QTime(9, 0)));
    group(1, QStringLiteral("1-30"), QStringLiteral("30"), QStringLiteral("10.0000%"));
    group(2, QStringLiteral("30-60"), QStringLiteral("60"), QStringLiteral("50.0000%"));
    // 2024-12-20 is the reference day: the line of that day is in the first group
    addLine(1, QStringLiteral("1122"), QStringLiteral("1000.00"), {},
            {{QStringLiteral("fdate"), QDateTime(QDate(2024, 12, 20), QTime())}, {QStringLiteral("fposted"), true}});
    // 50 days old, 400 of it written off
    addLine(2, QStringLiteral("1122"), QStringLiteral("1000.00"), {},
            {{QStringLiteral("fdate"), QDateTime(QDate(2024, 10, 31), QTime())}, {QStringLiteral("fposted"), true},
             {QStringLiteral("ue"), QStringLiteral("10")}});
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
    EXPECT_EQ(BadDebt::SaveBalancePercentSettings(accounts(QStringLiteral("0"))).text, QStringLiteral("请你输入坏账百分比"));
    EXPECT_EQ(BadDebt::SaveBalancePercentSettings(accounts()).text, QStringLiteral("保存完毕！"));
    EXPECT_EQ(BadDebt::SaveBalancePercentSettings(accounts(QStringLiteral("3"))).text, QStringLiteral("修改完毕！"));
    EXPECT_EQ(column(QStringLiteral("SELECT hzprecent & '|' & kemux & '|' & kemuy FROM zhanghzb")),
              QStringList{QStringLiteral("3|1231|6701")});
    BadDebt::Settings loaded;
    ASSERT_TRUE(BadDebt::LoadSettings(Method::BalancePercent, loaded));
    EXPECT_EQ(loaded.counter.account, QStringLiteral("1231"));
    EXPECT_EQ(loaded.counter.category, QStringLiteral("核算项目"));
}

TEST_F(BadDebtTest, SavesRefuseUnknownAndParentAccountsAndMissingItems)
{
    addAccount(QStringLiteral("6702"), QStringLiteral("父"));
    addAccount(QStringLiteral("670201"), QStringLiteral("子"), QStringLiteral("6702"));
    auto s = accounts();
    s.badDebt.account = QStringLiteral("9999");
    EXPECT_EQ(BadDebt::SaveDirectWriteOffSettings(s).text, QStringLiteral("您输入的科目不存在！请您重新输入。"));
    s.badDebt.account = QStringLiteral("6702");
    EXPECT_EQ(BadDebt::SaveDirectWriteOffSettings(s).text, QStringLiteral("您输入的科目不是明细！请您重新输入。"));
    s.badDebt.account = QStringLiteral("6701");
    s.counter.category = QStringLiteral("客户");
    EXPECT_EQ(BadDebt::SaveDirectWriteOffSettings(s).text, QStringLiteral("请你输入 客户的名称！"));
    s.counter.item = QStringLiteral("C9");
    EXPECT_EQ(BadDebt::SaveDirectWriteOffSettings(s).text, QStringLiteral("核算项目不存在！请重新输入。"));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM zhanghzb")), QStringLiteral("0"));
}

TEST_F(BadDebtTest, GroupsAreAppendedWithRisingDaysAndNeverRewritten)
{
    EXPECT_TRUE(BadDebt::CommitGroupRow(1, QStringLiteral("30"), BadDebt::PercentText(QStringLiteral("0.05")), {}, accounts()).isEmpty());
    EXPECT_EQ(BadDebt::NextGroupRow().code, QStringLiteral("31天以上"));
    EXPECT_EQ(BadDebt::CommitGroupRow(2, QStringLiteral("20"), QStringLiteral("10.0000%"), QStringLiteral("30"), accounts()).text,
              QStringLiteral("你输入的总天数应该是递增的！"));
    EXPECT_TRUE(BadDebt::CommitGroupRow(2, QStringLiteral("60"), QStringLiteral("10.0000%"), QStringLiteral("30"), accounts()).isEmpty());
    EXPECT_EQ(BadDebt::CommitGroupRow(1, QStringLiteral("30"), QStringLiteral("5.0000%"), {}, accounts()).text,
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
    auto edit = [&](int column, const char* name) {
        grid->setCurrentCell(open, column);
        grid->editItem(grid->item(open, column));
        return grid->findChild<QLineEdit*>(QString::fromLatin1(name));
    };

    QLineEdit* days = edit(2, "Text4");
    ASSERT_NE(days, nullptr);
    boxes.expectMsgBox(QStringLiteral("请你输入天数"), dialogs::vbOK);
    QTest::keyClick(days, Qt::Key_Return);
    QTest::keyClicks(days, QStringLiteral("3a-0"));
    EXPECT_EQ(days->text(), QStringLiteral("30"));
    QTest::keyClick(days, Qt::Key_Return);
    EXPECT_EQ(grid->item(open, 2)->text(), QStringLiteral("30"));

    QLineEdit* percent = edit(3, "Text5");
    ASSERT_NE(percent, nullptr);
    boxes.expectMsgBox(QStringLiteral(" 坏帐百分比必需大于0！"), dialogs::vbOK);
    QTest::keyClick(percent, Qt::Key_Return);
    boxes.expectMsgBox(QStringLiteral("你输入的坏账百分比不能大于1！"), dialogs::vbOK);
    QTest::keyClicks(percent, QStringLiteral("1.5"));
    QTest::keyClick(percent, Qt::Key_Return);
    EXPECT_TRUE(percent->text().isEmpty());
    QTest::keyClicks(percent, QStringLiteral("0.05"));
    QTest::keyClick(percent, Qt::Key_Return);
    EXPECT_EQ(column(QStringLiteral("SELECT id & ' ' & code & ' ' & name & ' ' & precent FROM zhanghzb WHERE diffent = 'C'")),
              QStringList{QStringLiteral("1 1-30 30 5.0000%")});
    EXPECT_EQ(grid->item(grid->rowCount() - 1, 1)->text(), QStringLiteral("31天以上"));
}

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
    EXPECT_FALSE(BadDebt::DeleteAgeGroup(GetParam().row, {QStringLiteral("30"), QStringLiteral("60"), QStringLiteral("90"), {}}, accounts()));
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
    BadDebt::DeleteAgeGroup(2, {QStringLiteral("30"), QStringLiteral("60")}, accounts());
    EXPECT_EQ(column(QStringLiteral("SELECT kemux & '|' & kemuy & '|' & hzname FROM zhanghzb")),
              QStringList{QStringLiteral("1231|6701|账龄分组法")});
    EXPECT_TRUE(BadDebt::DeleteAgeGroup(1, {QStringLiteral("30")}, accounts()));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM zhanghzb")), QStringLiteral("0"));
}

} // namespace
