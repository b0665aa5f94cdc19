// Generating automatic transfer vouchers: the checks before anything is written, the values taken
// from the balances or formulas, and the lines, numbers and attributes written into xpzk.
#include "TransferBook.h"

#include "periodend/store/FinanceFunction.h"
#include "periodend/autotransfer/SETTLE_wnzz.h"
#include "periodend/store/TransferVoucher.h"
#include "support/BookFixture.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"

#include <QListWidget>
#include <QRegularExpression>
#include <gtest/gtest.h>

using transfertest::Line;
using transfertest::TransferBookTest;

namespace {

// Shared ground for the tests: three accounts, a sheet and a finance object. Tests add definitions
// and balances, queue the message boxes they expect, call generate() and read xpzk back through
// voucherLines() and field().
class GenerateTest : public TransferBookTest {
protected:
    void SetUp() override
    {
        TransferBookTest::SetUp();
        // Ties finance to the same sheet that generate() later hands to TransferVoucher, so both
        // work on one object.
        finance.InitCell(sheet);
        addAccountWith(QStringLiteral("5101"), QStringLiteral("贷"), {{QStringLiteral("z5"), QStringLiteral("1000.00")}});
        // The zero balance is deliberate: 5301 is part of the income definition but must not
        // produce a voucher line.
        addAccountWith(QStringLiteral("5301"), QStringLiteral("贷"), {{QStringLiteral("z5"), QStringLiteral("0")}});
        addAccountWith(QStringLiteral("3131"), QStringLiteral("贷"));
    }

    // The income preset's shape: 5101 and 5301 send their balances from the debit side into 3131.
    static void addIncomeDefinition()
    {
        // The two transfer-out lines carry the word 转出余额 in the debit column, and 3131 carries 转入
        // in the credit column. The column holding the word decides the side on which the amount
        // is written.
        addDefinition(QStringLiteral("收入结转利润"), QStringLiteral("记"), QStringLiteral("收入结转利润"),
                      {{QStringLiteral("5101"), QStringLiteral("(无)"), QStringLiteral("转出余额"), {}, QStringLiteral("100"), QStringLiteral("0")},
                       {QStringLiteral("5301"), QStringLiteral("(无)"), QStringLiteral("转出余额"), {}, QStringLiteral("100"), QStringLiteral("0")},
                       {QStringLiteral("3131"), QStringLiteral("(无)"), {}, QStringLiteral("转入"), QStringLiteral("100"), QStringLiteral("0")}});
    }

    // Reads one column of one line of May's 记 voucher. The line number alone picks the row, so
    // this fits tests that leave a single 记 voucher in the month. A Null column comes back as
    // <null> and an empty text as an empty string; the tests rely on that difference.
    QString field(const QString& column, const QString& fcash)
    {
        return text(QStringLiteral("SELECT [%1] FROM xpzk WHERE fgroup = '记' AND ue = '5' AND fcash = '%2'").arg(column, fcash));
    }

    // Builds a new TransferVoucher for each call, while sheet and finance live on through the
    // test. What finance keeps from one call is therefore still there in the next.
    bool generate(const QString& name)
    {
        TransferVoucher voucher(sheet, finance);
        return voucher.GenerateVoucher(name);
    }

    // Declared before finance, so it is destroyed after it; finance is given this sheet in SetUp.
    cell::Cell sheet;
    FinanceFunction finance{FinanceFunction::Owner::List};
};

} // namespace

