// The proposed voucher of purchase and sales documents and cash sales on sheets filled directly: its
// lines as lsxpzk keeps them, the refusals, and the voucher the save takes from it.
#include "inventory/documents/JxcTradeProposal.h"

#include "JxcDocumentRows.h"
#include "JxcOrderFormBook.h"
#include "core/mdlGlobal.h"
#include "inventory/sheet/JxcSheetModel.h"
#include "inventory/store/KvJxcProposal.h"
#include "inventory/store/Kv_Jxc.h"
#include "vouchers/entry/VoucherEntryWindow.h"

#include <gtest/gtest.h>

namespace {

using JxcTradeProposal::Document;

// Fixture for the tests of Data_lsXpzk and the calls built on it. SetUp fills the book with
// accounts, one supplier, one customer, the account settings and three goods; the static helpers
// then fill a sheet and read the proposal back. Sheets carry amounts as whole cents, while the
// proposal is read back in yuan with two decimals, so 30500 on the sheet side appears as 305.00.
class TradeProposalTest : public inventorytest::DocumentRowsTest {
protected:
    void SetUp() override
    {
        // The base sets up first because everything below writes to its book.
        DocumentRowsTest::SetUp();
        setPeriod(2024, 3);
        // A global outlives the test that set it, so it is cleared here and again in TearDown;
        // otherwise the result could depend on the order in which the tests run.
        mdlGlobal::gstrJxcAcctCode.clear();
        for (const auto& [code, name] : {std::pair{"1001", "库存现金"}, std::pair{"1401", "材料采购"},
                                         std::pair{"1403", "原材料"}, std::pair{"1405", "库存商品"},
                                         std::pair{"222101", "进项税额"}, std::pair{"222102", "销项税额"},
                                         std::pair{"6001", "主营业务收入"}, std::pair{"6051", "其他业务收入"},
                                         std::pair{"6601", "销售费用"}})
            addAccount(QString::fromLatin1(code), QString::fromUtf8(name));
        // The receivable and the payable are kept apart from the loop above because they also need
        // the kmxz value 往来科目.
        for (const auto& [code, name] : {std::pair{"1122", "应收账款"}, std::pair{"2202", "应付账款"}})
            addAccount(QString::fromLatin1(code), QString::fromUtf8(name), {}, {{QStringLiteral("kmxz"), QStringLiteral("往来科目")}});
        addSupplier(QStringLiteral("S1"), QStringLiteral("甲厂"));
        addCustomer(QStringLiteral("C1"), QStringLiteral("丙店"));
        setting("材料采购科目", "1401");
        setting("进项税额科目", "222101");
        // The payable and receivable settings are stored for one party each. A purchase sheet
        // therefore has to name S1 and a sale C1 for the proposal to reach 2202 or 1122.
        setting("应付款科目", "2202", QStringLiteral("S1"));
        setting("销售费用科目", "6601");
        setting("应收款科目", "1122", QStringLiteral("C1"));
        // The three goods overlap on purpose. G1 and G2 share stock account 1403 but differ in
        // revenue, while G1 and G3 share revenue 6001 but differ in stock. Merging by the wrong
        // account therefore changes the expected lines: G1 with G2 is one stock line on a purchase
        // but two revenue lines on a sale.
        goods("G1", "1403", "6001");
        goods("G2", "1403", "6051");
        goods("G3", "1405", "6001");
    }
    void TearDown() override
    {
        mdlGlobal::gstrJxcAcctCode.clear();
        DocumentRowsTest::TearDown();
    }
    // Stores one document account, for all parties when party is left out. A failed ASSERT only
    // leaves this helper, not SetUp or the test, so the failure is recorded here while the caller
    // runs on with the setting absent.
    static void setting(const char* name, const char* account, const QString& party = {})
    {
        QString klass, item;
        ASSERT_EQ(Kv_Jxc::SaveDocumentAccount(QString::fromUtf8(name), {}, QString::fromLatin1(account), klass, item, party), 0);
    }
    static void goods(const char* code, const char* stock, const char* revenue, const QVariantMap& extra = {})
    {
        QVariantMap row{{QStringLiteral("chdm"), QString::fromLatin1(code)}, {QStringLiteral("chmc"), QStringLiteral("货物")}, {QStringLiteral("chlb"), QStringLiteral("01")}, {QStringLiteral("chlbmc"), QStringLiteral("原料")},
                        {QStringLiteral("chjldw"), QStringLiteral("个")},    {QStringLiteral("chjjfs"), QStringLiteral("F01")},
                        {QStringLiteral("chlbdykm"), QString::fromLatin1(stock)}, {QStringLiteral("chxssrkm"), QString::fromLatin1(revenue)},
                        {QStringLiteral("chxxsekm"), QStringLiteral("222102")}};
        // Inserting under a key that is already there replaces its value, so extra can override a
        // default as well as add fields. G4 in the voucher length test uses this to swap output
        // VAT account 222102 for 222103.
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            row.insert(it.key(), it.value());
        testsupport::InsertRow(QStringLiteral("cunhuodaima"), row);
    }
    // A document sheet of the kind, dated 5 March 2024, with the party in position 3.
    static jxcsheet::JxcSheetModel sheet(const QString& kind, const QString& party)
    {
        jxcsheet::JxcSheetModel m;
        // The width tells the two layouts apart: goodsLine looks at Cols() and not at the kind, so
        // it must be set before any goods line is written.
        m.SetCols(kind == QStringLiteral("收据") ? 8 : 11);
        m.SetLabel(1, QStringLiteral("2024"));
        m.SetLabel(2, QStringLiteral("3"));
        m.SetTextRect(3, party);
        m.SetTextRect(6, QStringLiteral("业务"));
        // The day is kept apart from the year and month, which are labels 1 and 2. The three are
        // joined without padding, which is why the proposal's date is expected as 2024-3-5.
        m.SetTextRect(11, QStringLiteral("5"));
        return m;
    }
    // A goods line: amount, VAT and expense in cents, in the columns of the sheet's layout.
    static void goodsLine(jxcsheet::JxcSheetModel& m, int row, const QString& code, qint64 amount, qint64 vat, qint64 expense = 0)
    {
        const bool receipt = m.Cols() == 8;
        // A zero becomes an empty cell, as on a sheet where nothing was typed, so the proposal is
        // also tested on blank amounts.
        const auto cents = [](qint64 c) { return c == 0 ? QString() : QString::number(c); };
        m.SetTextArray(row, 0, QStringLiteral("货物") + code);
        // The goods code goes in the column just past the counted ones: column 8 on a receipt,
        // column 11 on an invoice. The proposal finds the goods, and through them the accounts, by
        // this code and not by the name in column 0.
        m.SetTextArray(row, m.Cols(), code);
        m.SetTextArray(row, receipt ? 5 : 7, cents(amount));
        // A receipt has no VAT column. A VAT passed for one would be left out here yet still be
        // added to the total below, so callers pass 0 for receipts.
        if (!receipt)
            m.SetTextArray(row, 8, cents(vat));
        m.SetTextArray(row, receipt ? 6 : 9, cents(expense));
        m.SetTextArray(row, receipt ? 7 : 10, cents(amount + vat + expense));
    }
    // Sets just what picks the kind of proposal. Tests of a stored document set isNew, the voucher
    // word and the voucher number themselves.
    static Document document(const QString& djlx, const QString& kind, bool simplified = false)
    {
        Document d;
        d.djlx = djlx;
        d.invoiceKind = kind;
        d.simplifiedFlow = simplified;
        return d;
    }
    // The proposal's lines as "account|debit|credit".
    static QStringList proposal(const QString& module)
    {
        return column(QStringLiteral("SELECT [facctid1] & '|' & Nz([fdebit],'') & '|' & Nz([fcredit],'') FROM [lsxpzk] "
                                     "WHERE [Fmodule]='%1' ORDER BY Val([Fcash])")
                          .arg(module));
    }
};

const QString kInvoice = QStringLiteral("增值税发票");
// Has to stay equal to the literal in sheet(), which gives the receipt its 8 columns by comparing
// with that text.
const QString kReceipt = QStringLiteral("收据");

// In the simplified flow the debits go to the stock accounts of the goods, one line for each
// account, with each goods line's expense added to its own account. Input VAT follows in a single
// line, and the payable closes the voucher with the sum of the debits.
TEST_F(TradeProposalTest, TheSimplifiedPurchaseDebitsStockByAccountWithItsExpenses)
{
    struct Case {
        const char* name;
        QString kind;
        std::vector<std::tuple<int, QString, qint64, qint64, qint64>> lines; // row, goods, amount, VAT, expense
        QStringList expected;
    };
    // In the first case both goods lie on 1403: 100.00 + 200.00 + 5.00 of expense make 305.00, VAT
    // is 17.00 + 34.00 = 51.00, and the payable is 356.00. In the second, G3 takes its own 5.00
    // along to 1405, giving 205.00. The receipt has no VAT line, and the last case proves that row
    // 199 is still read.
    const std::vector<Case> cases{
        {"one stock account", kInvoice, {{1, QStringLiteral("G1"), 10000, 1700, 0}, {2, QStringLiteral("G2"), 20000, 3400, 500}},
         {QStringLiteral("1403|305.00|"), QStringLiteral("222101|51.00|"), QStringLiteral("2202||356.00")}},
        {"two stock accounts", kInvoice, {{1, QStringLiteral("G1"), 10000, 1700, 0}, {2, QStringLiteral("G3"), 20000, 3400, 500}},
         {QStringLiteral("1403|100.00|"), QStringLiteral("1405|205.00|"), QStringLiteral("222101|51.00|"), QStringLiteral("2202||356.00")}},
        {"receipt", kReceipt, {{1, QStringLiteral("G1"), 10000, 0, 0}, {2, QStringLiteral("G2"), 20000, 0, 300}},
         {QStringLiteral("1403|303.00|"), QStringLiteral("2202||303.00")}},
        {"last line", kInvoice, {{1, QStringLiteral("G1"), 10000, 1700, 0}, {199, QStringLiteral("G3"), 5000, 850, 0}},
         {QStringLiteral("1403|100.00|"), QStringLiteral("1405|50.00|"), QStringLiteral("222101|25.50|"), QStringLiteral("2202||175.50")}},
    };
    // The cases share one book, so each also proves that a new proposal replaces the one before
    // it: lines left over from the previous case would show up in the comparison.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new sheet for each case, since rows 2 and 199 of an earlier case would otherwise be
        // counted again.
        auto m = sheet(c.kind, QStringLiteral("S1"));
        for (const auto& [row, code, amount, vat, expense] : c.lines)
            goodsLine(m, row, code, amount, vat, expense);
        ASSERT_TRUE(JxcTradeProposal::Data_lsXpzk(document(QStringLiteral("J02"), c.kind, true), m));
        EXPECT_EQ(proposal(QStringLiteral("J02")), c.expected);
    }
    // Every line carries the document's summary, the first as typed.
    EXPECT_EQ(column(QStringLiteral("SELECT [fexp] & '|' & [bj] & '|' & [fdate1] FROM [lsxpzk] ORDER BY Val([Fcash])")).value(0),
              QStringLiteral("业务|-1|2024-3-5"));
}

