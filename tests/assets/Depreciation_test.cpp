// The four depreciation methods and the month's run with its FD voucher.
#include "AssetBook.h"

#include "assets/DepreciationMethods.h"
#include "assets/DepreciationRun.h"
#include "platform/dialogs/Dialogs.h"
#include "support/ArgMarkers.h"

#include <gtest/gtest.h>

namespace {

using DepreciationMethods::Inputs;

Inputs inputs(double B, double R, int N, int S, const QVariant& W = {}, double T = 0, double V = 0, double A = 0)
{
    Inputs in;
    in.B = B, in.R = R, in.N = N, in.S = S, in.W = W, in.T = T, in.V = V, in.A = A;
    return in;
}

QString rateText(const DepreciationMethods::Result& r)
{
    return r.rate ? vb::Format(*r.rate, QStringLiteral("###0.00")) + u'%' : QStringLiteral("none");
}

TEST(DepreciationMethodsTest, AmountsAndRatesOfTheFourMethods)
{
    struct Case {
        const char* name;
        DepreciationMethods::Result (*method)(const Inputs&);
        Inputs in;
        const char* amount;
        const char* rate;
    };
    const Case cases[] = {
        {"straight line", DepreciationMethods::StraightLineAmount, inputs(12000, 600, 60, 7), "190.00", "1.58%"},
        {"straight line without life", DepreciationMethods::StraightLineAmount, inputs(12000, 600, 0, 7), "0.00", "0.00%"},
        {"workload", DepreciationMethods::WorkloadAmount, inputs(10000, 0, 0, 1, QStringLiteral("120"), 1000, 10000), "1200.00", "12.00%"},
        {"workload not entered", DepreciationMethods::WorkloadAmount, inputs(10000, 0, 0, 1, QVariant(), 1000, 10000), "0.00", "0.00%"},
        {"years' digits, year 1", DepreciationMethods::SumOfYearsAmount, inputs(15000, 0, 60, 5), "416.67", "2.78%"},
        {"years' digits, year 5", DepreciationMethods::SumOfYearsAmount, inputs(15000, 0, 60, 50), "83.33", "0.56%"},
        {"years' digits, part last year", DepreciationMethods::SumOfYearsAmount, inputs(6000, 0, 30, 26), "166.67", "1.39%"},
        {"declining, short life", DepreciationMethods::DecliningBalanceAmount, inputs(2400, 0, 24, 3), "100.00", "none"},
        {"declining, year 1", DepreciationMethods::DecliningBalanceAmount, inputs(10000, 0, 60, 3), "333.33", "3.33%"},
        {"declining, last two years", DepreciationMethods::DecliningBalanceAmount, inputs(10000, 400, 60, 40, {}, 0, 0, 7000), "108.33", "3.33%"},
    };
    for (const Case& c : cases) {
        const auto r = c.method(c.in);
        EXPECT_EQ(r.amount.toText(), QString::fromUtf8(c.amount)) << c.name;
        EXPECT_EQ(rateText(r), QString::fromUtf8(c.rate)) << c.name;
    }
}

class DepreciationRunTest : public assettest::AssetBookTest {
protected:
    static QStringList voucher()
    {
        return column(QStringLiteral("SELECT fgroup & fnum & '/' & fcash & '/' & facctid1 & '/' & fdebit & '/' & fcredit & '/' "
                                     "& fmodule & '/' & fexp & '/' & fclsname1 FROM xpzk ORDER BY Val(fcash)"));
    }

    DepreciationRun::Outcome run(const QString& word = QStringLiteral("转"))
    {
        DepreciationRun::Options options;
        options.word = word;
        return DepreciationRun().Run(options);
    }
};

TEST_F(DepreciationRunTest, AssetsOnOneExpenseAccountGiveOneDebitLineAndTheCredit)
{
    addAsset(QStringLiteral("A1"));
    addAsset(QStringLiteral("A2"), {{"qcjtzjue", "120"}, {"jtzjue", "120"}});
    addAsset(QStringLiteral("NEW"), {{"qczjff", QString()}}); // entered this month: not yet depreciated
    env.dialogs().expectMsgBox(QStringLiteral("^已生成了一张转账凭证，凭证字号为：转字第1号。$"), dialogs::vbOK);

    EXPECT_EQ(run(), DepreciationRun::Outcome::Booked);

    EXPECT_EQ(voucher(), (QStringList{QStringLiteral("转1/1/660201/285.00//FD/结转折旧费用/(无)"),
                                      QStringLiteral("转1/2/1602//285.00/FD/结转折旧费用/(无)")}));
    EXPECT_EQ(card(QStringLiteral("A1"), QStringLiteral("jtzje")), QStringLiteral("190.00"));
    EXPECT_EQ(card(QStringLiteral("A1"), QStringLiteral("uezjl")), QStringLiteral("1.58%"));
    EXPECT_EQ(card(QStringLiteral("NEW"), QStringLiteral("jtzje")), QStringLiteral("<null>"));
    EXPECT_EQ(text(QStringLiteral("SELECT pzh5 FROM m4box WHERE lb = '转'")), QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("SELECT DISTINCT fcyid FROM xpzk")), text(QStringLiteral("SELECT bbdm FROM qpls")));
    EXPECT_EQ(text(QStringLiteral("SELECT DISTINCT fperiod FROM xpzk")), QStringLiteral("202405"));
}