// Follows one voucher from definition to stored rows: the number comes from m4box, the serial from
// the rows already in xpzk, and the amount from the z5 balance.
TEST_F(GenerateTest, IncomeIsCarriedToTheProfitAccountAsAnUnauditedVoucherAfterTheLastSerial)
{
    addIncomeDefinition();
    // With 4 as the last number used, the new voucher must be number 5, and pzh5 must have moved
    // on to 5 afterwards.
    setWordNumber(QStringLiteral("记"), 5, 4);
    // serial numbers are compared as numbers: 12 is the last, not 9
    addLine(7, QStringLiteral("5101"), QStringLiteral("1.00"), {}, {{QStringLiteral("fserialno"), QStringLiteral("9")}, {QStringLiteral("fgroup"), QStringLiteral("旧")}});
    // Both planted rows belong to the group 旧, so voucherLines() and field() pass over them while
    // the search for the last serial still finds them. The new voucher gets 12 + 1 = 13.
    addLine(8, QStringLiteral("5101"), QStringLiteral("1.00"), {}, {{QStringLiteral("fserialno"), QStringLiteral("12")}, {QStringLiteral("fgroup"), QStringLiteral("旧")}});
    mdlGlobal::gstrUserName = QStringLiteral("制单人");

    // The expected box is queued before the call that shows it. The anchors make the whole message
    // count, including the voucher number.
    env.dialogs().expectMsgBox(QStringLiteral("^已经生成一张凭证字：记 凭证号：5的转账凭证！$"), dialogs::vbOK);
    ASSERT_TRUE(generate(QStringLiteral("收入结转利润")));
    EXPECT_EQ(voucherLines(), (QStringList{QStringLiteral("1|5101|1000.00|"), QStringLiteral("2|3131||1000.00")}))
        << "debit lines first, 5301 writes nothing";
    EXPECT_EQ(scalar(QStringLiteral("SELECT pzh5 FROM m4box WHERE lb = '记'")).toInt(), 5);
    // Values are compared as text. The date is the last day of the period, 2024-5-31, the preparer
    // is the user name set above, and fchecker stays Null because nobody has audited the voucher.
    const std::pair<const char*, const char*> common[] = {
        {"fnum", "5"},       {"fserialno", "13"},      {"fperiod", "202405"},   {"fdate1", "2024-5-31"},
        {"fexp", "收入结转利润"}, {"puseritem", "甲"},   {"fpreparer", "制单人"}, {"fclsname1", "(无)"},
        {"fchecker", "<null>"}, {"fmodule", "<null>"}, {"bj", "True"},          {"fposted", "False"},
        {"kmname", "科目5101"}, {"facctid", "5101"},
    };
    for (const auto& [column, expected] : common)
        EXPECT_EQ(field(QString::fromLatin1(column), QStringLiteral("1")), QString::fromUtf8(expected)) << column;
    EXPECT_EQ(text(QStringLiteral("SELECT Year(fdate) & '-' & Month(fdate) & '-' & Day(fdate) FROM xpzk WHERE fcash = '2'")),
              QStringLiteral("2024-5-31"));
    EXPECT_EQ(field(QStringLiteral("fprice"), QStringLiteral("2")), QStringLiteral("<null>")) << "no quantity ledger";
}

// Two refusals in one test, with the same definition and the same counter, so that the final
// checks cover both.
TEST_F(GenerateTest, AClosedMonthOrNothingToTransferWritesNothingAndTakesNoNumber)
{
    addIncomeDefinition();
    setWordNumber(QStringLiteral("记"), 5, 4);
    setSettings({{QStringLiteral("sfjz5"), true}});
    env.dialogs().expectMsgBox(QStringLiteral("^本月己结账！$"), dialogs::vbOK);
    EXPECT_FALSE(generate(QStringLiteral("收入结转利润")));

    // The month has to be opened again, or the closed-month check would answer the second call
    // too. With 5101 emptied and 5301 at zero, neither transfer-out line has anything to send.
    setSettings({{QStringLiteral("sfjz5"), false}});
    setBalance(QStringLiteral("5101"), {{QStringLiteral("z5"), QStringLiteral("")}});
    env.dialogs().expectMsgBox(QStringLiteral("^账目已经结平！$"), dialogs::vbOK);
    EXPECT_FALSE(generate(QStringLiteral("收入结转利润")));

    // The counter still stands at 4: a refused run must not use up a number, or the month's
    // vouchers would show a gap.
    EXPECT_EQ(scalar(QStringLiteral("SELECT pzh5 FROM m4box WHERE lb = '记'")).toInt(), 4);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM xpzk")).toInt(), 0);
}

// 30% of 100.01 is 30.003 and is written as 30.00. The last transfer-in line gets what is left,
// 100.01 - 30.00 = 70.01, so the debits add up to the credit to the cent.
TEST_F(GenerateTest, TheLastTransferInLineTakesTheRemainderOfTheShares)
{
    addAccountWith(QStringLiteral("5401"), QStringLiteral("借"), {{QStringLiteral("z5"), QStringLiteral("100.01")}});
    addAccountWith(QStringLiteral("3141"), QStringLiteral("贷"));
    addDefinition(QStringLiteral("分配"), QStringLiteral("记"), QStringLiteral("分配"),
                  {{QStringLiteral("3131"), QStringLiteral("(无)"), QStringLiteral("转入"), {}, QStringLiteral("30"), QStringLiteral("0")},
                   {QStringLiteral("3141"), QStringLiteral("(无)"), QStringLiteral("转入"), {}, QStringLiteral("70"), QStringLiteral("0")},
                   {QStringLiteral("5401"), QStringLiteral("(无)"), {}, QStringLiteral("转出余额"), QStringLiteral("100"), QStringLiteral("0")}});
    env.dialogs().expectMsgBox(QStringLiteral("已经生成一张凭证"), dialogs::vbOK);
    ASSERT_TRUE(generate(QStringLiteral("分配")));
    // in-side debit: the transfer-in lines come first
    EXPECT_EQ(voucherLines(), (QStringList{QStringLiteral("1|3131|30.00|"), QStringLiteral("2|3141|70.01|"),
                                           QStringLiteral("3|5401||100.01")}));
}

