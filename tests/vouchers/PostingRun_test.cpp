// Posting a month into the balances: closing balances by direction, roll-ups, the refusals that leave
// the book as it was, cancel, and a second posting in the same month.
#include "support/FileBytes.h"
#include "support/OtherClient.h"
#include "support/TestEngine.h"
#include "support/VoucherBook.h"
#include "support/ScriptedDialogs.h"

#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "vouchers/store/MonthBalances.h"
#include "vouchers/store/PostingRun.h"

#include <optional>
#include <utility>

using vouchertest::VoucherBookTest;

namespace {

const QString kBook = QStringLiteral("科目测试.qpl");

class PostingTest : public VoucherBookTest {
protected:
    PostingRun::Outcome post(PostingRun::Continuity rule = PostingRun::Continuity::Stop,
                             const PostingRun::Progress& progress = {})
    {
        PostingRun run;
        if (!run.CheckPeriod())
            return PostingRun::Outcome::Refused;
        return run.Post(rule, progress);
    }
    testsupport::ScriptedDialogs boxes;
};

struct DirectionCase {
    const char* direction;
    const char* closing;
};

class ClosingByDirection : public PostingTest, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(ClosingByDirection, AddsTheMonthToThePreviousClosingOnTheAccountsSide)
{
    addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"), {}, {{QStringLiteral("jd"), QString::fromUtf8(GetParam().direction)}});
    setBalance(QStringLiteral("1001"), {{QStringLiteral("z4"), QStringLiteral("500.00")}, {QStringLiteral("fdebit5"), QStringLiteral("40.00")}});
    addLine(1, QStringLiteral("1001"), QStringLiteral("100.00"), QString(), {{QStringLiteral("sdebit"), QStringLiteral("1.5")}});
    addLine(1, QStringLiteral("1001"), QString(), QStringLiteral("30.00"), {{QStringLiteral("fcash"), QStringLiteral("2")}});
    addLine(7, QStringLiteral("1001"), QStringLiteral("5.00"), QString(),
            {{QStringLiteral("fperiod"), QStringLiteral("202404")}, {QStringLiteral("ue"), QStringLiteral("4")}});

    ASSERT_EQ(post(), PostingRun::Outcome::Posted);

    EXPECT_EQ(balance(QStringLiteral("1001"), QStringLiteral("z5")), QString::fromUtf8(GetParam().closing));
    EXPECT_EQ(balance(QStringLiteral("1001"), QStringLiteral("fydebit5")), QStringLiteral("100.00"));
    EXPECT_EQ(balance(QStringLiteral("1001"), QStringLiteral("fycredit5")), QStringLiteral("30.00"));
    EXPECT_EQ(balance(QStringLiteral("1001"), QStringLiteral("fdebit5")), QStringLiteral("140.00")); // year to date
    EXPECT_EQ(balance(QStringLiteral("1001"), QStringLiteral("sydebit5")), QStringLiteral("1.50"));
    EXPECT_EQ(column(QStringLiteral("SELECT fposted FROM xpzk WHERE fperiod = '202405'")),
              (QStringList{QStringLiteral("True"), QStringLiteral("True")}));
    EXPECT_EQ(text(QStringLiteral("SELECT fposted FROM xpzk WHERE fperiod = '202404'")), QStringLiteral("False"));
}

INSTANTIATE_TEST_SUITE_P(Directions, ClosingByDirection,
                         ::testing::Values(DirectionCase{"贷", "430.00"}, DirectionCase{"借", "570.00"},
                                           DirectionCase{"平", "500.00"}));

// A line of the month whose period key is empty or another month's is posted with the month, as the
// closing counts it, and gets the month's key: posting and closing agree on what is left.
TEST_F(PostingTest, LinesOfTheMonthArePostedWhateverTheirPeriodKey)
{
    addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"));
    addLine(1, QStringLiteral("1001"), QStringLiteral("10.00"), QString(), {{QStringLiteral("fperiod"), QString()}});
    addLine(1, QStringLiteral("1001"), QString(), QStringLiteral("10.00"),
            {{QStringLiteral("fperiod"), QStringLiteral("202312")}, {QStringLiteral("fcash"), QStringLiteral("2")}});

    ASSERT_EQ(post(), PostingRun::Outcome::Posted);

    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT IIf(fposted, 'posted', 'open') & '|' & fperiod FROM xpzk")),
              QStringList{QStringLiteral("posted|202405")});
    EXPECT_EQ(balance(QStringLiteral("1001"), QStringLiteral("fydebit5")), QStringLiteral("10.00"));
    EXPECT_EQ(balance(QStringLiteral("1001"), QStringLiteral("fycredit5")), QStringLiteral("10.00"));
}

