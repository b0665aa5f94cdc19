// The voucher of a batch of asset changes: its lines by voucher type, the combining of several assets,
// foreign counter accounts, the numbers drawn and the hand-over into xpzk; and the carrying of an other
// change into the month's card.
#include "ChangeBook.h"

#include "assets/store/ChangeVoucher.h"
#include "ledger/store/CVoucherGroup.h"
#include "assets/store/PeriodCardChange.h"
#include "assets/store/AssetTables.h"
#include "platform/dialogs/Dialogs.h"

#include <gtest/gtest.h>

namespace {

// Each test puts change records into the pending-change work table, builds a voucher from them and
// hands it over to xpzk, then reads the result back as text. Most tests go through voucherOf and
// buildAndHandOver; the number, hand-over and receipt-account tests call the single step they
// check. The tables keep their rows between two builds in one test, so a test that builds twice
// for separate cases clears lsgdzcmxb and xpzk in between.
class ChangeVoucherTest : public assettest::ChangeBookTest {
protected:
    // The kind follows the records used with it: 1 goes with 增加 records, 2 with 减少 and 3 with 其他.
    // Word, number 1 and period 202405 must agree with the rows a test expects in xpzk.
    static ChangeVoucher voucherOf(int kind, const QString& word, bool fromButton = false)
    {
        ChangeVoucher v;
        // The braces fill the batch by position: kind first, then the period, the card table of
        // May and the voucher date. A field inserted or moved in the batch type shifts these
        // values, and neighbouring strings would still compile.
        v.batch = {kind, 1, QStringLiteral("202405"), {}, QStringLiteral("gdzc5"), QStringLiteral("2024-05-31"), {}};
        v.VoucherWord = word;
        v.getpzh = QStringLiteral("1");
        // The number is set by hand above, so it is marked as drawn. The test of the number
        // counter sets this back to false before it draws.
        v.NumberDrawn = true;
        v.FromVoucherButton = fromButton;
        return v;
    }
    // False means either that the build refused, in which case nothing is handed over, or that it
    // succeeded but left goOn false. In the second case the hand-over has already run.
    static bool buildAndHandOver(ChangeVoucher& v)
    {
        // Starts as false, so a true result must have been set by the build.
        bool goOn = false;
        if (!v.BuildChangeVoucher(goOn))
            return false;
        v.HandOverVoucher();
        return goOn;
    }

    // "account debit credit" per line of the voucher, in line order.
    static QStringList lines(const QString& extra = {})
    {
        return column(QStringLiteral("SELECT facctid1 & ' ' & Nz(fdebit, '') & ' ' & Nz(fcredit, '')") + extra
                      + QStringLiteral(" FROM xpzk ORDER BY Val(fcash)"));
    }
};

// The same asset is booked in a different layout per word, and each balances. For an increase
// under 转, 10,000.00 in debit meets 8,000.00 + 2,000.00 in credit. Under 收 the asset moves to the
// credit side as −10,000.00, and with 2,000.00 it gives −8,000.00, equal to the debit of 1002.
TEST_F(ChangeVoucherTest, OneAssetGivesItsLinesInTheLayoutOfTheWordsType)
{
    struct Case {
        int kind;
        const char* word;
        QStringList expected;
    };
    const Case cases[] = {
        {1, "转", {"1601 10000.00 ", "1002  8000.00", "1602  2000.00"}},
        {1, "收", {"1601  -10000.00", "1002 -8000.00 ", "1602  2000.00"}},
        {2, "付", {"1601 -10000.00 ", "1002  -8000.00", "1602 2000.00 "}},
        {2, "转", {"1601  10000.00", "1002 8000.00 ", "1602 2000.00 "}},
    };
    for (const Case& c : cases) {
        // Asset A1 is recorded anew in each case, so the record and the voucher lines of the case
        // before must go first.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM lsgdzcmxb"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk"));
        // The two kinds use opposite fields: an increase carries its value in benweibi and its
        // depreciation in dfljzj, a decrease in dfbenweibi and ljzj.
        if (c.kind == 1)
            record(QStringLiteral("A1"), addition());
        else
            record(QStringLiteral("A1"), {{"bdfs", "减少：出售"}, {"dfbenweibi", "10000.00"}, {"ljzj", "2000.00"},
                                          {"jingzhi", "8000.00"}, {"pzdykm", "1002"}});
        ChangeVoucher v = voucherOf(c.kind, QString::fromUtf8(c.word));
        ASSERT_TRUE(buildAndHandOver(v)) << c.word;
        EXPECT_EQ(lines(), c.expected) << c.word;
        // DISTINCT leaves a single row when every line carries the same mark, module, word and
        // number, so one comparison covers the whole voucher.
        EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT fdc & '/' & fmodule & '/' & fgroup & '/' & fnum FROM xpzk")),
                  QStringList{QStringLiteral("ABCDEFG/ZC/") + QString::fromUtf8(c.word) + QStringLiteral("/1")});
        // The hand-over empties the draft table once its lines are in xpzk.
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM lsxpzk")), QStringLiteral("0"));
    }
}

