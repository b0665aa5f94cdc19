// The fixed-asset changes a posting carries into the month's cards.
#include "support/BookFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/VoucherBook.h"

#include "core/mdlDAO.h"
#include "vouchers/store/PostingRun.h"

using vouchertest::VoucherBookTest;

namespace {

class AssetPostingTest : public VoucherBookTest {
protected:
    void SetUp() override
    {
        VoucherBookTest::SetUp();
        addAccount(QStringLiteral("1602"), QStringLiteral("累计折旧"), {}, {{QStringLiteral("jd"), QStringLiteral("贷")}});
        addAccount(QStringLiteral("6602"), QStringLiteral("管理费用"));
        startAssets({{QStringLiteral("daima"), QStringLiteral("A01")},
                     {QStringLiteral("benweibi"), QStringLiteral("12,000.00")},
                     {QStringLiteral("jingzhi"), QStringLiteral("10,000.00")},
                     {QStringLiteral("jtzje"), QStringLiteral("1,000.00")},
                     {QStringLiteral("dfljzj"), QStringLiteral("2,000.00")},
                     {QStringLiteral("inhertljzj"), QStringLiteral("2,000.00")},
                     {QStringLiteral("inhertyz"), QStringLiteral("12,000.00")},
                     {QStringLiteral("qcinhertyz"), QStringLiteral("12,000.00")},
                     {QStringLiteral("yjjcz"), QStringLiteral("500.00")},
                     {QStringLiteral("qcyjjcz"), QStringLiteral("500.00")},
                     {QStringLiteral("zjff"), QStringLiteral("平均年限法")},
                     {QStringLiteral("changerq"), QStringLiteral("2023-01-01")},
                     {QStringLiteral("jtzjue"), QStringLiteral("120")},
                     {QStringLiteral("qcjtzjue"), QStringLiteral("120")}});
    }

    static void depreciationVoucher()
    {
        addLine(1, QStringLiteral("6602"), QStringLiteral("1000.00"), QString(), {{QStringLiteral("fmodule"), QStringLiteral("FD")}});
        addLine(1, QStringLiteral("1602"), QString(), QStringLiteral("1000.00"),
                {{QStringLiteral("fmodule"), QStringLiteral("FD")}, {QStringLiteral("fcash"), QStringLiteral("2")}});
    }

    static void post()
    {
        PostingRun run;
        ASSERT_TRUE(run.AssetStepOn());
        ASSERT_EQ(run.Post(PostingRun::Continuity::Stop, {}), PostingRun::Outcome::Posted);
    }

    static QString card(const QString& code, const QString& column)
    {
        return text(QStringLiteral("SELECT [%1] FROM gdzc5 WHERE daima = %2").arg(column, mdlDAO::QuoteSql(code)));
    }
};

TEST_F(AssetPostingTest, TheMonthsDepreciationReachesTheCardsOnce)
{
    depreciationVoucher();
    post();

    EXPECT_EQ(card(QStringLiteral("A01"), QStringLiteral("jingzhi")), QStringLiteral("9,000.00"));
    EXPECT_EQ(card(QStringLiteral("A01"), QStringLiteral("dfljzj")), QStringLiteral("3,000.00"));
    EXPECT_EQ(card(QStringLiteral("A01"), QStringLiteral("inhertljzj")), QStringLiteral("3,000.00"));
    EXPECT_EQ(card(QStringLiteral("A01"), QStringLiteral("inhertyz")), QStringLiteral("12,000.00")); // unchanged card
    EXPECT_EQ(card(QStringLiteral("A01"), QStringLiteral("gdzcbf")), QStringLiteral("<null>"));

    const QStringList cards = dump({QStringLiteral("gdzc5")});
    addLine(2, QStringLiteral("6602"), QStringLiteral("1.00"), QString());
    post();
    EXPECT_EQ(dump({QStringLiteral("gdzc5")}), cards);
}

TEST_F(AssetPostingTest, ACardReachingItsResidualValueEndsOnTheBooksDate)
{
    setSettings({{QStringLiteral("ri"), 31}});
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE gdzc5 SET jingzhi = '1,500.00'"));
    depreciationVoucher();
    post();

    EXPECT_EQ(card(QStringLiteral("A01"), QStringLiteral("jingzhi")), QStringLiteral("500.00"));
    EXPECT_EQ(card(QStringLiteral("A01"), QStringLiteral("gdzcbf")), QStringLiteral("2024-05-31"));
}

TEST_F(AssetPostingTest, AnAdditionOfTheMonthBecomesACardAndOnlyThatChangeIsMarked)
{
    auto addChange = [](const QString& code, const QString& date) {
        testsupport::InsertRow(QStringLiteral("gdzcmxb"),
                               {{QStringLiteral("daima"), code}, {QStringLiteral("mingcheng"), QStringLiteral("车床")},
                                {QStringLiteral("kmdm"), QStringLiteral("6602")}, {QStringLiteral("rzrq"), date},
                                {QStringLiteral("fperiod"), QStringLiteral("202405")},
                                {QStringLiteral("bdfs"), QStringLiteral("增加-购入")},
                                {QStringLiteral("yjsynx"), QStringLiteral("5")}, {QStringLiteral("benweibi"), QStringLiteral("5,000.00")},
                                {QStringLiteral("jingzhi"), QStringLiteral("5,000.00")}, {QStringLiteral("dfljzj"), QStringLiteral("0")}});
    };
    addChange(QStringLiteral("B01"), QStringLiteral("2024-05-20"));
    addChange(QStringLiteral("B02"), QStringLiteral("2024-04-30"));
    addLine(1, QStringLiteral("6602"), QStringLiteral("1.00"), QString());
    post();

    EXPECT_EQ(card(QStringLiteral("B01"), QStringLiteral("ysyue")), QStringLiteral("1"));
    EXPECT_EQ(card(QStringLiteral("B01"), QStringLiteral("jtzjue")), QStringLiteral("60"));
    EXPECT_EQ(card(QStringLiteral("B01"), QStringLiteral("inhertyz")), QStringLiteral("5,000.00"));
    EXPECT_EQ(card(QStringLiteral("B01"), QStringLiteral("changerq")), QStringLiteral("2024-05-20"));
    EXPECT_EQ(card(QStringLiteral("B02"), QStringLiteral("daima")), QStringLiteral("<null>"));
    EXPECT_EQ(column(QStringLiteral("SELECT fposted FROM gdzcmxb ORDER BY daima")),
              (QStringList{QStringLiteral("True"), QStringLiteral("False")}));
}

} // namespace