TEST_F(PostingTest, ItemAccountsAndParentsBecomeTheSumsOfTheirRows)
{
    addAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), {}, {{QStringLiteral("fzhsxm"), QStringLiteral("客户")}});
    addSubAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), QStringLiteral("001"), QStringLiteral("甲"), QStringLiteral("客户"));
    addSubAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), QStringLiteral("002"), QStringLiteral("乙"), QStringLiteral("客户"));
    addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"));
    addAccount(QStringLiteral("100101"), QStringLiteral("人民币"), QStringLiteral("1001"));
    addAccount(QStringLiteral("10010101"), QStringLiteral("总部"), QStringLiteral("100101"));
    addAccount(QStringLiteral("100102"), QStringLiteral("外币"), QStringLiteral("1001"), {{QStringLiteral("jd"), QStringLiteral("贷")}});
    // kept by item but without sub-accounts yet: keeps what it was given, nothing of another account
    addAccount(QStringLiteral("2241"), QStringLiteral("其他应付款"), {}, {{QStringLiteral("fzhsxm"), QStringLiteral("客户")}});
    addLine(1, QStringLiteral("1122-001"), QStringLiteral("30.00"), QString());
    addLine(1, QStringLiteral("1122-002"), QStringLiteral("70.00"), QString(), {{QStringLiteral("fcash"), QStringLiteral("2")}});
    addLine(2, QStringLiteral("10010101"), QStringLiteral("100.00"), QString());
    addLine(2, QStringLiteral("100102"), QString(), QStringLiteral("30.00"), {{QStringLiteral("fcash"), QStringLiteral("2")}});
    addLine(3, QStringLiteral("2241"), QStringLiteral("5.00"), QString());

    ASSERT_EQ(post(), PostingRun::Outcome::Posted);

    EXPECT_EQ(balance(QStringLiteral("1122"), QStringLiteral("fydebit5")), QStringLiteral("100.00"));
    EXPECT_EQ(balance(QStringLiteral("1122"), QStringLiteral("z5")), QStringLiteral("100.00"));
    EXPECT_EQ(balance(QStringLiteral("100101"), QStringLiteral("z5")), QStringLiteral("100.00"));
    EXPECT_EQ(balance(QStringLiteral("1001"), QStringLiteral("fydebit5")), QStringLiteral("100.00"));
    EXPECT_EQ(balance(QStringLiteral("1001"), QStringLiteral("fycredit5")), QStringLiteral("30.00"));
    EXPECT_EQ(balance(QStringLiteral("1001"), QStringLiteral("z5")), QStringLiteral("70.00"));
    EXPECT_EQ(balance(QStringLiteral("2241"), QStringLiteral("fydebit5")), QStringLiteral("5.00"));
}