// The value change goes against the counter account and the depreciation against the record's
// expense account 660201. In the first record that is 500.00 + 100.00 on both sides.
TEST_F(ChangeVoucherTest, AnOtherChangeOfValueDebitsTheExpenseAndOneOfDepreciationOnlyDropsTheZeroLines)
{
    addAsset(QStringLiteral("B1"));
    record(QStringLiteral("B1"), {{"bdfs", "其他：购入"}, {"zjff", "平均年限法"}, {"benweibi", "500.00"}, {"dfljzj", "100.00"},
                                  {"jingzhi", "500.00"}, {"benweibibd", "12500.00"}, {"ljzjbd", "100.00"}, {"pzdykm", "1002"}});
    ChangeVoucher v = voucherOf(3, QStringLiteral("转"));
    ASSERT_TRUE(buildAndHandOver(v));
    EXPECT_EQ(lines(), (QStringList{"1601 500.00 ", "1002  500.00", "1602  100.00", "660201 100.00 "}));
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT fexp FROM xpzk")), QStringList{QStringLiteral("购入固定资产")});

    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM lsgdzcmxb"));
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk"));
    // With value and net value at 0.00 the lines of 1601 and 1002 would be zero and are left out.
    // What remains moves 300.00 from expense to accumulated depreciation, and the summary is then
    // 调整累计折旧 instead of the record's own text.
    record(QStringLiteral("B1"), {{"bdfs", "其他：购入"}, {"zjff", "平均年限法"}, {"benweibi", "0.00"}, {"dfljzj", "300.00"},
                                  {"jingzhi", "0.00"}, {"benweibibd", "12000.00"}, {"ljzjbd", "300.00"}, {"pzdykm", "1002"}});
    // The same voucher object builds a second time, so the result has to come from the work table
    // and not from lines kept from the first build.
    ASSERT_TRUE(buildAndHandOver(v));
    EXPECT_EQ(lines(), (QStringList{"1602  300.00", "660201 300.00 "}));
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT fexp FROM xpzk")), QStringList{QStringLiteral("调整累计折旧")});
}