TEST_F(GenerateTest, AShareOfABalanceIsExactAndRoundedOnce)
{
    // 55500011.64 × 33.333333% is 18500003.6949999612: the product's 15 significant digits would say .695
    addAccountWith(QStringLiteral("5401"), QStringLiteral("借"), {{QStringLiteral("z5"), QStringLiteral("55500011.64")}});
    // The percentage sits on the transfer-out line, so the share is taken there, and 3131 receives
    // 100% of the rounded result. Both sides must show the same 18500003.69; a rounding by way of
    // .695 would give .70.
    addDefinition(QStringLiteral("分配"), QStringLiteral("记"), QStringLiteral("分配"),
                  {{QStringLiteral("3131"), QStringLiteral("(无)"), QStringLiteral("转入"), {}, QStringLiteral("100"), QStringLiteral("0")},
                   {QStringLiteral("5401"), QStringLiteral("(无)"), {}, QStringLiteral("转出余额"), QStringLiteral("33.333333"), QStringLiteral("0")}});
    env.dialogs().expectMsgBox(QStringLiteral("已经生成一张凭证"), dialogs::vbOK);
    ASSERT_TRUE(generate(QStringLiteral("分配")));
    EXPECT_EQ(voucherLines(), (QStringList{QStringLiteral("1|3131|18500003.69|"), QStringLiteral("2|5401||18500003.69")}));
}

// A formula's figures are exact: FINANCE's balance, the digits typed and the line's percentage give
// one value, rounded once to the cent, half away from zero.
TEST_F(GenerateTest, AFormulaLineIsExactAndRoundedOnce)
{
    // Builds the formula text for an account's closing balance. Inside this test the name hides
    // the fixture's finance object, but generate() is a member function and still uses that
    // object.
    const auto finance = [](const char* account) {
        return QStringLiteral("Finance(\"%1\",\"\",\"\",\"\",\"\",\"\",\"期末余额\")").arg(QLatin1String(account));
    };
    addAccountWith(QStringLiteral("5401"), QStringLiteral("借"), {{QStringLiteral("z5"), QStringLiteral("55500011.64")}});
    addAccountWith(QStringLiteral("5402"), QStringLiteral("借"), {{QStringLiteral("z5"), QStringLiteral("5000.15")}});
    addAccountWith(QStringLiteral("5403"), QStringLiteral("借"), {{QStringLiteral("z5"), QStringLiteral("1233.50")}});
    // as large as the voucher's ten amount cells take
    addAccountWith(QStringLiteral("5404"), QStringLiteral("借"), {{QStringLiteral("z5"), QStringLiteral("87654321.35")}});
    // Each case gives a formula, the line's percentage and the amount expected on both sides. In
    // the second, 5000.15 × 0.1 - 500 = 0.015 becomes 0.02; the fourth is its mirror image, and
    // -0.015 becomes -0.02, away from zero. In the last, 87654321.35 / 3 is 29218107.11666…, and
    // half of that is 14609053.5583…, so .56.
    const struct {
        QString formula;
        const char* percent;
        const char* exact;
    } cases[] = {
        {finance("5401"), "33.333333", "18500003.69"},           // 18,500,003.6949999…
        {finance("5402") + QStringLiteral("*0.1-500"), "100", "0.02"},  // 0.015, which a double holds as 0.01499…
        {finance("5403") + QStringLiteral("*0.03-37"), "100", "0.01"},  // 0.005
        {QStringLiteral("500-") + finance("5402") + QStringLiteral("*0.1"), "100", "-0.02"},
        {finance("5404") + QStringLiteral("*1.1"), "100", "96419753.49"}, // .485
        {finance("5404") + QStringLiteral("/3"), "50", "14609053.56"},    // .5583…
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula.toStdString());
        // Clears the previous case's voucher, since voucherLines() would otherwise return the
        // lines of both.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk"));
        // A new name for each pass keeps the definitions apart; the earlier ones stay in the
        // tables and are not generated again.
        const QString name = QStringLiteral("公式%1").arg(++n);
        addDefinition(name, QStringLiteral("记"), name,
                      {{QStringLiteral("6603"), QStringLiteral("(无)"), QStringLiteral("公式"), {}, QString::fromLatin1(c.percent), QStringLiteral("0"), c.formula},
                       {QStringLiteral("3131"), QStringLiteral("(无)"), {}, QStringLiteral("转入"), QStringLiteral("100"), QStringLiteral("0")}});
        // The account outlives the pass, so it is added only once. It may come after the
        // definition, because the chart is not consulted until generate() runs.
        if (n == 1)
            addAccountWith(QStringLiteral("6603"), QStringLiteral("借"));
        env.dialogs().expectMsgBox(QStringLiteral("已经生成一张凭证"), dialogs::vbOK);
        ASSERT_TRUE(generate(name));
        const QString exact = QString::fromLatin1(c.exact);
        // A negative result stays on its own side with a minus sign: the fourth case expects
        // 1|6603|-0.02| and does not move the amount to the credit column.
        EXPECT_EQ(voucherLines(), (QStringList{QStringLiteral("1|6603|") + exact + u'|', QStringLiteral("2|3131||") + exact}));
    }
}