// The first posting carries every previous closing as it stands into the month, a Null as '' in both
// months, on accounts the month leaves alone too; so also where a code repeats in the chart, each row
// from its own closing.
class CarryOverTheChart : public PostingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CarryOverTheChart, TakesEveryPreviousClosingAsItStands)
{
    const bool repeatedCode = GetParam();
    addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"));
    setBalance(QStringLiteral("1001"), {{QStringLiteral("z4"), QStringLiteral("500.00")}});
    addAccount(QStringLiteral("2202"), QStringLiteral("应付账款"), {}, {{QStringLiteral("jd"), QStringLiteral("贷")}});
    setBalance(QStringLiteral("2202"), {{QStringLiteral("z4"), QStringLiteral("12.5")}, {QStringLiteral("w4"), QStringLiteral("3")}});
    if (repeatedCode) {
        addAccount(QStringLiteral("2203"), QStringLiteral("预收账款"));
        addAccount(QStringLiteral("2203"), QStringLiteral("预收账款"));
        setBalance(QStringLiteral("2203"), {{QStringLiteral("z4"), QStringLiteral("7.5")}});
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET z4 = '8.5' WHERE Facctid = '2203' AND rowid = "
                                          "(SELECT Max(rowid) FROM qpyeyjlj WHERE Facctid = '2203')"));
    }
    addLine(1, QStringLiteral("1001"), QStringLiteral("100.00"), QString());

    ASSERT_EQ(post(), PostingRun::Outcome::Posted);

    EXPECT_EQ(balance(QStringLiteral("1001"), QStringLiteral("z5")), QStringLiteral("600.00"));
    EXPECT_EQ(balance(QStringLiteral("2202"), QStringLiteral("z5")), QStringLiteral("12.5"));
    EXPECT_EQ(balance(QStringLiteral("2202"), QStringLiteral("w5")), QStringLiteral("3"));
    EXPECT_EQ(balance(QStringLiteral("2202"), QStringLiteral("s4")), QString());
    EXPECT_EQ(balance(QStringLiteral("2202"), QStringLiteral("s5")), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM qpyeyjlj WHERE z4 Is Null OR z5 Is Null OR s5 Is Null OR w5 Is Null")),
              QStringLiteral("0"));
    if (repeatedCode) {
        EXPECT_EQ(column(QStringLiteral("SELECT z5 FROM qpyeyjlj WHERE Facctid = '2203' ORDER BY z5")),
                  (QStringList{QStringLiteral("7.5"), QStringLiteral("8.5")}));
    }
}

INSTANTIATE_TEST_SUITE_P(Charts, CarryOverTheChart, ::testing::Bool());

TEST_F(PostingTest, ASecondPostingAddsOnlyTheNewLinesWithoutCarryingAgain)
{
    addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"));
    setBalance(QStringLiteral("1001"), {{QStringLiteral("z4"), QStringLiteral("500.00")}});
    addLine(1, QStringLiteral("1001"), QStringLiteral("100.00"), QString());
    ASSERT_EQ(post(), PostingRun::Outcome::Posted);
    setBalance(QStringLiteral("1001"), {{QStringLiteral("z4"), QStringLiteral("999.00")}});
    addLine(2, QStringLiteral("1001"), QStringLiteral("0.10"), QString());

    ASSERT_EQ(post(), PostingRun::Outcome::Posted);

    EXPECT_EQ(balance(QStringLiteral("1001"), QStringLiteral("z5")), QStringLiteral("600.10"));
    EXPECT_EQ(balance(QStringLiteral("1001"), QStringLiteral("fydebit5")), QStringLiteral("100.10"));
    // On a server the rows go through a table of the connection's, left empty; the book itself, as
    // another program sees it, holds no such table. A file is written without one.
    if (testsupport::onServer()) {
        EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM VCH_gz_posting")), QStringLiteral("0"));
        testsupport::OtherClient other(mdlDAO::AcctBook()->name());
        EXPECT_FALSE(other.Book().tableExists(QStringLiteral("VCH_gz_posting")));
    } else {
        EXPECT_FALSE(mdlDAO::TableExists(QStringLiteral("VCH_gz_posting")));
    }
}

TEST_F(PostingTest, JanuaryStartsFromTheYearOpening)
{
    setSettings({{QStringLiteral("ue"), 1}});
    addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"));
    setBalance(QStringLiteral("1001"), {{QStringLiteral("z13"), QStringLiteral("200.00")}});
    addLine(1, QStringLiteral("1001"), QStringLiteral("0.05"), QString(),
            {{QStringLiteral("fperiod"), QStringLiteral("202401")}, {QStringLiteral("ue"), QStringLiteral("1")}});

    ASSERT_EQ(post(), PostingRun::Outcome::Posted);

    EXPECT_EQ(balance(QStringLiteral("1001"), QStringLiteral("z1")), QStringLiteral("200.05"));
}