// Lines with the same account and item are added up across assets: 10,000.00 + 5,000.00 on 1601,
// 8,000.00 + 4,000.00 on 1002 and 2,000.00 + 1,000.00 on 1602.
TEST_F(ChangeVoucherTest, AssetsOfOneVoucherAreCombinedByAccountAndItem)
{
    record(QStringLiteral("A1"), addition());
    record(QStringLiteral("A2"), {{"bdfs", "增加：购入"}, {"benweibi", "5000.00"}, {"dfljzj", "1000.00"}, {"jingzhi", "4000.00"},
                                  {"pzdykm", "1002"}});
    ChangeVoucher v = voucherOf(1, QStringLiteral("转"));
    ASSERT_TRUE(buildAndHandOver(v));
    EXPECT_EQ(lines(), (QStringList{"1601 15000.00 ", "1002  12000.00", "1602  3000.00"}));

    // Counter 1122 kept by customer: the two customers stay on lines of their own.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM lsgdzcmxb"));
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk"));
    // Both records name the parent account 1122; the customer in fobjid leads to the detail
    // accounts 1122-01 and 1122-02 on the voucher.
    QVariantMap first = addition(QStringLiteral("1122"));
    first.insert({{"fclsname", "客户"}, {"fobjid", "01"}, {"fobjname", "甲公司"}});
    QVariantMap second = addition(QStringLiteral("1122"));
    second.insert({{"fclsname", "客户"}, {"fobjid", "02"}, {"fobjname", "乙公司"}});
    record(QStringLiteral("A1"), first);
    record(QStringLiteral("A2"), second);
    ASSERT_TRUE(buildAndHandOver(v));
    // Lines stand in the order of their first appearance. A1 brings 1601, 1122-01 and 1602; A2
    // adds to 1601 and 1602 and appends its own 1122-02, which is why that line comes last.
    EXPECT_EQ(lines(QStringLiteral(" & ' ' & kmname")),
              (QStringList{"1601 20000.00  固定资产", "1122-01  8000.00 应收账款-甲公司", "1602  4000.00 累计折旧",
                           "1122-02  8000.00 应收账款-乙公司"}));

    // A receipt voucher puts every counter amount on its cash or bank line.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM lsgdzcmxb"));
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk"));
    record(QStringLiteral("A1"), addition());
    record(QStringLiteral("A2"), addition());
    ChangeVoucher receipt = voucherOf(1, QStringLiteral("收"));
    ASSERT_TRUE(buildAndHandOver(receipt));
    // Two increases of 8,000.00 net give −16,000.00 on the one debit line of 1002, against
    // −20,000.00 + 4,000.00 in credit.
    EXPECT_EQ(lines(), (QStringList{"1601  -20000.00", "1002 -16000.00 ", "1602  4000.00"}));
}

// The home amount of 15.00 is divided by the rate, since zsfs * means foreign amount times rate:
// 15.00 / 7.5 = 2.00 and 15.00 / 30 = 0.50. Without a rate the 15.00 is carried unchanged, and
// both rate and sign stay empty.
TEST_F(ChangeVoucherTest, AForeignCounterLineCarriesItsForeignAmount)
{
    testsupport::InsertRow(QStringLiteral("bibie"), {{"bbdm", "USD"}, {"biming", "美元"}, {"huilv4", "7.5"}, {"zsfs", "*"}});
    addAccount(QStringLiteral("1003"), QStringLiteral("外币存款"), {}, {{"bbhs", "美元"}});
    // SetUp filled this table before account 1003 existed, so it is filled again for the build to
    // find the new account.
    AssetTables::RefillKjkm();
    struct Case {
        const char* rate;
        QString expected; // fcyid exchrate zsfs foreign
    };
    const Case cases[] = {{"7.5", "USD 7.5 * 2.00"}, {"30", "USD 30 * 0.50"}, {"", "USD   15.00"}};
    for (const Case& c : cases) {
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE bibie SET huilv4 = '%1' WHERE bbdm = 'USD'").arg(QString::fromUtf8(c.rate)));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM lsgdzcmxb"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk"));
        record(QStringLiteral("A1"), {{"bdfs", "增加：购入"}, {"benweibi", "15.00"}, {"jingzhi", "15.00"}, {"pzdykm", "1003"}});
        ChangeVoucher v = voucherOf(1, QStringLiteral("转"));
        ASSERT_TRUE(buildAndHandOver(v));
        // Nz keeps a missing rate or sign as an empty text between blanks, hence the three blanks
        // in "USD   15.00".
        EXPECT_EQ(text(QStringLiteral("SELECT fcyid & ' ' & Nz(fexchrate, '') & ' ' & Nz(zsfs, '') & ' ' & Nz(ffcyamtlend, '') "
                                      "FROM xpzk WHERE facctid = '1003'")),
                  c.expected)
            << c.rate;
    }
}

