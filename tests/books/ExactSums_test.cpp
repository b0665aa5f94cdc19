// The books' sums over many voucher lines are exact decimal arithmetic: the journal's 昨日余额, the
// detail ledger's 本年累计, the item and the account trial balances, and the quantity ledgers' sums at
// six decimals, each against the exact figures written here (a sum of doubles misses them by cents).
#include "books/store/DetailLedgerData.h"
#include "books/store/ItemBalanceData.h"
#include "books/store/JournalData.h"
#include "books/store/TrialBalanceData.h"
#include "books/store/VariantDetailLedgerData.h"
#include "books/store/VariantGeneralLedgerData.h"
#include "BookLines.h"

#include <gtest/gtest.h>

namespace {

// 131,072 lines of 9,876,543.21 and 100,000 of 0.01 to 0.10 by turns, in cents; 131,072 of 1,234.567891.
constexpr int kLines = 131072;
// 131,072 × 987,654,321 cents.
const QString kDebitSum = QStringLiteral("129453827162112");
// Ten lines by turns add up to 1 + 2 + … + 10 = 55 cents, and 100,000 lines make 10,000 such
// rounds: 550,000 cents.
const QString kCreditSum = QStringLiteral("550000");
// 131,072 × 1,234.567891, in units with all six decimals kept, not in cents.
const QString kQuantitySum = QStringLiteral("161817282.609152");

// Takes the line's index only because manyLines calls it with one; each line gets the same amount.
QString debitOf(int) { return QStringLiteral("9876543.21"); }
// Index 0 gives 0.01 and index 9 gives 0.10, then the turn starts again. The padding to two digits
// matters: without it, 1 cent would be written as 0.1.
QString centsByTurns(int i) { return QStringLiteral("0.%1").arg(i % 10 + 1, 2, 10, QLatin1Char('0')); }

// Each test writes its lines in bulk, reads them through one of the books' data classes without
// opening a window, and compares the texts with the constants above.
class ExactSumsTest : public booktest::BookLinesTest {
protected:
    // Puts both sums on account 1001, debits and credits on separate lines. An empty function
    // leaves its side Null. manyLines dates the lines on the 5th, which the journal's date range
    // depends on.
    static void cashLines(int month)
    {
        booktest::manyLines(QStringLiteral("1001"), month, kLines, debitOf, {});
        booktest::manyLines(QStringLiteral("1001"), month, 100000, {}, centsByTurns);
    }
};

TEST_F(ExactSumsTest, JournalBringsForwardTheExactSumOfTheDaysBefore)
{
    addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"), {}, {{QStringLiteral("kmxz"), QStringLiteral("现金科目")}});
    cashLines(3);
    books::JournalSelection s;
    s.Facctid = QStringLiteral("1001");
    // The range starts after the 5th, so the lines all fall into the balance brought forward in
    // row 0: 129453827162112 - 550000 = 129453826612112.
    s.StartDate = booktest::day(3, 10);
    s.EndDate = booktest::day(3, 20);
    QString name, direction;
    const auto rows = books::ReadJournal(s, name, direction);
    EXPECT_EQ(cells(rows, 0, {books::jcSummary, books::jcBalance}), QStringLiteral("昨日余额(未结帐)|129453826612112"));
}

// The mass of lines lies in March while only April is selected, so the year to date has to add the
// earlier months to the single April line. That line is one cent, which turns the final 2 of the
// debit sum into 3; an error of one cent would show.
TEST_F(ExactSumsTest, DetailLedgerYearToDateAddsTheExactSumsOfTheMonthsBefore)
{
    addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"));
    cashLines(3);
    line(QStringLiteral("1001"), booktest::day(4, 2), QStringLiteral("记"), 1, QStringLiteral("0.01"), {});
    books::DetailLedgerSelection s;
    s.StartFacctid = s.EndFacctid = QStringLiteral("1001");
    s.StartKjqj = s.EndKjqj = 4;
    books::DetailLedgerData data(s);
    // The header is read before the account, the same order as in the quantity test below.
    data.ReadBookHeader();
    QString name, direction;
    const auto rows = data.ReadAccount(QStringLiteral("1001"), name, direction);
    // The opening, the one April line, 本期合计 and 本年累计, which is therefore row 3.
    ASSERT_EQ(rows[books::dcSummary].size(), 4);
    EXPECT_EQ(cells(rows, 3, {books::dcSummary, books::dcDebit, books::dcCredit}),
              QStringLiteral("本年累计|129453827162113|") + kCreditSum);
}

TEST_F(ExactSumsTest, TrialBalanceTakesTheExactMonthSums)
{
    addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"));
    cashLines(3);
    books::TrialBalanceSelection s;
    s.PeriodMonthSelected = 3;
    s.AcctLevelsSelected = 1;
    const auto rows = books::QueryTrialBalance(s);
    // The balance may list other accounts of the chart too, so the row is looked up by its code.
    // indexOf gives -1 for a missing code, and the next check ends the test before that is used as
    // a row.
    const int at = static_cast<int>(rows[books::tcCode].indexOf(QStringLiteral("1001")));
    ASSERT_GE(at, 0);
    // The account has no opening set, so its closing debit is simply the month's debit less its
    // credit.
    EXPECT_EQ(cells(rows, at, {books::tcMonthDebit, books::tcMonthCredit, books::tcClosingDebit}),
              kDebitSum + u'|' + kCreditSum + QStringLiteral("|129453826612112"));
}

// Checks the sums for a single item, customer 01, on an account kept by 客户. The customer and the
// sub-account 1122-01 are added before the lines that refer to them.
TEST_F(ExactSumsTest, ItemTrialBalanceTakesTheExactSumsOfTheItemsLines)
{
    addAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), {}, {{QStringLiteral("fzhsxm"), QStringLiteral("客户")}});
    addCustomer(QStringLiteral("01"), QStringLiteral("甲公司"));
    addSubAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), QStringLiteral("01"), QStringLiteral("甲公司"),
                  QStringLiteral("客户"));
    // These two columns tie a line to its item; they go into both batches, so debits and credits
    // belong to the same customer.
    const QVariantMap item{{QStringLiteral("fclsname1"), QStringLiteral("客户")}, {QStringLiteral("fobjid1"), QStringLiteral("01")}};
    // manyLines stores the part before the dash, 1122, as the account and the full 1122-01 beside
    // it.
    booktest::manyLines(QStringLiteral("1122-01"), 3, kLines, debitOf, {}, item);
    booktest::manyLines(QStringLiteral("1122-01"), 3, 100000, {}, centsByTurns, item);
    books::ItemBalanceSelection s;
    s.Facctid = QStringLiteral("1122");
    s.StartKjqj = s.EndKjqj = 3;
    s.Hsxm = QStringLiteral("客户");
    s.StartHsxmCode = s.EndHsxmCode = QStringLiteral("01");
    const auto rows = books::QueryItemBalances(s);
    EXPECT_EQ(cells(rows, 0, {books::icMonthDebit, books::icMonthCredit}), kDebitSum + u'|' + kCreditSum);
}