TEST_F(DepreciationRunTest, TheNextNumberFollowsTheWordsCounterAndItemAccountsKeepOneLinePerItem)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE m4box SET pzh5 = '6' WHERE lb = '转'"));
    const QVariantMap onItems{{"kmdm", "5101"}, {"zjhskm", "部门"}};
    QVariantMap first = onItems, second = onItems;
    first.insert({{"zjid", "01"}, {"zjkmname", "一车间"}});
    second.insert({{"zjid", "02"}, {"zjkmname", "二车间"}});
    addAsset(QStringLiteral("B1"), first);
    addAsset(QStringLiteral("B2"), second);
    addAsset(QStringLiteral("B3"), first);
    env.dialogs().expectMsgBox(QStringLiteral("转字第7号。$"), dialogs::vbOK);

    EXPECT_EQ(run(), DepreciationRun::Outcome::Booked);

    EXPECT_EQ(voucher(), (QStringList{QStringLiteral("转7/1/5101-01/380.00//FD/结转折旧费用/部门"),
                                      QStringLiteral("转7/2/5101-02/190.00//FD/结转折旧费用/部门"),
                                      QStringLiteral("转7/3/1602//570.00/FD/结转折旧费用/(无)")}));
    EXPECT_EQ(text(QStringLiteral("SELECT pzh5 FROM m4box WHERE lb = '转'")), QStringLiteral("7"));
}

TEST_F(DepreciationRunTest, TheLastMonthChargesDownToTheResidualValueAndFinishesTheAsset)
{
    // 4 months since the change, the 4th and last month of its life; 150.00 left above the residual.
    addAsset(QStringLiteral("END"), {{"qcjtzjue", "4"}, {"jtzjue", "4"}, {"jingzhi", "750.00"}});
    addAsset(QStringLiteral("LOW"), {{"jingzhi", "700.00"}}); // 190.00 would go below the residual value
    env.dialogs().expectMsgBox(QStringLiteral("转字第1号"), dialogs::vbOK);

    run();

    EXPECT_EQ(card(QStringLiteral("END"), QStringLiteral("jtzje")), QStringLiteral("150.00"));
    EXPECT_EQ(card(QStringLiteral("END"), QStringLiteral("gdzcbf")), QStringLiteral("2024-05-%1").arg(text(QStringLiteral("SELECT ri FROM qpls")).toInt(), 2, 10, QChar(u'0')));
    EXPECT_EQ(card(QStringLiteral("LOW"), QStringLiteral("jtzje")), QStringLiteral("100.00"));
    EXPECT_EQ(voucher().first(), QStringLiteral("转1/1/660201/250.00//FD/结转折旧费用/(无)"));
}

TEST_F(DepreciationRunTest, ADeletedVoucherLetsTheRunGoAgainWithTheSameResult)
{
    addAsset(QStringLiteral("END"), {{"qcjtzjue", "4"}, {"jtzjue", "4"}, {"jingzhi", "750.00"}});
    addAsset(QStringLiteral("A1"));
    env.dialogs().expectMsgBox(QStringLiteral("转字第1号"), dialogs::vbOK);
    run();
    const QStringList first = voucher();
    const QStringList cards = dump({QStringLiteral("gdzc5")});

    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk WHERE fmodule = 'FD'"));
    DepreciationRun::ResetVoucherNumber(QStringLiteral("转"), 5);
    env.dialogs().expectMsgBox(QStringLiteral("转字第1号"), dialogs::vbOK);
    EXPECT_EQ(run(), DepreciationRun::Outcome::Booked);

    EXPECT_EQ(voucher(), first);
    EXPECT_EQ(dump({QStringLiteral("gdzc5")}), cards);
}