// Rows marked ABCDEFG in fdc are replaced by a rebuild, while the attachment count and the
// settlement number typed into them are carried over to the new rows.
TEST_F(ChangeVoucherTest, ARebuildReplacesTheMarkedRowsAndKeepsWhatTheUserTyped)
{
    record(QStringLiteral("A1"), addition());
    ChangeVoucher v = voucherOf(1, QStringLiteral("转"));
    ASSERT_TRUE(buildAndHandOver(v));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE xpzk SET fattchment = '3'"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE xpzk SET fsettleno = 'ZP-77' WHERE facctid = '1002'"));
    // This row has the same word, number and account as a generated one. The missing mark is what
    // tells them apart, so it must survive the rebuild.
    addLine(9, QStringLiteral("1002"), QStringLiteral("1.00"), QString(), {{"fgroup", "转"}, {"fnum", "1"}}); // not generated

    ChangeVoucher again = voucherOf(1, QStringLiteral("转"));
    ASSERT_TRUE(buildAndHandOver(again));
    // Three rows and not six: the old generated lines are gone before the new ones arrive.
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM xpzk WHERE fdc = 'ABCDEFG'")), QStringLiteral("3"));
    EXPECT_EQ(text(QStringLiteral("SELECT fsettleno FROM xpzk WHERE fdc = 'ABCDEFG' AND facctid = '1002'")), QStringLiteral("ZP-77"));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM xpzk WHERE fdc = 'ABCDEFG' AND fattchment = '3'")), QStringLiteral("3"));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM xpzk WHERE fdc IS NULL")), QStringLiteral("1"));
}

// Each refusal leaves its message in the voucher's refusal field and makes the build return false,
// here without a hand-over.
TEST_F(ChangeVoucherTest, RefusalsOfTheBuildAreTold)
{
    record(QStringLiteral("A1"), addition());
    // Both accounts lose their nature, so neither a cash nor a bank account is left for a receipt
    // voucher.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET kmxz = '' WHERE facctid IN ('1001', '1002')"));
    ChangeVoucher receipt = voucherOf(1, QStringLiteral("收"));
    bool goOn = false;
    EXPECT_FALSE(receipt.BuildChangeVoucher(goOn));
    EXPECT_EQ(receipt.refusal, QStringLiteral("没有现金科目与银行存款科目，不能转换为收款凭证！"));

    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET bbhs = '美元' WHERE facctid = '1601'"));
    AssetTables::RefillKjkm();
    // The accounts still have no cash or bank nature here, yet a 转 voucher is not stopped by that
    // and gets as far as the currency check.
    ChangeVoucher transfer = voucherOf(1, QStringLiteral("转"));
    EXPECT_FALSE(transfer.BuildChangeVoucher(goOn));
    EXPECT_EQ(transfer.refusal, QStringLiteral("固定资产科目的币别核算类型必须是本位币 ！"));
    // Nothing of a refused build reaches the voucher table.
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM xpzk")), QStringLiteral("0"));
}

// The draft is written directly, without a build. Of the debits 5.00, empty, 0.00 and 7.00 two
// survive: from the voucher button they keep the numbers 1 and 4, otherwise they become 1 and 2.
TEST_F(ChangeVoucherTest, HandOverDropsEmptyLinesAndRenumbersOnlyForConfirmation)
{
    for (bool fromButton : {false, true}) {
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk"));
        ChangeVoucher v = voucherOf(1, QStringLiteral("转"), fromButton);
        for (auto [line, debit] : {std::pair{"1", "5.00"}, {"2", ""}, {"3", "0.00"}, {"4", "7.00"}})
            testsupport::InsertRow(QStringLiteral("lsxpzk"), {{"fgroup", "转"}, {"fnum", "1"}, {"fperiod", "202405"}, {"fmodule", "ZC"},
                                                              {"fcash", line}, {"fdebit", debit}, {"facctid", "1601"}});
        testsupport::InsertRow(QStringLiteral("lsxpzk"), {{"fmodule", "GZ"}, {"fdebit", "1.00"}});
        v.HandOverVoucher();
        EXPECT_EQ(column(QStringLiteral("SELECT fcash & ':' & fdebit FROM xpzk")),
                  (fromButton ? QStringList{"1:5.00", "4:7.00"} : QStringList{"1:5.00", "2:7.00"}));
        // Another module's draft stays.
        EXPECT_EQ(column(QStringLiteral("SELECT fmodule FROM lsxpzk")), QStringList{QStringLiteral("GZ")});
        // The GZ row survived the hand-over and would be there twice in the second pass.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM lsxpzk"));
    }
}