// The column a transfer-out line stands in fixes the sign. 1001 has a debit balance of 200 but its
// line is on the debit side, which counts credit balances as positive, so it yields -200.00.
TEST_F(GenerateTest, BalancesAndMovementsAreTakenFromTheSideOppositeTheLine)
{
    addAccountWith(QStringLiteral("1001"), QStringLiteral("借"), {{QStringLiteral("z5"), QStringLiteral("200")}});
    // The credit movement of 999 is there to be ignored. The line stands on the credit side and
    // reads the debit movement: 50% of 60 is 30.00, where the wrong column would give 499.50.
    addAccountWith(QStringLiteral("6601"), QStringLiteral("借"),
                   {{QStringLiteral("fydebit5"), QStringLiteral("60")}, {QStringLiteral("fycredit5"), QStringLiteral("999")}});
    addDefinition(QStringLiteral("余额"), QStringLiteral("记"), QStringLiteral("余额"),
                  {{QStringLiteral("1001"), QStringLiteral("(无)"), QStringLiteral("转出余额"), {}, QStringLiteral("100"), QStringLiteral("0")},
                   {QStringLiteral("3131"), QStringLiteral("(无)"), {}, QStringLiteral("转入"), QStringLiteral("100"), QStringLiteral("0")}});
    addDefinition(QStringLiteral("发生额"), QStringLiteral("记"), QStringLiteral("发生额"),
                  {{QStringLiteral("6601"), QStringLiteral("(无)"), {}, QStringLiteral("转出发生额"), QStringLiteral("50"), QStringLiteral("0")},
                   {QStringLiteral("3131"), QStringLiteral("(无)"), QStringLiteral("转入"), {}, QStringLiteral("100"), QStringLiteral("0")}});
    // Two boxes are queued because two vouchers are generated below, one box for each.
    env.dialogs().expectMsgBox(QStringLiteral("已经生成一张凭证"), dialogs::vbOK);
    env.dialogs().expectMsgBox(QStringLiteral("已经生成一张凭证"), dialogs::vbOK);
    ASSERT_TRUE(generate(QStringLiteral("余额")));
    ASSERT_TRUE(generate(QStringLiteral("发生额")));
    EXPECT_EQ(column(QStringLiteral("SELECT fnum & '|' & fcash & '|' & facctid1 & '|' & fdebit & '|' & fcredit FROM xpzk "
                                    "ORDER BY Val(fnum), Val(fcash)")),
              (QStringList{QStringLiteral("1|1|1001|-200.00|"), QStringLiteral("1|2|3131||-200.00"),
                           QStringLiteral("2|1|3131|30.00|"), QStringLiteral("2|2|6601||30.00")}))
        << "a credit-side movement line reads the debit movement, half of it";
}