TEST_F(DepreciationRunTest, ResettingTheNumberFindsAWordHoldingArgumentMarkers)
{
    for (const QString& word : testsupport::argMarkerNames()) {
        testsupport::InsertRow(QStringLiteral("m4box"), {{"lb", word}, {"pzh5", "9"}});
        testsupport::InsertRow(QStringLiteral("xpzk"), {{"fgroup", word}, {"fnum", "3"}, {"ue", "5"}, {"fcash", "1"}});
        DepreciationRun::ResetVoucherNumber(word, 5);
        EXPECT_EQ(text(QStringLiteral("SELECT pzh5 FROM m4box WHERE lb = ") + mdlDAO::QuoteSql(word)), QStringLiteral("3")) << word.toStdString();
    }
}

TEST_F(DepreciationRunTest, ACancelledRunLeavesTheBookAsItWas)
{
    addAsset(QStringLiteral("END"), {{"qcjtzjue", "4"}, {"jtzjue", "4"}, {"jingzhi", "750.00"}});
    addAsset(QStringLiteral("A1"), {{"kmdm", "5101"}, {"zjhskm", "部门"}, {"zjid", "01"}});
    const QStringList before = dump({QStringLiteral("gdzc5"), QStringLiteral("m4box")});
    for (int stopAt : {40, 60}) {
        DepreciationRun::Options options;
        options.word = QStringLiteral("转");
        const auto outcome = DepreciationRun().Run(options, [stopAt](int percent) { return percent < stopAt; });
        EXPECT_EQ(outcome, DepreciationRun::Outcome::Cancelled);
        EXPECT_TRUE(voucher().isEmpty());
        EXPECT_EQ(dump({QStringLiteral("gdzc5"), QStringLiteral("m4box")}), before);
    }
}

TEST_F(DepreciationRunTest, ExpenseAccountsThatCannotTakeTheLinesStopTheRunBeforeAnythingIsWritten)
{
    addAccount(QStringLiteral("6603"), QStringLiteral("外币费用"), {}, {{"bbhs", "yes"}});
    struct Case {
        QVariantMap asset;
        const char* message;
    };
    const Case cases[] = {
        {{{"kmdm", "9999"}}, "^会计科目【9999】不存在！$"},
        {{{"kmdm", ""}}, "^会计科目【】不存在！$"},
        {{{"kmdm", "6602"}}, "^计提折旧科目【6602】不是明细科目！$"},
        {{{"kmdm", "5101"}, {"zjhskm", "(无)"}}, "^计提折旧科目【5101】不是明细科目！$"},
        {{{"kmdm", "6603"}}, "^币别不同，不能生成凭证！$"},
    };
    for (const Case& c : cases) {
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM gdzc5"));
        addAsset(QStringLiteral("A1"));
        addAsset(QStringLiteral("BAD"), c.asset);
        const QStringList before = dump({QStringLiteral("gdzc5"), QStringLiteral("m4box")});
        env.dialogs().expectMsgBox(QString::fromUtf8(c.message), dialogs::vbOK);
        EXPECT_EQ(run(), DepreciationRun::Outcome::AccountRefused) << c.message;
        EXPECT_EQ(dump({QStringLiteral("gdzc5"), QStringLiteral("m4box")}), before);
        EXPECT_TRUE(voucher().isEmpty());
    }
}

TEST_F(DepreciationRunTest, OnlyBuildingsOutOfUseMeanNothingToDepreciate)
{
    addAsset(QStringLiteral("H1"), {{"leibie", "房屋及建筑物"}, {"syqk", "未使用"}});
    addAsset(QStringLiteral("X1"), {{"zjff", "不计提折旧"}});
    env.dialogs().expectMsgBox(QStringLiteral("^由于本期的各固定资产不需要计提折旧，没有生成转账凭证！$"), dialogs::vbOK);
    EXPECT_EQ(run(), DepreciationRun::Outcome::NothingToDepreciate);
    EXPECT_TRUE(voucher().isEmpty());
    EXPECT_EQ(card(QStringLiteral("H1"), QStringLiteral("jtzje")), QStringLiteral("<null>"));

    // With one asset in use the building out of use is depreciated too.
    addAsset(QStringLiteral("A1"));
    env.dialogs().expectMsgBox(QStringLiteral("转字第1号"), dialogs::vbOK);
    EXPECT_EQ(run(), DepreciationRun::Outcome::Booked);
    EXPECT_EQ(card(QStringLiteral("H1"), QStringLiteral("jtzje")), QStringLiteral("190.00"));
}

} // namespace