// Without the simplified flow the debit goes to the purchases account 1401, whatever stock account
// the goods have. G1 on 1403 and G3 on 1405 therefore end in one line: 100.00 + 2.00 of expense +
// 50.00 = 152.00.
TEST_F(TradeProposalTest, TheStandardPurchaseDebitsPurchasesWithExpensesAndInputVat)
{
    auto invoice = sheet(kInvoice, QStringLiteral("S1"));
    goodsLine(invoice, 1, QStringLiteral("G1"), 10000, 0, 200);
    goodsLine(invoice, 199, QStringLiteral("G3"), 5000, 0, 0);
    ASSERT_TRUE(JxcTradeProposal::Data_lsXpzk(document(QStringLiteral("J02"), kInvoice), invoice));
    // No VAT was entered, yet the invoice keeps its VAT line at 0.00. The receipt below leaves the
    // line out altogether.
    EXPECT_EQ(proposal(QStringLiteral("J02")),
              (QStringList{QStringLiteral("1401|152.00|"), QStringLiteral("222101||0.00"), QStringLiteral("2202||152.00")}));

    auto receipt = sheet(kReceipt, QStringLiteral("S1"));
    goodsLine(receipt, 1, QStringLiteral("G1"), 10000, 0, 200);
    ASSERT_TRUE(JxcTradeProposal::Data_lsXpzk(document(QStringLiteral("J02"), kReceipt), receipt));
    EXPECT_EQ(proposal(QStringLiteral("J02")), (QStringList{QStringLiteral("1401|102.00|"), QStringLiteral("2202||102.00")}));
}