// A line that names an account and the category 部门 stands for the item accounts below it. The
// formula is worked out in full for both, 1000.00 × 0.1 = 100.00 apiece and not shared between
// them, so 3131 receives 200.00.
TEST_F(GenerateTest, FormulaAndItemLinesReachEveryDetailAccountInCodeOrder)
{
    // fzhsxm must name the same category as the definition line, otherwise the check reports that
    // the account's items have changed.
    addAccountWith(QStringLiteral("6602"), QStringLiteral("借"), {{QStringLiteral("fzhsxm"), QStringLiteral("部门")}});
    // BM02 is added before BM01, so the expected order can only come from sorting by code. The
    // balances of 20 and 10 must not show up in the voucher, because a formula line takes its
    // amount from the formula alone.
    addItemAccount(QStringLiteral("6602"), QStringLiteral("BM02"), QStringLiteral("借"), {{QStringLiteral("z5"), QStringLiteral("20")}});
    addItemAccount(QStringLiteral("6602"), QStringLiteral("BM01"), QStringLiteral("借"), {{QStringLiteral("z5"), QStringLiteral("10")}});
    testsupport::InsertRow(QStringLiteral("bumen"), {{QStringLiteral("bmdm"), QStringLiteral("BM01")}, {QStringLiteral("bmmc"), QStringLiteral("财务部")}});
    // a voucher line may name only a department the book holds
    testsupport::InsertRow(QStringLiteral("bumen"), {{QStringLiteral("bmdm"), QStringLiteral("BM02")}, {QStringLiteral("bmmc"), QStringLiteral("销售部")}});
    addDefinition(QStringLiteral("公式"), QStringLiteral("记"), QStringLiteral("公式"),
                  {{QStringLiteral("6602"), QStringLiteral("部门"), QStringLiteral("公式"), {}, QStringLiteral("100"), QStringLiteral("0"),
                    QStringLiteral("Finance(\"5101\",\"\",\"\",\"\",\"\",\"\",\"期末余额\")*0.1")},
                   {QStringLiteral("3131"), QStringLiteral("(无)"), {}, QStringLiteral("转入"), QStringLiteral("100"), QStringLiteral("0")}});
    env.dialogs().expectMsgBox(QStringLiteral("已经生成一张凭证"), dialogs::vbOK);
    ASSERT_TRUE(generate(QStringLiteral("公式")));
    EXPECT_EQ(voucherLines(), (QStringList{QStringLiteral("1|6602-BM01|100.00|"), QStringLiteral("2|6602-BM02|100.00|"),
                                           QStringLiteral("3|3131||200.00")}));
    // The item is split over several columns: category, code and name. The name expected is 财务部,
    // from the bumen row, and not the 项目BM01 given to the sub-account.
    EXPECT_EQ(field(QStringLiteral("fclsname1"), QStringLiteral("1")), QStringLiteral("部门"));
    EXPECT_EQ(field(QStringLiteral("fobjid1"), QStringLiteral("1")), QStringLiteral("BM01"));
    EXPECT_EQ(field(QStringLiteral("fobjname1"), QStringLiteral("1")), QStringLiteral("财务部"));
    // facctid keeps the bare account 6602, while facctid1, which voucherLines() shows, holds the
    // full code 6602-BM02.
    EXPECT_EQ(field(QStringLiteral("facctid"), QStringLiteral("2")), QStringLiteral("6602"));
}

// The zb column marks 1403 and 1405 as quantity ledgers; 1406 has none. The two transfer-out lines
// send 0 + 100 as amount and 5 + 0 as quantity, and 1403 receives both totals.
TEST_F(GenerateTest, QuantitiesGiveUnitPricesOnlyOnQuantityLedgers)
{
    const QVariantMap quantityLedger{{QStringLiteral("zb"), QStringLiteral("数量三栏帐")}};
    addAccountWith(QStringLiteral("1403"), QStringLiteral("借"), quantityLedger);
    // Amount and quantity differ on purpose: z5 is 0 but s5 is 5. A line is dropped only when it
    // has neither, unlike 5301 in the income test.
    addAccountWith(QStringLiteral("1405"), QStringLiteral("借"),
                   {{QStringLiteral("zb"), QStringLiteral("数量三栏帐")}, {QStringLiteral("z5"), QStringLiteral("0")},
                    {QStringLiteral("s5"), QStringLiteral("5")}});
    addAccountWith(QStringLiteral("1406"), QStringLiteral("借"), {{QStringLiteral("z5"), QStringLiteral("100")}});
    addDefinition(QStringLiteral("数量"), QStringLiteral("记"), QStringLiteral("数量"),
                  {{QStringLiteral("1403"), QStringLiteral("(无)"), QStringLiteral("转入"), {}, QStringLiteral("100"), QStringLiteral("0")},
                   {QStringLiteral("1405"), QStringLiteral("(无)"), {}, QStringLiteral("转出余额"), QStringLiteral("100"), QStringLiteral("0")},
                   {QStringLiteral("1406"), QStringLiteral("(无)"), {}, QStringLiteral("转出余额"), QStringLiteral("100"), QStringLiteral("0")}});
    env.dialogs().expectMsgBox(QStringLiteral("已经生成一张凭证"), dialogs::vbOK);
    ASSERT_TRUE(generate(QStringLiteral("数量")));
    // 1405 sends no amount but a quantity of 5, so its line is written with 0.00
    EXPECT_EQ(voucherLines(), (QStringList{QStringLiteral("1|1403|100.00|"), QStringLiteral("2|1405||0.00"),
                                           QStringLiteral("3|1406||100.00")}));
    EXPECT_EQ(field(QStringLiteral("sdebit"), QStringLiteral("1")), QStringLiteral("5.00"));
    // The unit price is the received amount over the received quantity, 100.00 / 5.00 = 20.00.
    EXPECT_EQ(field(QStringLiteral("fprice"), QStringLiteral("1")), QStringLiteral("20.00"));
    EXPECT_EQ(field(QStringLiteral("isquantity"), QStringLiteral("1")), QStringLiteral("True"));
    EXPECT_EQ(field(QStringLiteral("scredit"), QStringLiteral("2")), QStringLiteral("5.00"));
    // Without a quantity ledger the quantity is an empty text but the price is Null. Code reading
    // these columns has to cope with both forms.
    EXPECT_EQ(field(QStringLiteral("scredit"), QStringLiteral("3")), QString());
    EXPECT_EQ(field(QStringLiteral("fprice"), QStringLiteral("3")), QStringLiteral("<null>"));
}