// Each word has a row in m4box with one counter per month; the period 202405 uses pzh5. A word
// whose counter holds nothing yet starts at 1.
TEST_F(ChangeVoucherTest, NumbersComeFromTheWordsCounterOfTheBooksMonth)
{
    ChangeVoucher v = voucherOf(1, QStringLiteral("新"));
    v.NumberDrawn = false;
    v.DrawVoucherNumber();
    EXPECT_EQ(v.getpzh, QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("SELECT pzh5 FROM m4box WHERE lb = '新'")), QStringLiteral("1"));

    mdlDAO::ExecuteSql(QStringLiteral("UPDATE m4box SET pzh5 = 7 WHERE lb = '转'"));
    ChangeVoucher w = voucherOf(1, QStringLiteral("转"));
    w.NumberDrawn = false;
    w.DrawVoucherNumber();
    // The second draw changes nothing: 7 becomes 8 once, in the voucher and in the counter.
    w.DrawVoucherNumber();
    EXPECT_EQ(w.getpzh, QStringLiteral("8"));
    EXPECT_EQ(text(QStringLiteral("SELECT pzh5 FROM m4box WHERE lb = '转'")), QStringLiteral("8"));

    // The numbers are stored as text, where "2" would sort above "10"; the saved counter must be
    // the greatest by value. The rows carry month 3 in ue, so pzh3 is the column written.
    for (const char* n : {"1", "2", "10"})
        addLine(QString::fromLatin1(n).toInt(), QStringLiteral("1601"), QStringLiteral("1.00"), QString(),
                {{"fgroup", "转"}, {"fnum", n}, {"ue", "3"}});
    CVoucherGroup::SaveVnumberToM4box(QStringLiteral("转"), 3);
    EXPECT_EQ(text(QStringLiteral("SELECT pzh3 FROM m4box WHERE lb = '转'")), QStringLiteral("10"));
}

// An empty result means no objection. Two 收 records against 1001 and 1002 are refused; the same
// records under 转 pass, and so does a list that holds A1 alone.
TEST_F(ChangeVoucherTest, AReceiptVoucherNeedsOneCounterAccount)
{
    record(QStringLiteral("A1"), {{"pzzz", "收"}, {"pzdykm", "1001"}});
    record(QStringLiteral("A2"), {{"pzzz", "收"}, {"pzdykm", "1002"}});
    ChangeVoucher v = voucherOf(1, QStringLiteral("收"));
    v.batch.ListCodes = {QStringLiteral("A1"), QStringLiteral("A2")};
    EXPECT_EQ(v.CashVoucherAccountsRefusal(), QStringLiteral("“收”字凭证对应科目不唯一，不能生成“收”字凭证"));

    mdlDAO::ExecuteSql(QStringLiteral("UPDATE lsgdzcmxb SET pzzz = '转'"));
    EXPECT_EQ(v.CashVoucherAccountsRefusal(), QString());
    // A2 is still in the work table with its other counter account, but accounts of assets outside
    // the list do not count.
    v.batch.ListCodes = {QStringLiteral("A1")};
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE lsgdzcmxb SET pzzz = '收'"));
    EXPECT_EQ(v.CashVoucherAccountsRefusal(), QString());
}

// A suite name of its own on the same fixture: these tests apply the records to the card table
// directly and build no voucher.
class PeriodCardChangeTest : public ChangeVoucherTest {};