// Revenue is merged by account even when the goods lines are not neighbours: rows 1 and 3 both go
// to 6001, giving 150.00, with the 200.00 of row 2 on 6051. VAT is 17.00 + 34.00 + 8.50 = 59.50,
// and the receivable comes last with the sum of the credits, 409.50.
TEST_F(TradeProposalTest, ASaleCreditsRevenueByAccountOutputVatAndExpensesAgainstTheReceivable)
{
    auto m = sheet(kInvoice, QStringLiteral("C1"));
    goodsLine(m, 1, QStringLiteral("G1"), 10000, 1700);
    goodsLine(m, 2, QStringLiteral("G2"), 20000, 3400);
    goodsLine(m, 3, QStringLiteral("G3"), 5000, 850);
    ASSERT_TRUE(JxcTradeProposal::Data_lsXpzk(document(QStringLiteral("J12"), kInvoice), m));
    EXPECT_EQ(proposal(QStringLiteral("J12")), (QStringList{QStringLiteral("6001||150.00"), QStringLiteral("6051||200.00"),
                                                            QStringLiteral("222102||59.50"), QStringLiteral("1122|409.50|")}));

    // Adds an expense of 5.00 without touching the row's total in column 10. The receivable of
    // 415.50 therefore has to come from the separate amounts, 150.00 + 201.00 + 59.50 + 5.00, and
    // not from the totals written on the sheet.
    m.SetTextArray(2, 9, QStringLiteral("500"));
    // The last row gets a code and an amount and nothing else. It still counts, raising 6051 from
    // 200.00 to 201.00, and its blank VAT leaves 59.50 as it was.
    m.SetTextArray(199, m.Cols(), QStringLiteral("G2"));
    m.SetTextArray(199, 7, QStringLiteral("100"));
    ASSERT_TRUE(JxcTradeProposal::Data_lsXpzk(document(QStringLiteral("J12"), kInvoice), m));
    EXPECT_EQ(proposal(QStringLiteral("J12")),
              (QStringList{QStringLiteral("6001||150.00"), QStringLiteral("6051||201.00"), QStringLiteral("222102||59.50"),
                           QStringLiteral("6601||5.00"), QStringLiteral("1122|415.50|")}));

    // A receipt has no VAT line.
    auto receipt = sheet(kReceipt, QStringLiteral("C1"));
    goodsLine(receipt, 1, QStringLiteral("G1"), 10000, 0);
    ASSERT_TRUE(JxcTradeProposal::Data_lsXpzk(document(QStringLiteral("J12"), kReceipt), receipt));
    EXPECT_EQ(proposal(QStringLiteral("J12")), (QStringList{QStringLiteral("6001||100.00"), QStringLiteral("1122|100.00|")}));
}