TEST_F(PostingTest, WarnRuleAsksAtTheGapAndFollowsTheAnswer)
{
    addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"));
    for (int number : {1, 2, 4})
        addLine(number, QStringLiteral("1001"), QStringLiteral("1.00"), QString());

    boxes.expectMsgBox(QStringLiteral("^记字第4号凭证不连续，是否继续？$"), dialogs::vbNo);
    EXPECT_EQ(post(PostingRun::Continuity::Warn), PostingRun::Outcome::Refused);
    EXPECT_EQ(balance(QStringLiteral("1001"), QStringLiteral("fydebit5")), QStringLiteral("<null>"));

    boxes.expectMsgBox(QStringLiteral("^记字第4号凭证不连续，是否继续？$"), dialogs::vbYes);
    EXPECT_EQ(post(PostingRun::Continuity::Warn), PostingRun::Outcome::Posted);
    EXPECT_EQ(balance(QStringLiteral("1001"), QStringLiteral("fydebit5")), QStringLiteral("3.00"));
}

// While "…不连续，是否继续？" waits, another window saves 记5 and changes 记2. The run sums and marks
// exactly the lines it checked and that are still as it read them; the others wait for the next run.
TEST_F(PostingTest, LinesSavedWhileAQuestionWaitsStayForTheNextRun)
{
    addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"));
    for (int number : {1, 2, 4})
        addLine(number, QStringLiteral("1001"), QStringLiteral("1.00"), QString());
    boxes.expectMsgBox(QStringLiteral("^记字第4号凭证不连续，是否继续？$"), dialogs::vbYes, [] {
        addLine(5, QStringLiteral("1001"), QStringLiteral("1000.00"), QString());
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE xpzk SET fdebit = '7.00' WHERE fnum = '2'"));
    });

    ASSERT_EQ(post(PostingRun::Continuity::Warn), PostingRun::Outcome::Posted);
    EXPECT_EQ(balance(QStringLiteral("1001"), QStringLiteral("fydebit5")), QStringLiteral("2.00"));
    EXPECT_EQ(column(QStringLiteral("SELECT fnum FROM xpzk WHERE fposted = False ORDER BY Val(fnum)")),
              (QStringList{QStringLiteral("2"), QStringLiteral("5")}));

    ASSERT_EQ(post(PostingRun::Continuity::Allow), PostingRun::Outcome::Posted);
    EXPECT_EQ(balance(QStringLiteral("1001"), QStringLiteral("fydebit5")), QStringLiteral("1009.00"));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM xpzk WHERE fposted = False")), QStringLiteral("0"));
}

TEST_F(PostingTest, NumbersMayStartAnywhereAndRepeatWithinAVoucher)
{
    addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"));
    addLine(7, QStringLiteral("1001"), QStringLiteral("1.00"), QString());
    addLine(7, QStringLiteral("1001"), QStringLiteral("1.00"), QString(), {{QStringLiteral("fcash"), QStringLiteral("2")}});
    addLine(8, QStringLiteral("1001"), QStringLiteral("1.00"), QString());
    addLine(3, QStringLiteral("1001"), QStringLiteral("1.00"), QString(), {{QStringLiteral("fgroup"), QStringLiteral("转")}});

    EXPECT_EQ(post(PostingRun::Continuity::Stop), PostingRun::Outcome::Posted);
}

// The words' numbers follow on by their value, whatever order the lines were stored in ("10" after "9").
TEST_F(PostingTest, LinesStoredOutOfOrderFollowOnByTheirNumbers)
{
    addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"));
    const QVariantMap transfer{{QStringLiteral("fgroup"), QStringLiteral("转")}};
    addLine(10, QStringLiteral("1001"), QStringLiteral("1.00"), QString());
    addLine(8, QStringLiteral("1001"), QStringLiteral("1.00"), QString());
    addLine(2, QStringLiteral("1001"), QStringLiteral("1.00"), QString(), transfer);
    addLine(9, QStringLiteral("1001"), QStringLiteral("1.00"), QString());
    addLine(1, QStringLiteral("1001"), QStringLiteral("1.00"), QString(), transfer);

    EXPECT_EQ(post(PostingRun::Continuity::Stop), PostingRun::Outcome::Posted);
    EXPECT_EQ(balance(QStringLiteral("1001"), QStringLiteral("fydebit5")), QStringLiteral("5.00"));
}