// The result is false and the record is gone once the change needs no voucher. The new department
// and life reach the card of the month at once.
TEST_F(PeriodCardChangeTest, AChangeWithoutAmountIsAppliedAtOnceAndLeavesTheBatch)
{
    addAsset(QStringLiteral("C1"), {{"sybm", "一车间"}, {"yjsynx", "5"}, {"qcchangerq", "2024-01-31"}});
    // The life in a change record is an increment: 5 years on the card and 2 here make 7. The
    // figures ending in bd equal the card's old ones, so no amount moves.
    record(QStringLiteral("C1"), {{"bdfs", "其他：购入"}, {"zjff", "平均年限法"}, {"sybm", "二车间"}, {"yjsynx", "2"},
                                  {"benweibibd", "12000.00"}, {"ljzjbd", ""}, {"jingzhibd", "12000.00"}, {"yjjczbd", "600.00"}});
    // Word 转, number 1 and the period match the record's defaults, so this line belongs to the
    // record's voucher and must disappear with it.
    addLine(1, QStringLiteral("1601"), QStringLiteral("1.00"), QString(), {{"fgroup", "转"}, {"fnum", "1"}, {"fperiod", "202405"}});
    EXPECT_FALSE(PeriodCardChange::ApplyChangeToPeriodCard(QStringLiteral("gdzc5"), QStringLiteral("2024-05-31")));
    EXPECT_EQ(card(QStringLiteral("C1"), QStringLiteral("sybm")), QStringLiteral("二车间"));
    EXPECT_EQ(card(QStringLiteral("C1"), QStringLiteral("yjsynx")), QStringLiteral("7"));
    EXPECT_EQ(card(QStringLiteral("C1"), QStringLiteral("ysyue")), QStringLiteral("4"));  // January to May
    EXPECT_EQ(card(QStringLiteral("C1"), QStringLiteral("jtzjue")), QStringLiteral("80")); // 7 × 12 − 4
    EXPECT_EQ(card(QStringLiteral("C1"), QStringLiteral("changerq")), QStringLiteral("2024-05-31"));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM lsgdzcmxb")), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM xpzk")), QStringLiteral("0"));
}

// For C2 one more year of life clears both scrap dates, and as no amount changes its record leaves
// the batch. C3 changes the value, so its record has to wait for a voucher.
TEST_F(PeriodCardChangeTest, AChangeOfAmountStaysAndAScrappedAssetWhoseLifeGrowsDepreciatesAgain)
{
    addAsset(QStringLiteral("C2"), {{"yjsynx", "5"}, {"gdzcbf", "2024-04-30"}, {"qcgdzcbf", "2024-04-30"}});
    record(QStringLiteral("C2"), {{"bdfs", "其他：出售"}, {"zjff", "平均年限法"}, {"yjsynx", "1"}, {"benweibibd", "12000.00"},
                                  {"ljzjbd", "0"}, {"jingzhibd", "12000.00"}, {"yjjczbd", "600.00"}});
    EXPECT_FALSE(PeriodCardChange::ApplyChangeToPeriodCard(QStringLiteral("gdzc5"), QStringLiteral("2024-05-31")));
    EXPECT_EQ(card(QStringLiteral("C2"), QStringLiteral("Nz(gdzcbf, '<null>') & Nz(qcgdzcbf, '<null>')")),
              QStringLiteral("<null><null>"));

    addAsset(QStringLiteral("C3"));
    // The value falls by 1,000.00, from 12,000.00 to 11,000.00. The department is taken over at
    // once, but benweibi on the card keeps 12,000.00.
    record(QStringLiteral("C3"), {{"bdfs", "其他：出售"}, {"zjff", "平均年限法"}, {"sybm", "仓库"}, {"dfbenweibi", "-1000.00"},
                                  {"benweibibd", "11000.00"}, {"ljzjbd", "0"}});
    EXPECT_TRUE(PeriodCardChange::ApplyChangeToPeriodCard(QStringLiteral("gdzc5"), QStringLiteral("2024-05-31")));
    EXPECT_EQ(card(QStringLiteral("C3"), QStringLiteral("sybm")), QStringLiteral("仓库"));
    EXPECT_EQ(card(QStringLiteral("C3"), QStringLiteral("benweibi")), QStringLiteral("12000.00"));
    // The one row left is that of C3; a leftover from C2 would make it two.
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM lsgdzcmxb")), QStringLiteral("1"));
}

// Days are ignored and the months are subtracted: one day from 31 January to 1 February counts as
// 1, and an end before the start gives a negative number.
TEST_F(PeriodCardChangeTest, MonthsCountCalendarBoundaries)
{
    EXPECT_EQ(PeriodCardChange::MonthsBetween(QStringLiteral("2024-01-31"), QStringLiteral("2024-02-01")), 1);
    EXPECT_EQ(PeriodCardChange::MonthsBetween(QStringLiteral("2023-12-01"), QStringLiteral("2024-05-31")), 5);
    EXPECT_EQ(PeriodCardChange::MonthsBetween(QStringLiteral("2024-05-31"), QStringLiteral("2024-03-01")), -2);
}

} // namespace