// A revenue account kept by item is not merged: two lines of the same goods with the same item
// stay at 100.00 and 200.00. The VAT account has no item, so its 17.00 and 34.00 still become one
// line of 51.00.
TEST_F(TradeProposalTest, RevenueKeptByAnItemGivesEachDocumentLineItsOwnLine)
{
    addAccount(QStringLiteral("6002"), QStringLiteral("代销收入"), {}, {{QStringLiteral("fzhsxm"), QStringLiteral("客户")}});
    addSubAccount(QStringLiteral("6002"), QStringLiteral("代销收入"), QStringLiteral("C1"), QStringLiteral("丙店"), QStringLiteral("客户"));
    // The goods name the item for their revenue account in chhsxml1 and chhsxm1. Account and item
    // together give the code 6002-C1 in the proposal.
    goods("G4", "1405", "6002", {{QStringLiteral("chhsxml1"), QStringLiteral("客户")}, {QStringLiteral("chhsxm1"), QStringLiteral("C1")}});
    auto m = sheet(kInvoice, QStringLiteral("C1"));
    goodsLine(m, 1, QStringLiteral("G4"), 10000, 1700);
    goodsLine(m, 2, QStringLiteral("G4"), 20000, 3400);
    ASSERT_TRUE(JxcTradeProposal::Data_lsXpzk(document(QStringLiteral("J12"), kInvoice), m));
    EXPECT_EQ(proposal(QStringLiteral("J12")), (QStringList{QStringLiteral("6002-C1||100.00"), QStringLiteral("6002-C1||200.00"),
                                                            QStringLiteral("222102||51.00"), QStringLiteral("1122|351.00|")}));
}