// The last argument is the voucher's month. March reads huilv2, the rate at the end of February;
// January has no month before it in the same year and reads huilv13.
TEST_F(GenerateTest, ForeignAmountsUseTheRateOfTheMonthBeforeAndJanuaryUsesTheYearsLast)
{
    // The rates below must be the only ones in the book, since one of the checks depends on a rate
    // being absent.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM bibie"));
    testsupport::InsertRow(QStringLiteral("bibie"), {{QStringLiteral("bbdm"), QStringLiteral("RMB")}, {QStringLiteral("biming"), QStringLiteral("人民币")}});
    // With * in zsfs, the home amount is the foreign amount times the rate, so converting back
    // divides: 56.00 / 7 = 8.00 for March and 56.00 / 8 = 7.00 for January.
    testsupport::InsertRow(QStringLiteral("bibie"), {{QStringLiteral("bbdm"), QStringLiteral("USD")}, {QStringLiteral("biming"), QStringLiteral("美元")},
                                                     {QStringLiteral("huilv2"), QStringLiteral("7")}, {QStringLiteral("huilv13"), QStringLiteral("8")},
                                                     {QStringLiteral("zsfs"), QStringLiteral("*")}});
    // The account names its currency by biming, 美元, and the lookup returns the code from bbdm,
    // USD. The two texts must match exactly for the currency to be found.
    addAccountWith(QStringLiteral("1002"), QStringLiteral("借"), {{QStringLiteral("bbhs"), QStringLiteral("美元")}, {QStringLiteral("kmxz"), QStringLiteral("银行存款")}});
    const vb::Cents amount = vb::Cents::parse(QStringLiteral("56.00"));
    EXPECT_EQ(TransferVoucher::ToForeignAmount(QStringLiteral("1002"), amount, 3), QStringLiteral("8.00"));
    EXPECT_EQ(TransferVoucher::ToForeignAmount(QStringLiteral("1002"), amount, 1), QStringLiteral("7.00"));
    EXPECT_EQ(TransferVoucher::ToForeignAmount(QStringLiteral("5101"), amount, 3), QString()) << "bbhs no";
    // May would need huilv4, which is not filled in yet. The answer is an empty text and not 0.00,
    // so a missing rate cannot pass for a zero amount.
    EXPECT_EQ(TransferVoucher::ToForeignAmount(QStringLiteral("1002"), amount, 5), QString()) << "no rate: no foreign amount";

    // Collects what a voucher line needs to know about its account: currency, rate as stored text,
    // conversion sign, and whether kmxz makes it a bank account.
    const TransferVoucher::Details bank = TransferVoucher::Getdetails(QStringLiteral("1002"), 3);
    EXPECT_EQ(bank.currency, QStringLiteral("USD"));
    EXPECT_EQ(bank.rate, QStringLiteral("7"));
    EXPECT_EQ(bank.direction, QStringLiteral("*"));
    EXPECT_TRUE(bank.bank);
    const TransferVoucher::Details home = TransferVoucher::Getdetails(QStringLiteral("5101"), 3);
    EXPECT_EQ(home.currency, QStringLiteral("RMB"));
    EXPECT_TRUE(home.rate.isEmpty());
    // An account that is not in the chart is no error here: the result falls back to the category
    // (无) and to not being a bank account.
    const TransferVoucher::Details gone = TransferVoucher::Getdetails(QStringLiteral("9999"), 3);
    EXPECT_EQ(gone.category, QStringLiteral("(无)"));
    EXPECT_FALSE(gone.bank);

    // The length of the month comes back as text; 2024 and 2023 cover February with and without
    // the leap day.
    EXPECT_EQ(TransferVoucher::Maxday(2024, 2), QStringLiteral("29"));
    EXPECT_EQ(TransferVoucher::Maxday(2023, 2), QStringLiteral("28"));
    EXPECT_EQ(TransferVoucher::Maxday(2024, 12), QStringLiteral("31"));
    // converted exactly and rounded once: 71547733.54 × 0.14646431 is 10479189.4249999574
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE bibie SET zsfs = '/', huilv4 = '0.14646431' WHERE bbdm = 'USD'"));
    // May now finds the huilv4 set just above, and with / in zsfs the amount is multiplied by the
    // rate. The exact product lies just below .425 and gives .42; cut to 15 significant digits
    // first, it would read .425 and round up to .43.
    EXPECT_EQ(TransferVoucher::ToForeignAmount(QStringLiteral("1002"), vb::Cents::parse(QStringLiteral("71547733.54")), 5),
              QStringLiteral("10479189.42"));
}