TEST_F(PostingTest, UnauditedLinesPostWhenTheBookDoesNotAskForAudit)
{
    setSettings({{QStringLiteral("idpass"), false}});
    addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"));
    addLine(1, QStringLiteral("1001"), QStringLiteral("1.00"), QString(), {{QStringLiteral("fchecker"), QVariant()}});

    EXPECT_EQ(post(), PostingRun::Outcome::Posted);
}

TEST_F(PostingTest, CancelRollsBackEverything)
{
    addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"));
    addAccount(QStringLiteral("100101"), QStringLiteral("人民币"), QStringLiteral("1001"));
    setBalance(QStringLiteral("1001"), {{QStringLiteral("z4"), QStringLiteral("500.00")}});
    addLine(1, QStringLiteral("100101"), QStringLiteral("100.00"), QString());
    const QStringList tables{QStringLiteral("xpzk"), QStringLiteral("qpyeyjlj")};
    const QStringList before = dump(tables);

    for (int stopAt : {30, 85, 95, 100}) {
        EXPECT_EQ(post(PostingRun::Continuity::Stop, [stopAt](int percent) { return percent < stopAt; }),
                  PostingRun::Outcome::Cancelled)
            << stopAt;
        EXPECT_EQ(dump(tables), before) << stopAt;
    }
}

// ---- refusals: the message, and not a byte of the book changed

struct RefusalCase {
    const char* name;
    std::function<void()> arrange;
    const char* message;
};

class PostingRefusal : public PostingTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(PostingRefusal, ShowsWhyAndLeavesTheBookAsItWas)
{
    addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"));
    GetParam().arrange();
    const QByteArray before = testsupport::ReadFileBytes(mdlGlobal::gstrAcctBookPath);
    boxes.expectMsgBox(QStringLiteral("^") + QRegularExpression::escape(QString::fromUtf8(GetParam().message)),
                         dialogs::vbOK);

    EXPECT_EQ(post(), PostingRun::Outcome::Refused);

    EXPECT_EQ(testsupport::ReadFileBytes(mdlGlobal::gstrAcctBookPath), before);
    ASSERT_EQ(boxes.recorded().size(), 1);
    EXPECT_EQ(boxes.recorded().front().title, QStringLiteral("Corvane财务软件"));
}

void audited(int number, const QString& account = QStringLiteral("1001"))
{
    VoucherBookTest::addLine(number, account, QStringLiteral("1.00"), QString());
}

void threeVouchers(int third, const QVariant& thirdChecker)
{
    audited(1);
    audited(2);
    VoucherBookTest::addLine(third, QStringLiteral("1001"), QStringLiteral("1.00"), QString(),
                             {{QStringLiteral("fchecker"), thirdChecker}});
}