TEST_F(TradeProposalTest, ACashSaleDebitsItsReceivingAccountOrStopsWhenTheAccountIsGone)
{
    auto m = sheet(kInvoice, QStringLiteral("C1"));
    // Position 18 names the receiving account. No record with that name exists yet, so the first
    // attempt has to stop with the message and leave no lines behind.
    m.SetTextRect(18, QStringLiteral("现金"));
    goodsLine(m, 1, QStringLiteral("G1"), 10000, 1700);
    env.dialogs().expectMsgBox(QStringLiteral("帐户错误，请重新输入！"), dialogs::vbOK);
    EXPECT_FALSE(JxcTradeProposal::Data_lsXpzk(document(QStringLiteral("J17"), kInvoice), m));
    EXPECT_EQ(proposal(QStringLiteral("J17")), QStringList{});

    // The base's name has to be written out, because this fixture's own document() hides it. Once
    // the record exists the same sheet goes through, and the debit falls on the record's account
    // 1001 and not on the customer's receivable 1122.
    DocumentRowsTest::document(QStringLiteral("现金银行"), QStringLiteral("现金"), 1, {{QStringLiteral("kjkm"), QStringLiteral("1001")}});
    ASSERT_TRUE(JxcTradeProposal::Data_lsXpzk(document(QStringLiteral("J17"), kInvoice), m));
    EXPECT_EQ(proposal(QStringLiteral("J17")),
              (QStringList{QStringLiteral("6001||100.00"), QStringLiteral("222102||17.00"), QStringLiteral("1001|117.00|")}));

    // A bank account kept by item: the debit names the account with its item, and the item in its name.
    addAccount(QStringLiteral("1002"), QStringLiteral("银行存款"), {}, {{QStringLiteral("fzhsxm"), QStringLiteral("客户")}});
    addSubAccount(QStringLiteral("1002"), QStringLiteral("银行存款"), QStringLiteral("C1"), QStringLiteral("丙店"), QStringLiteral("客户"));
    DocumentRowsTest::document(QStringLiteral("现金银行"), QStringLiteral("工行"), 2,
                               {{QStringLiteral("kjkm"), QStringLiteral("1002")}, {QStringLiteral("hsxml"), QStringLiteral("客户")},
                                {QStringLiteral("hsxmdm"), QStringLiteral("C1")}});
    m.SetTextRect(18, QStringLiteral("工行"));
    ASSERT_TRUE(JxcTradeProposal::Data_lsXpzk(document(QStringLiteral("J17"), kInvoice), m));
    EXPECT_EQ(proposal(QStringLiteral("J17")),
              (QStringList{QStringLiteral("6001||100.00"), QStringLiteral("222102||17.00"), QStringLiteral("1002-C1|117.00|")}));
    EXPECT_EQ(column(QStringLiteral("SELECT [KmName] FROM [lsxpzk] WHERE [Fmodule]='J17' AND [facctid1]='1002-C1'")),
              QStringList{QStringLiteral("银行存款-丙店")});
}