// Calls CheckDefinition directly, so no voucher is involved. Each case breaks one condition and
// must be refused with the message for that condition.
TEST_F(GenerateTest, ChecksRefuseDefinitionsThatNoLongerFitTheChart)
{
    // The kmxz texts make 1001 a cash account and 100201 a bank account, which the 付 cases depend
    // on. Adding 3131001 below 3131 turns 3131 into a parent account, so it no longer counts as a
    // detail account.
    addAccountWith(QStringLiteral("1001"), QStringLiteral("借"), {{QStringLiteral("kmxz"), QStringLiteral("现金科目")}});
    addAccountWith(QStringLiteral("100201"), QStringLiteral("借"), {{QStringLiteral("kmxz"), QStringLiteral("银行存款")}});
    addAccountWith(QStringLiteral("3131001"), QStringLiteral("贷"), {}, QStringLiteral("3131"));
    // A transfer-out line that is valid for a 记 voucher. Sharing it leaves the other line as the
    // only reason for refusal in the cases that test the transfer-in side.
    const Line out5101{QStringLiteral("5101"), QStringLiteral("(无)"), QStringLiteral("转出余额"), {}, QStringLiteral("100"), QStringLiteral("0")};
    struct Case {
        const char* word;
        std::vector<Line> lines;
        const char* message;
    };
    // The last value of a line, hsxml, tells how to read hsxm. With 1 it is a single item, so 5101
    // and BM01 are looked up as 5101-BM01; with 0 it is a category, and 部门 is compared with the
    // account's own category. The two therefore end in different messages.
    const Case cases[] = {
        {"记", {out5101, {QStringLiteral("3131"), QStringLiteral("(无)"), {}, QStringLiteral("转入"), QStringLiteral("100"), QStringLiteral("0")}},
         "凭证【定义】中转入方必须为明细科目！"},
        {"记", {out5101, {QStringLiteral("3999"), QStringLiteral("(无)"), {}, QStringLiteral("转入"), QStringLiteral("100"), QStringLiteral("0")}},
         "凭证【定义】中转入方科目不存在！"},
        {"记", {{QStringLiteral("5999"), QStringLiteral("(无)"), QStringLiteral("转出余额"), {}, QStringLiteral("100"), QStringLiteral("0")},
                {QStringLiteral("1001"), QStringLiteral("(无)"), {}, QStringLiteral("转入"), QStringLiteral("100"), QStringLiteral("0")}},
         "凭证【定义】中转出方科目【5999】不存在！"},
        {"记", {{QStringLiteral("5101"), QStringLiteral("BM01"), QStringLiteral("转出余额"), {}, QStringLiteral("100"), QStringLiteral("1")},
                {QStringLiteral("1001"), QStringLiteral("(无)"), {}, QStringLiteral("转入"), QStringLiteral("100"), QStringLiteral("0")}},
         "凭证【定义】中转出方科目【5101-BM01】不存在！"},
        {"记", {{QStringLiteral("5101"), QStringLiteral("部门"), QStringLiteral("转出余额"), {}, QStringLiteral("100"), QStringLiteral("0")},
                {QStringLiteral("1001"), QStringLiteral("(无)"), {}, QStringLiteral("转入"), QStringLiteral("100"), QStringLiteral("0")}},
         "凭证【定义】中转出方科目【5101】的核算项目发生变化！"},
        {"付", {out5101, {QStringLiteral("1001"), QStringLiteral("(无)"), {}, QStringLiteral("转入"), QStringLiteral("50"), QStringLiteral("0")},
                {QStringLiteral("100201"), QStringLiteral("(无)"), {}, QStringLiteral("转入"), QStringLiteral("50"), QStringLiteral("0")}},
         "凭证【定义】转入方业务量必须为一笔，才能生成该种凭证！"},
        {"付", {out5101, {QStringLiteral("3131001"), QStringLiteral("(无)"), {}, QStringLiteral("转入"), QStringLiteral("100"), QStringLiteral("0")}},
         "凭证【定义】中转入方科目性质必须为“现金”或“银行存款”，才能生成该种凭证！"},
        {"收", {out5101, {QStringLiteral("1001"), QStringLiteral("(无)"), {}, QStringLiteral("转入"), QStringLiteral("100"), QStringLiteral("0")}},
         "凭证【定义】中转出方科目性质必须为“现金”或“银行存款”，才能生成该种凭证！"},
    };
    // The same definition name is used on every pass, so both tables are emptied first; otherwise
    // the lines of earlier cases would be checked along with the new ones.
    for (const Case& c : cases) {
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM zzmx"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM zztable"));
        addDefinition(QStringLiteral("定义"), QString::fromUtf8(c.word), QStringLiteral("摘要"), c.lines);
        // Escaping makes the message match literally, and the anchors demand all of it. That
        // matters because several messages begin with the same words.
        env.dialogs().expectMsgBox(QStringLiteral("^") + QRegularExpression::escape(QString::fromUtf8(c.message)) + u'$', dialogs::vbOK);
        TransferVoucher voucher(sheet, finance);
        EXPECT_FALSE(voucher.CheckDefinition(QStringLiteral("定义"))) << c.message;
    }
    // a payment voucher whose single transfer-in line is on a bank account passes
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM zzmx"));
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM zztable"));
    // The transfer-out account 5101 is neither cash nor bank, yet the definition passes: for a 付
    // voucher only the transfer-in side is held to that condition. No message box is queued, as
    // success is silent.
    addDefinition(QStringLiteral("定义"), QStringLiteral("付"), QStringLiteral("摘要"),
                  {out5101, {QStringLiteral("100201"), QStringLiteral("(无)"), {}, QStringLiteral("转入"), QStringLiteral("100"), QStringLiteral("0")}});
    TransferVoucher voucher(sheet, finance);
    EXPECT_TRUE(voucher.CheckDefinition(QStringLiteral("定义")));
}

