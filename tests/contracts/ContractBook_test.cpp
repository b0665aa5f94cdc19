// The contract data rules on a real book: the execution query, saving and recoding, finishing,
// deleting, the line checks and the balances.
#include "ContractFixture.h"

#include "contracts/store/ContractBook.h"
#include "contracts/store/ContractRegister.h"
#include "core/PreparedInsert.h"

namespace {

using namespace ContractBook;
using contracttest::ContractBookTest;

// Contracts, their fulfilment lines and voucher lines are written straight into the tables, then
// the contract functions run on them and the stored rows or returned texts are compared. The
// category kind decides how amounts are read: with kind 0 a debit is invoiced and a credit is
// settled, with kind 1 the sides change places, and the deposit counts as settled for both.
// SaveContract, SetFinished and DeleteRefusal answer with a text that is empty when nothing stands
// in the way, while a statement that fails in the database throws. The line checks and the money
// format need no book, so they run as plain tests.
class ContractDataTest : public ContractBookTest {
protected:
    // Reads one amount of one contract as text with two decimals, so that a zero compares as
    // "0.00". The column name goes into the SQL as it stands and must be a real column of
    // CON_Execution; only the code is quoted.
    static QString execution(const QString& code, const QString& column)
    {
        return text(QStringLiteral("SELECT Format(%1,'0.00') FROM CON_Execution WHERE code=%2")
                        .arg(column, mdlDAO::QuoteSql(code)));
    }
};

// S1 is the full case. Settled is the deposit 100 + cash credit 200 + voucher credit 50 = 350,
// which leaves 1000 - 350 = 650; invoiced is the cash debit 300, which leaves 1000 - 300 = 700. P1
// has no lines, so its deposit alone is paid: 2000 - 500 = 1500. The columns of the other kind
// read 0.00, not empty.
TEST_F(ContractDataTest, ExecutionQueryReadsAmountsByTheCategoryKind)
{
    addCategory(QStringLiteral("采购"), 1);
    addCategory(QStringLiteral("销售"), 0);
    addContract(QStringLiteral("P1"), QStringLiteral("采购"),
                {{QStringLiteral("Total"), QStringLiteral("2000.00")}, {QStringLiteral("Deposit"), QStringLiteral("500.00")}});
    addContract(QStringLiteral("S1"), QStringLiteral("销售"),
                {{QStringLiteral("Total"), QStringLiteral("1000.00")}, {QStringLiteral("Deposit"), QStringLiteral("100.00")}});
    addCash(QStringLiteral("S1"), QStringLiteral("2024-3-5"), QStringLiteral("300.00"), QString());
    addCash(QStringLiteral("S1"), QStringLiteral("2024-3-6"), QString(), QStringLiteral("200.00"));
    addContractVoucher(QStringLiteral("S1"), 1, QString(), QStringLiteral("50.00"));
    // Next year's voucher counts only once year-end posting has moved it.
    addContractVoucher(QStringLiteral("S1"), 2, QString(), QStringLiteral("999.00"), QStringLiteral("xpzk_Next"));

    const struct {
        const char* code;
        const char* column;
        const char* expected;
    } cases[] = {
        {"P1", "fkje", "500.00"}, {"P1", "htye", "1500.00"}, {"P1", "kpje", "0.00"}, {"P1", "skje", "0.00"},
        {"S1", "kpje", "300.00"}, {"S1", "skje", "350.00"},  {"S1", "fkje", "0.00"}, {"S1", "wkpje", "700.00"},
        {"S1", "htye", "650.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(execution(QString::fromLatin1(c.code), QString::fromLatin1(c.column)), QString::fromLatin1(c.expected))
            << c.code << ' ' << c.column;
}

TEST_F(ContractDataTest, ContractOfAMissingCategoryIsNotInTheExecutionQuery)
{
    // No category is added first, so the contract's row names one that CON_type does not hold. The
    // query then leaves the contract out altogether instead of listing it with zero amounts.
    addContract(QStringLiteral("X1"), QStringLiteral("已删除的类别"));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM CON_Execution")), QStringLiteral("0"));
}

// The code is the link that lines and vouchers hold to their contract, so a new code has to reach
// CON_cash, xpzk and xpzk_Next in the same save. A table left out would keep rows under A, a
// contract that is gone.
TEST_F(ContractDataTest, RecodingMovesVouchersOfBothYearsAndEveryLine)
{
    addCategory(QStringLiteral("销售"), 0);
    addContract(QStringLiteral("A"), QStringLiteral("销售"));
    addCash(QStringLiteral("A"), QStringLiteral("2024-3-5"), QStringLiteral("1.00"), QString());
    addCash(QStringLiteral("A"), QStringLiteral("2023-6-5"), QStringLiteral("2.00"), QString(), QStringLiteral("2023年第6期 记-1"));
    addContractVoucher(QStringLiteral("A"), 1, QStringLiteral("3.00"), QString());
    addContractVoucher(QStringLiteral("A"), 2, QStringLiteral("4.00"), QString(), QStringLiteral("xpzk_Next"));

    Contract contract = *LoadContract(QStringLiteral("A"));
    contract.code = QStringLiteral("B");
    std::vector<LineRow> rows = LoadLines(QStringLiteral("A"), 0);
    // Two cash lines and the xpzk voucher make three; the voucher in xpzk_Next is not listed,
    // though the save must still recode it. The count is asserted because the next steps index
    // into the rows.
    ASSERT_EQ(rows.size(), 3u);
    // The carried line of 2023 comes first; the entered line is edited.
    ASSERT_TRUE(IsEditableLine(rows[1]));
    rows[1][LineInvoiced] = QStringLiteral("5");
    // The first field is the code the contract is stored under, still A, while contract.code
    // already says B; the difference is what makes this save a recoding. The digest is that of the
    // stored contract before the change.
    ContractSave save{QStringLiteral("A"), ContractDigest(QStringLiteral("A")), 0, {}};
    ASSERT_EQ(SaveContract(save, contract, rows), QString());

    EXPECT_EQ(column(QStringLiteral("SELECT code FROM CON_table")), QStringList{QStringLiteral("B")});
    // Three rows went into the save but two come back: the voucher row is shown among the lines
    // and must not be written to CON_cash as a line of its own. The carried line keeps its amount
    // and its voucher text, and the entered line has its 5 stored as 5.00.
    EXPECT_EQ(column(QStringLiteral("SELECT htcode & '|' & fdebit & '|' & pzinfo FROM CON_cash ORDER BY fdebit")),
              (QStringList{QStringLiteral("B|2.00|2023年第6期 记-1"), QStringLiteral("B|5.00|")}));
    EXPECT_EQ(column(QStringLiteral("SELECT htcode FROM xpzk WHERE fnum='1'")), QStringList{QStringLiteral("B")});
    EXPECT_EQ(column(QStringLiteral("SELECT htcode FROM xpzk_Next")), QStringList{QStringLiteral("B")});
}

TEST_F(ContractDataTest, FailedSaveLeavesContractAndVouchersAsTheyWere)
{
    addCategory(QStringLiteral("销售"), 0);
    addContract(QStringLiteral("A"), QStringLiteral("销售"));
    addContractVoucher(QStringLiteral("A"), 1, QStringLiteral("3.00"), QString());
    Contract contract = *LoadContract(QStringLiteral("A"));
    contract.code = QStringLiteral("B");
    // Without the preparer column the insert fails after the old row is deleted and its vouchers recoded.
    // The saved query that reads the column goes first: a server drops no column a view reads.
    mdlDAO::DropQueryDef(QStringLiteral("CON_Execution"));
    mdlDAO::DropField(QStringLiteral("CON_table"), QStringLiteral("maker"));
    ContractSave save{QStringLiteral("A"), {}, 0, {}};
    // The failure has to leave SaveContract as an exception, not as a returned text. The two
    // checks below then prove the rollback: without it CON_table would be empty and the voucher
    // would already read B.
    EXPECT_ANY_THROW(SaveContract(save, contract, {}));

    EXPECT_EQ(column(QStringLiteral("SELECT code FROM CON_table")), QStringList{QStringLiteral("A")});
    EXPECT_EQ(column(QStringLiteral("SELECT htcode FROM xpzk")), QStringList{QStringLiteral("A")});
}

TEST_F(ContractDataTest, SavedLinesPutTheInvoicedColumnOnTheKindsSide)
{
    addCategory(QStringLiteral("采购"), 1);
    Contract contract;
    contract.typeName = QStringLiteral("采购");
    contract.code = QStringLiteral("P1");
    contract.maker = QStringLiteral("李四");
    const std::vector<LineRow> rows = {
        {QString(), QStringLiteral("2024-3-5"), QStringLiteral("开票"), QString(), QString(), QStringLiteral("100"),
         QString(), QString(), QString(), QString()},
        {QString(), QStringLiteral("2024-3-6"), QStringLiteral("付款"), QString(), QString(), QString(),
         QStringLiteral("-40.5"), QString(), QString(), QString()}};
    // An empty first field means there is no stored contract to replace, so P1 is saved as new.
    // The third field is the kind, 1 here, and it alone turns the columns round: invoiced 100 goes
    // to fcredit and settled -40.5 to fdebit.
    ContractSave save{{}, {}, 1, {}};
    ASSERT_EQ(SaveContract(save, contract, rows), QString());

    // Joining with & turns a null amount into empty text, so the unused side shows as nothing
    // between the bars. The last part shows that the lines take their preparer from the contract's
    // maker.
    EXPECT_EQ(column(QStringLiteral("SELECT fdate & '|' & fexp & '|' & fdebit & '|' & fcredit & '|' & fpreparer FROM CON_cash ORDER BY fdate")),
              (QStringList{QStringLiteral("2024-3-5|开票||100.00|李四"), QStringLiteral("2024-3-6|付款|-40.50||李四")}));
}

TEST_F(ContractDataTest, FinishingMarksTheLinesAndReopeningClearsBoth)
{
    addCategory(QStringLiteral("销售"), 0);
    addContract(QStringLiteral("A"), QStringLiteral("销售"));
    addCash(QStringLiteral("A"), QStringLiteral("2024-3-5"), QStringLiteral("1.00"), QString());

    // SetFinished changes this digest: the first call leaves in it the state it has just stored.
    // The second call can therefore go on with the same variable, without loading the contract
    // again.
    QByteArray loaded = ContractDigest(QStringLiteral("A"));
    ASSERT_EQ(SetFinished(QStringLiteral("A"), true, loaded), QString());
    // A finished mark is stored as -1, the Access value for True. The inner SELECT may stand as a
    // single value only because the book holds exactly one cash line.
    EXPECT_EQ(text(QStringLiteral("SELECT isno & '|' & (SELECT htisno FROM CON_cash) FROM CON_table")), QStringLiteral("-1|-1"));
    ASSERT_EQ(SetFinished(QStringLiteral("A"), false, loaded), QString()) << "the finish handed back what it stored";
    EXPECT_EQ(text(QStringLiteral("SELECT isno & '|' & (SELECT htisno FROM CON_cash) FROM CON_table")), QStringLiteral("0|0"));
}

// All three reasons are present at the start and are taken away one by one, so each answer shows
// which check comes first. The finished state comes from the argument; the stored contract stays
// open throughout. The voucher lies in xpzk_Next, which shows that next year's vouchers block a
// deletion too.
TEST_F(ContractDataTest, DeleteIsRefusedInOrderOfFinishedVouchersAndLines)
{
    addCategory(QStringLiteral("销售"), 0);
    addContract(QStringLiteral("A"), QStringLiteral("销售"));
    addContractVoucher(QStringLiteral("A"), 1, QStringLiteral("1.00"), QString(), QStringLiteral("xpzk_Next"));
    addCash(QStringLiteral("A"), QStringLiteral("2024-3-5"), QStringLiteral("1.00"), QString());
    EXPECT_EQ(DeleteRefusal(QStringLiteral("A"), true), QStringLiteral("该合同已结束，不能删除！"));
    EXPECT_EQ(DeleteRefusal(QStringLiteral("A"), false), QStringLiteral("该合同凭证已执行，不能删除！"));
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk_Next"));
    EXPECT_EQ(DeleteRefusal(QStringLiteral("A"), false), QStringLiteral("该合同已执行，不能删除！"));
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM CON_cash"));
    EXPECT_EQ(DeleteRefusal(QStringLiteral("A"), false), QString());
}

TEST(ContractLines, ChecksStopAtTheFirstFaultyRow)
{
    // A line has ten text columns in fixed order; the date is the second, invoiced the sixth and
    // settled the seventh. The checks here concern those three, so the others stay empty.
    auto row = [](const QString& date, const QString& invoiced = {}, const QString& settled = {}) {
        return LineRow{QString(), date, QString(), QString(), QString(), invoiced, settled, QString(), QString(), QString()};
    };
    const QString good = QStringLiteral("2024-3-5");
    const struct {
        std::vector<LineRow> rows;
        // Rows are counted from 1 in the message: two good rows and then an empty date give row 3.
        // In the last case a negative amount and both amounts on one row pass.
        QString message;
    } cases[] = {
        {{row(good), row(good), row(QString())}, QStringLiteral("第3行的日期不能为空！")},
        {{row(QStringLiteral("2005-13-40"))}, QStringLiteral("第1行的日期格式输入不正确(yyyy-mm-dd)！")},
        {{row(good, QStringLiteral("abc"))}, QStringLiteral("第1行的开票金额不是数字！")},
        {{row(good, QString(), QStringLiteral("1x"))}, QStringLiteral("第1行的付款金额不是数字！")},
        {{row(good, QStringLiteral("-12.50"), QStringLiteral("3"))}, QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckLines(c.rows), c.message);
}

// Text that is no number comes back unchanged, so a typing error stays visible for CheckLines to
// report. The long values rule out a double on the way: near 999999999999999.99 its steps are
// 0.125, and the result would be 1000000000000000.00.
TEST(ContractLines, FormatMoneyKeepsEmptyAndNonNumbers)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"12", "12.00"}, {"-3.456", "-3.46"}, {"abc", "abc"}, {"0", "0.00"},
        // the fifteen digits a line box takes, to the cent
        {"999999999999999.99", "999999999999999.99"}, {"-123456789012345.67", "-123456789012345.67"}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(FormatMoney(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

TEST_F(ContractDataTest, BalancesFollowTheKindAndTheFinalPrice)
{
    addCategory(QStringLiteral("销售"), 0);
    addContract(QStringLiteral("A"), QStringLiteral("销售"),
                {{QStringLiteral("Total"), QStringLiteral("1000.00")}, {QStringLiteral("final"), QStringLiteral("800.00")},
                 {QStringLiteral("Deposit"), QStringLiteral("100.00")}});
    addContract(QStringLiteral("B"), QStringLiteral("销售"), {{QStringLiteral("Total"), QStringLiteral("1000.00")}});
    for (const QString& code : {QStringLiteral("A"), QStringLiteral("B")}) {
        addCash(code, QStringLiteral("2024-3-5"), QStringLiteral("500.00"), QStringLiteral("200.00"));
        addContractVoucher(code, 1, QStringLiteral("7.00"), QStringLiteral("50.00"));
    }

    // Received is 100 + 200 + 50 = 350, so 800 - 350 = 450 is left of the final price and 1000 -
    // 350 = 650 of the total. Read as payable, the same rows give 100 + 500 + 7 = 607 paid and 393
    // left. The kind comes from the argument, not from the contract's category.
    const Balances receivable = ComputeBalances(QStringLiteral("A"), 0);
    EXPECT_EQ(receivable.finalBalance, QStringLiteral("450.00"));
    EXPECT_EQ(receivable.contractBalance, QStringLiteral("650.00"));
    EXPECT_EQ(ComputeBalances(QStringLiteral("A"), 1).contractBalance, QStringLiteral("393.00"));
    // Not settled: no balance against a final price, whatever the lines.
    EXPECT_EQ(ComputeBalances(QStringLiteral("B"), 0).finalBalance, QStringLiteral("0.00"));
}

// 131,072 fulfilment lines of 9,876,543.21 leave 2,000,000,000,000.00 − 1,294,538,271,621.12 exactly,
// in the balance and in the register's saved query; a sum of doubles missed it by 2.41.
TEST_F(ContractDataTest, BalancesOfManyLinesAreExact)
{
    addCategory(QStringLiteral("销售"), 0);
    addContract(QStringLiteral("A"), QStringLiteral("销售"), {{QStringLiteral("Total"), QStringLiteral("2000000000000.00")}});
    mdlDAO::runInTransaction([] {
        mdlDAO::PreparedInsert insert(QStringLiteral("CON_cash"), {QStringLiteral("htcode"), QStringLiteral("fdate"), QStringLiteral("fexp"),
                                                                   QStringLiteral("fcredit"), QStringLiteral("htisno")});
        // The values given to each insert must follow the order of the column names above. The
        // flush stands inside the transaction, after the last line, so that no held row is still
        // waiting when the transaction ends.
        insert.holdRows();
        for (int i = 0; i < 131072; ++i)
            insert.insert(std::vector<QVariant>{QStringLiteral("A"), QStringLiteral("2024-3-5"), QStringLiteral("摘要"),
                                                QStringLiteral("9876543.21"), 0});
        insert.flush();
    });
    // One more cent, from a voucher this time, makes 1,294,538,271,621.13 received and
    // 705,461,728,378.87 left. It shows that adding the voucher sum to the line sum keeps the
    // cents too.
    addContractVoucher(QStringLiteral("A"), 1, QString(), QStringLiteral("0.01"));
    EXPECT_EQ(ComputeBalances(QStringLiteral("A"), 0).contractBalance, QStringLiteral("705461728378.87"));
    EXPECT_EQ(execution(QStringLiteral("A"), QStringLiteral("htye")), QStringLiteral("705461728378.87"));
    EXPECT_EQ(execution(QStringLiteral("A"), QStringLiteral("skje")), QStringLiteral("1294538271621.13"));
    ContractRegister::Filter filter;
    filter.strYear = QStringLiteral("2024");
    const auto rows = ContractRegister::Rows(filter);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0][ContractRegister::ColReceived] + u'|' + rows[0][ContractRegister::ColBalance],
              QStringLiteral("1294538271621.13|705461728378.87"));
}

// As text "2024-10-2" sorts before "2024-9-30", so the expected order holds only if the dates are
// compared as dates. The voucher is dated 2024-3-31, earlier than both lines, and still comes last
// because own lines go first.
TEST_F(ContractDataTest, LinesListOwnLinesBeforeVouchersEachInDateOrder)
{
    addCategory(QStringLiteral("采购"), 1);
    addContract(QStringLiteral("A"), QStringLiteral("采购"));
    addCash(QStringLiteral("A"), QStringLiteral("2024-10-2"), QStringLiteral("1.00"), QString());
    addCash(QStringLiteral("A"), QStringLiteral("2024-9-30"), QString(), QStringLiteral("2.00"));
    addContractVoucher(QStringLiteral("A"), 7, QStringLiteral("30.00"), QString());

    const std::vector<LineRow> rows = LoadLines(QStringLiteral("A"), 1);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][LineDate], QStringLiteral("2024-9-30"));
    EXPECT_EQ(rows[0][LineInvoiced], QStringLiteral("2.00"));
    EXPECT_EQ(rows[1][LineDate], QStringLiteral("2024-10-2"));
    // A payable contract's voucher debit is a payment.
    EXPECT_EQ(rows[2][LineSettled], QStringLiteral("30.00"));
    EXPECT_EQ(rows[2][LineVoucher], QStringLiteral("记-7"));
    EXPECT_FALSE(IsEditableLine(rows[2]));
}

} // namespace