// The limit is 211 lines, and it has to be checked before the stored proposal is replaced. To
// reach it, both revenue and VAT are kept by item, so nothing merges and each goods line gives two
// proposal lines.
TEST_F(TradeProposalTest, AProposalLongerThanAVoucherIsRefusedAndTheEarlierOneStays)
{
    addAccount(QStringLiteral("6002"), QStringLiteral("代销收入"), {}, {{QStringLiteral("fzhsxm"), QStringLiteral("客户")}});
    addSubAccount(QStringLiteral("6002"), QStringLiteral("代销收入"), QStringLiteral("C1"), QStringLiteral("丙店"), QStringLiteral("客户"));
    addAccount(QStringLiteral("222103"), QStringLiteral("代销税额"), {}, {{QStringLiteral("fzhsxm"), QStringLiteral("客户")}});
    addSubAccount(QStringLiteral("222103"), QStringLiteral("代销税额"), QStringLiteral("C1"), QStringLiteral("丙店"), QStringLiteral("客户"));
    goods("G4", "1405", "6002",
          {{QStringLiteral("chhsxml1"), QStringLiteral("客户")}, {QStringLiteral("chhsxm1"), QStringLiteral("C1")},
           {QStringLiteral("chxxsekm"), QStringLiteral("222103")}, {QStringLiteral("chhsxml3"), QStringLiteral("客户")},
           {QStringLiteral("chhsxm3"), QStringLiteral("C1")}});
    // Each line gives a revenue and a VAT line: 105 lines and the receivable fill a voucher exactly.
    auto m = sheet(kInvoice, QStringLiteral("C1"));
    // 105 rows give 210 lines, and the receivable makes 211, the longest proposal that is still
    // accepted.
    for (int row = 1; row <= 105; ++row)
        goodsLine(m, row, QStringLiteral("G4"), 100, 17);
    ASSERT_TRUE(JxcTradeProposal::Data_lsXpzk(document(QStringLiteral("J12"), kInvoice), m));
    ASSERT_EQ(proposal(QStringLiteral("J12")).size(), 211);

    // One more row would make 106 × 2 + 1 = 213 lines. The count of 211 afterwards shows that the
    // refused proposal was neither written in part nor allowed to clear the earlier one.
    goodsLine(m, 106, QStringLiteral("G4"), 100, 17);
    env.dialogs().expectMsgBox(QStringLiteral("凭证分录超过211行，不能生成凭证！"), dialogs::vbOK);
    EXPECT_FALSE(JxcTradeProposal::Data_lsXpzk(document(QStringLiteral("J12"), kInvoice), m));
    EXPECT_EQ(proposal(QStringLiteral("J12")).size(), 211);
}

TEST_F(TradeProposalTest, TheVoucherButtonRefusesWhileTheModuleKeepsNoVouchers)
{
    struct Case {
        QString word;
        bool changed;
        QString refusal;
    };
    // Without a voucher word the answer is the same whether or not the sheet changed. With a word,
    // just a changed sheet is refused; an unchanged one gives an empty text, which means no
    // refusal.
    const std::vector<Case> cases{
        {QString(), false, JxcTradeProposal::kNotJoinedNew},
        {QString(), true, JxcTradeProposal::kNotJoinedNew},
        {QStringLiteral("记"), true, JxcTradeProposal::kNotJoinedChanged},
        {QStringLiteral("记"), false, QString()},
    };
    for (const Case& c : cases) {
        Document d = document(QStringLiteral("J02"), kInvoice);
        d.voucherWord = c.word;
        EXPECT_EQ(JxcTradeProposal::NotJoinedRefusal(d, c.changed), c.refusal) << c.word.toStdString() << c.changed;
    }
    Document d = document(QStringLiteral("J02"), kInvoice);
    EXPECT_EQ(JxcTradeProposal::EntryVoucherWord(d), QStringLiteral("记")); // the module's word
    // The module's word is changed behind the program's back, so the next call has to read it from
    // the table again. After that the document gets a word of its own, which goes before the
    // module's.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgczb] SET [Pzlx]='转' WHERE [djlx]='进销存凭证字'"));
    EXPECT_EQ(JxcTradeProposal::EntryVoucherWord(d), QStringLiteral("转"));
    d.voucherWord = QStringLiteral("记");
    EXPECT_EQ(JxcTradeProposal::EntryVoucherWord(d), QStringLiteral("记"));
}