// Drives the window as a user would, by selecting in its list and calling Generate(). The checks
// for the whole selection come before the first write.
TEST_F(GenerateTest, TheWindowGeneratesNothingWhenAnySelectedDefinitionFailsItsCheck)
{
    addIncomeDefinition();
    // Account 8888 is not in the chart, so this definition fails while its formula is being
    // checked, before any amount is transferred.
    addDefinition(QStringLiteral("坏公式"), QStringLiteral("记"), QStringLiteral("坏"),
                  {{QStringLiteral("5101"), QStringLiteral("(无)"), QStringLiteral("公式"), {}, QStringLiteral("100"), QStringLiteral("0"),
                    QStringLiteral("Finance(\"8888\",\"\",\"\",\"\",\"\",\"\",\"期末余额\")")},
                   {QStringLiteral("3131"), QStringLiteral("(无)"), {}, QStringLiteral("转入"), QStringLiteral("100"), QStringLiteral("0")}});
    // Created after the definitions, so that its list already shows them. The window has a finance
    // object of its own, separate from the fixture's.
    SETTLE_wnzz window;
    window.List1()->selectAll();
    env.dialogs().expectMsgBox(QStringLiteral("^公式中引用的科目代码不存在！$"), dialogs::vbOK);
    window.Generate();
    // The income definition was selected too and is valid by itself, yet it has written nothing.
    // One bad definition holds back the whole selection.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM xpzk")).toInt(), 0);
    // The failed formula must not leave its mark behind, because the same finance object serves
    // the next Generate() call.
    EXPECT_TRUE(window.finance().errorMark.isEmpty());

    window.List1()->clearSelection();
    // Picks the income definition alone. It writes two rows, 5101 and 3131, since 5301 has no
    // balance, and takes number 1.
    window.List1()->item(0)->setSelected(true);
    env.dialogs().expectMsgBox(QStringLiteral("已经生成一张凭证字：记 凭证号：1"), dialogs::vbOK);
    window.Generate();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM xpzk")).toInt(), 2);

    // The word can disappear while the window is open. The selection is unchanged, so the
    // definition that has just worked is now refused, and the count stays at the two rows written
    // before.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM m4box WHERE lb = '记'"));
    env.dialogs().expectMsgBox(QStringLiteral("^凭证类别【记】已被修改或删除！$"), dialogs::vbOK);
    window.Generate();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM xpzk")).toInt(), 2);
}