// Quantities at the book's six decimals: the month's sum and the running balance of both ledgers.
TEST_F(ExactSumsTest, QuantityLedgersAddQuantitiesExactly)
{
    // Raised before either ledger reads the book header, since the expected quantity has six
    // decimals.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET slxsws = 6"));
    addAccount(QStringLiteral("1403"), QStringLiteral("原材料"), {},
               {{QStringLiteral("zb"), QStringLiteral("数量三栏帐")}, {QStringLiteral("jldw"), QStringLiteral("吨")}});
    // The amount is a plain 1.00 a line; the quantity under test goes in through sdebit.
    booktest::manyLines(QStringLiteral("1403"), 3, kLines, [](int) { return QStringLiteral("1.00"); }, {},
          {{QStringLiteral("isquantity"), -1}, {QStringLiteral("sdebit"), QStringLiteral("1234.567891")}});

    books::VariantLedgerSelection g;
    g.StartKjqj = g.EndKjqj = 3;
    g.StartFacctid = g.EndFacctid = QStringLiteral("1403");
    books::VariantGeneralLedgerData general(books::VariantKind::Quantity, g);
    general.ReadBookHeader();
    QString name, direction, unit;
    const auto rows = general.ReadAccount(QStringLiteral("1403"), name, direction, unit);
    // The opening, one row for all the 记 vouchers, 本期合计 and 本年累计.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[2].summary, QStringLiteral("本期合计"));
    // With no opening quantity and no credits, the balance equals the month's debit.
    EXPECT_EQ(rows[2].qtyDebit + u'|' + rows[2].qtyBalance, kQuantitySum + u'|' + kQuantitySum);

    books::VariantDetailSelection d;
    d.StartKjqj = d.EndKjqj = 3;
    d.StartFacctid = d.EndFacctid = QStringLiteral("1403");
    books::VariantDetailLedgerData detail(books::DetailKind::Quantity, d);
    detail.ReadBookHeader();
    const auto columns = detail.ReadAccount(QStringLiteral("1403"), name, direction, unit);
    // Row 0 is the opening and the lines fill rows 1 to 131,072, which puts the total at 131,073.
    // The running balance is taken one row above it, from the last line.
    const int total = kLines + 1;
    ASSERT_EQ(columns[4].value(total), QStringLiteral("本期合计"));
    // the quantity group: debit, credit, direction, balance
    EXPECT_EQ(columns[5].value(total) + u'|' + columns[8].value(total - 1), kQuantitySum + u'|' + kQuantitySum);
}

} // namespace