TEST_F(TradeProposalTest, TheSaveTakesTheProposalAsItStandsWithItsDateAndWholeCents)
{
    // The draft differs from the sheet below in all that is checked: it is dated 5 April and not 5
    // March, has two lines and not three, and amounts to 123.45 and not 117.00. The result thus
    // shows whether the save took the stored proposal or built a new one.
    KvJxc::BuildVoucherDraft({QStringLiteral("J12"), 2024, 4, 5, QStringLiteral("开票员"),
                              {{QStringLiteral("改过的摘要"), QStringLiteral("1122"), QStringLiteral("应收账款"), {},
                                vb::Cents::fromCents(12345), {}},
                               {{}, QStringLiteral("6001"), QStringLiteral("主营业务收入"), {}, {}, vb::Cents::fromCents(12345)}}});
    auto m = sheet(kInvoice, QStringLiteral("C1"));
    goodsLine(m, 1, QStringLiteral("G1"), 10000, 1700);
    Document stored = document(QStringLiteral("J12"), kInvoice);
    stored.isNew = false;
    stored.voucherWord = QStringLiteral("记");
    stored.voucherNumber = QStringLiteral("7");

    // Unchanged: the proposal as voucher entry left it, dated as it is.
    m.CanAdd_Pz = false;
    auto kept = JxcTradeProposal::XzPz_Save(stored, m);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->number, QStringLiteral("7"));
    EXPECT_TRUE(kept->keepNumber);
    EXPECT_EQ(kept->word, QStringLiteral("记"));
    EXPECT_EQ(QStringLiteral("%1-%2-%3").arg(kept->header.year).arg(kept->header.month).arg(kept->header.day), QStringLiteral("2024-4-5"));
    // Stops the test before the lines are indexed, since reading past the end of the vector would
    // be undefined.
    ASSERT_EQ(kept->lines.size(), 2u);
    EXPECT_EQ(kept->lines[0].debit.cents(), 12345);
    EXPECT_EQ(kept->lines[0].summary, QStringLiteral("改过的摘要"));
    EXPECT_EQ(kept->lines[1].credit.cents(), 12345);
    EXPECT_EQ(kept->lines[1].summary, QString()); // the writer repeats the line above

    // Changed: built anew from the sheet, dated by it; a new document takes the next number.
    m.CanAdd_Pz = true;
    Document fresh = document(QStringLiteral("J12"), kInvoice);
    auto rebuilt = JxcTradeProposal::XzPz_Save(fresh, m);
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->number, QStringLiteral("1"));
    EXPECT_FALSE(rebuilt->keepNumber);
    EXPECT_EQ(rebuilt->header.day, 5);
    EXPECT_EQ(rebuilt->header.month, 3);
    ASSERT_EQ(rebuilt->lines.size(), 3u);
    EXPECT_EQ(rebuilt->lines[2].code, QStringLiteral("1122"));
    EXPECT_EQ(rebuilt->lines[2].debit.cents(), 11700);

    // Amounts stored in yuan are read as whole cents; separated from the ledger nothing is handed over.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [lsxpzk] SET [fdebit]='0.125' WHERE [Fmodule]='J12' AND [Fcash]='2'"));
    // Line numbers start at 0, so the row changed under number 2 is the third line. Its 0.125 yuan
    // are 12.5 cents, which are rounded up to 13.
    JxcSave::VoucherInput voucher;
    JxcTradeProposal::JzpzPassData(QStringLiteral("J12"), voucher);
    EXPECT_EQ(voucher.lines.at(2).debit.cents(), 13);
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [SFJHZW]=0"));
    // The same object is passed again with the three lines of the first call still in it, so the
    // call has to empty the lines and not just add none.
    JxcTradeProposal::JzpzPassData(QStringLiteral("J12"), voucher);
    EXPECT_TRUE(voucher.lines.empty());
}

// Voucher number 0 counts as no voucher, even though the document has a word and the sheet is
// unchanged. The proposal is then built from the sheet: revenue 100.00, VAT 17.00 and receivable
// 117.00, three lines.
TEST_F(TradeProposalTest, AWordWithoutAVoucherNumberIsProposedAfreshNotCopiedEmpty)
{
    auto m = sheet(kInvoice, QStringLiteral("C1"));
    goodsLine(m, 1, QStringLiteral("G1"), 10000, 1700);
    Document stored = document(QStringLiteral("J12"), kInvoice);
    stored.isNew = false;
    stored.voucherWord = QStringLiteral("记");
    stored.voucherNumber = QStringLiteral("0");
    m.CanAdd_Pz = false;
    ASSERT_TRUE(JxcTradeProposal::PrepareForEntry(stored, m));
    EXPECT_EQ(proposal(QStringLiteral("J12")).size(), 3);
}