INSTANTIATE_TEST_SUITE_P(
    Checks, PostingRefusal,
    ::testing::Values(
        RefusalCase{"Unaudited", [] { threeVouchers(3, QVariant()); }, "记字第3号凭证没审核！"},
        RefusalCase{"BlankAuditor", [] { threeVouchers(3, QStringLiteral("  ")); }, "记字第3号凭证没审核！"},
        RefusalCase{"Gap", [] { threeVouchers(4, QStringLiteral("审核员")); }, "记字第4号凭证不连续！"},
        RefusalCase{"GapAmongLinesStoredOutOfOrder",
                    [] {
                        audited(12);
                        audited(9);
                        audited(10);
                    },
                    "记字第12号凭证不连续！"},
        RefusalCase{"DecemberAfterOpenNovember",
                    [] {
                        audited(1);
                        VoucherBookTest::setSettings({{QStringLiteral("ue"), 12}});
                    }, "顺序结账，才可过账！"},
        RefusalCase{"PreviousMonthOpen",
                    [] { VoucherBookTest::setSettings({{QStringLiteral("sfjz4"), false}}); }, "顺序结账，才可过账。"},
        RefusalCase{"MonthClosed", [] { VoucherBookTest::setSettings({{QStringLiteral("sfjz5"), true}}); },
                    "当前月已结账，故不可过账。"},
        RefusalCase{"NothingToPost",
                    [] {
                        audited(1);
                        mdlDAO::ExecuteSql(QStringLiteral("UPDATE xpzk SET fposted = True"));
                    },
                    "没有需要过账的凭证！"},
        RefusalCase{"AccountWithoutBalanceRow",
                    [] {
                        audited(1);
                        audited(2, QStringLiteral("9999"));
                    },
                    "下列科目在科目表中没有余额记录，不能过账：\n9999"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// A quantity balance at six decimals past what 64 bits of units hold (9.2 × 10^12) posts, rolls up
// to the parent and closes on its side, digit for digit.
TEST_F(PostingTest, QuantitiesPastSixtyFourBitsOfUnitsPostWhole)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET slxsws = 6"));
    addAccount(QStringLiteral("1403"), QStringLiteral("原材料"));
    addAccount(QStringLiteral("140301"), QStringLiteral("钢材"), QStringLiteral("1403"));
    addAccount(QStringLiteral("140302"), QStringLiteral("木材"), QStringLiteral("1403"));
    setBalance(QStringLiteral("140301"), {{QStringLiteral("s4"), QStringLiteral("9000000000000.000001")}});
    setBalance(QStringLiteral("140302"), {{QStringLiteral("s4"), QStringLiteral("8000000000000.5")}});
    addLine(1, QStringLiteral("140301"), QStringLiteral("100.00"), QString(), {{QStringLiteral("sdebit"), QStringLiteral("500000000000.123456")}});
    addLine(1, QStringLiteral("140302"), QString(), QStringLiteral("100.00"),
            {{QStringLiteral("fcash"), QStringLiteral("2")}, {QStringLiteral("scredit"), QStringLiteral("0.5")}});

    ASSERT_EQ(post(), PostingRun::Outcome::Posted);

    EXPECT_EQ(balance(QStringLiteral("140301"), QStringLiteral("s5")), QStringLiteral("9500000000000.123457"));
    EXPECT_EQ(balance(QStringLiteral("140301"), QStringLiteral("sdebit5")), QStringLiteral("500000000000.123456"));
    EXPECT_EQ(balance(QStringLiteral("140302"), QStringLiteral("s5")), QStringLiteral("8000000000000.000000"));
    EXPECT_EQ(balance(QStringLiteral("1403"), QStringLiteral("s5")), QStringLiteral("17500000000000.123457"));
    EXPECT_EQ(balance(QStringLiteral("1403"), QStringLiteral("sydebit5")), QStringLiteral("500000000000.123456"));
}

// ---- a stored figure read from the engine's bytes is read as the voucher tables read its text

TEST(PostingFigures, BytesReadAsTheVoucherTablesReadTheText)
{
    const auto outcome = [](auto read) -> std::optional<std::string> {
        try {
            std::string units;
            postingfigures::AppendText(units, read(), 0);
            return units;
        } catch (...) {
            return std::nullopt;
        }
    };
    for (const char* text : {"", "0", "0.00", "123.45", "-0.05", "-12", "1.", ".5", "007.50", "12.345", "1.005", " 1.00", "1.00 ",
                             "1e3", "+1", "--1", "-", "abc", "1,234.00", "999999999999999.99", "9999999999999999", "123456789012345.6789",
                             "98765432109876.123456", "-12345678901234567890.5",
                             "\xef\xbc\x91\xef\xbc\x92"}) {
        for (const auto& [money, decimals] : {std::pair{true, 2}, std::pair{false, 0}, std::pair{false, 2}, std::pair{false, 4}}) {
            const auto fromBytes = outcome([&] { return postingfigures::StoredUnits(QByteArrayView(text), money, decimals); });
            const auto fromText =
                outcome([&] { return postingfigures::StoredUnits(QVariant(QString::fromUtf8(text)), money, decimals); });
            EXPECT_EQ(fromBytes, fromText) << '"' << text << "\" money " << money << " decimals " << decimals;
        }
    }
}

} // namespace