// The voucher button on a form standing in for a sales document's: voucher entry of the word's type
// on the kept proposal, view only while browsing, and the refusals without the ledger.
using VoucherButtonTest = inventorytest::OrderFormTest;

TEST_F(VoucherButtonTest, TheButtonShowsTheKeptProposalInEntryOrRefusesWithoutTheLedger)
{
    addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"));
    addAccount(QStringLiteral("6001"), QStringLiteral("主营业务收入"));
    // The form is opened as J11 while the document handed over says J12. The proposal and the
    // entry window go by the document, so any form with a sheet can stand in here.
    auto form = openNew(QStringLiteral("J11"));
    typeOrder(*form, QStringLiteral("C1"));
    KvJxc::BuildVoucherDraft({QStringLiteral("J12"), 2024, 3, 5, QStringLiteral("开票员"),
                              {{QStringLiteral("销售"), QStringLiteral("1001"), QStringLiteral("库存现金"), {}, vb::Cents::fromCents(11700), {}},
                               {{}, QStringLiteral("6001"), QStringLiteral("主营业务收入"), {}, {}, vb::Cents::fromCents(11700)}}});
    // A reference to the form's own model, not a copy: ShowVoucher has to see the flag set here,
    // and the test reads it back afterwards.
    jxcsheet::JxcSheetModel& m = form->Picture1()->model();
    m.CanAdd_Pz = false;
    Document doc;
    doc.djlx = QStringLiteral("J12");
    doc.invoiceKind = QStringLiteral("普通发票");
    for (const bool browsing : {false, true}) {
        doc.readOnly = browsing;
        // Reset on each round, so that the value checked inside the dialog was set by this call
        // and not left over from the last one.
        mdlGlobal::gblnOpenVoucher = false;
        bool shown = false;
        // The handler runs while ShowVoucher waits on the modal window, the one moment when the
        // entry window can be examined. The shown flag proves that it ran at all, since its checks
        // would otherwise be skipped without a failure.
        env.dialogs().expectModal(QStringLiteral("^VCH_lr_zz$"), [&](QDialog& d) {
            shown = true;
            // A cast to a reference throws when the dialog is of another class, so a wrong window
            // cannot pass unnoticed.
            auto& entry = dynamic_cast<VoucherEntryWindow&>(d);
            EXPECT_EQ(entry.Jxc_调用, QStringLiteral("J12"));
            EXPECT_EQ(entry.CredenceWord, QStringLiteral("记"));
            EXPECT_EQ(entry.ControlInput, browsing);
            EXPECT_TRUE(mdlGlobal::gblnOpenVoucher);
            // Closing the window without accepting still makes ShowVoucher return true: its result
            // says that entry was opened, not that a voucher was saved.
            return int(QDialog::Rejected);
        });
        EXPECT_TRUE(JxcTradeProposal::ShowVoucher(*form, doc));
        EXPECT_TRUE(shown);
        EXPECT_FALSE(m.CanAdd_Pz);
    }
    // Kept, not rebuilt: the sales settings a rebuild needs are not there.
    EXPECT_EQ(column(QStringLiteral("SELECT Count(*) FROM [lsxpzk] WHERE [Fmodule]='J12'")), QStringList{QStringLiteral("2")});

    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [SFJHZW]=0"));
    doc.voucherWord = QStringLiteral("记");
    // A word together with a changed sheet leads to kNotJoinedChanged. With the flag left false
    // there would be no refusal, as the table in the refusal test shows.
    m.CanAdd_Pz = true;
    env.dialogs().expectMsgBox(JxcTradeProposal::kNotJoinedChanged, dialogs::vbOK);
    EXPECT_FALSE(JxcTradeProposal::ShowVoucher(*form, doc));
}

} // namespace
