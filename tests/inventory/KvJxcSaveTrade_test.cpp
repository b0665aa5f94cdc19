// The saves of purchase and sales documents, orders, returns, the cash sale and payments on a real
// book: what is stored, what a refusal leaves untouched, the vouchers booked, and the goods notes of
// the simplified flow.
#include "inventory/store/Kv_JxcSaveTrade.h"

#include "InventoryBook.h"
#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "inventory/store/KvJxc.h"
#include "support/BookFixture.h"
#include "vouchers/store/VoucherTables.h"
#include "support/VoucherBook.h" // stored texts printed as text

namespace {

using inventorytest::InventoryBookTest;
using Kv_Jxc::PaymentDocument;
using Kv_Jxc::TradeDocument;
using Kv_Jxc::VoucherLine;

// The fixture fills a small book with one known code of each kind: supplier S1, customer C1, staff
// E1, warehouse 01 and goods G1, G2 and B1. Its builders return documents that save as they stand,
// so a test changes one thing and looks at the outcome. The readers return stored columns as text,
// which makes the number of decimals part of what is compared.
class TradeSaveTest : public InventoryBookTest {
protected:
    // The base class and the module are set up first because the statements after them write into
    // the book's tables. A code a test expects to be refused, such as S9, X9 or E9, must not be
    // added here.
    void SetUp() override
    {
        InventoryBookTest::SetUp();
        setUpModule();
        // The expected texts of the goods-in note, such as a unit cost of 33.50, are written for a
        // book with both of these settings at 2.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [slxsws]=2, [djxsws]=2"));
        addAccount(QStringLiteral("1405"), QStringLiteral("库存商品"));
        addAccount(QStringLiteral("2202"), QStringLiteral("应付账款"));
        testsupport::InsertRow(QStringLiteral("gys"), {{QStringLiteral("dm"), QStringLiteral("S1")}, {QStringLiteral("mc"), QStringLiteral("甲厂")}});
        addCustomer(QStringLiteral("C1"), QStringLiteral("乙店"));
        testsupport::InsertRow(QStringLiteral("zhiyuan"), {{QStringLiteral("职员代码"), QStringLiteral("E1")},
                                                           {QStringLiteral("职员姓名"), QStringLiteral("王五")}});
        addWarehouse(QStringLiteral("01"));
        addItem(QStringLiteral("G1"), QStringLiteral("F01"));
        addItem(QStringLiteral("G2"), QStringLiteral("F01"));
        // B1 goes under F05 while G1 and G2 go under F01. The cash sale tests rest on this
        // difference: a line of B1 is refused without a batch, while a batch typed for G1 is
        // stored as null.
        addItem(QStringLiteral("B1"), QStringLiteral("F05"));
    }

    // The account's name travels with its code because the save compares both with the book; a
    // line whose name no longer matches is refused. Debit and credit are whole cents, so 10000
    // stands for 100.00.
    static VoucherLine voucherLine(const QString& code, const QString& name, qint64 debit, qint64 credit)
    {
        VoucherLine l;
        l.code = code;
        l.name = name;
        l.debit = vb::Cents::fromCents(debit);
        l.credit = vb::Cents::fromCents(credit);
        l.summary = QStringLiteral("进货");
        return l;
    }
    // The order of the two lines matters to the tests: lines[0] is the debit of 1405 and lines[1]
    // the credit of 2202, and the cases that rename an account or upset the balance reach for
    // lines[1]. Both sides carry the same cents, so the pair balances for any amount.
    static std::vector<VoucherLine> voucherOf(qint64 cents)
    {
        return {voucherLine(QStringLiteral("1405"), QStringLiteral("库存商品"), cents, 0),
                voucherLine(QStringLiteral("2202"), QStringLiteral("应付账款"), 0, cents)};
    }
    // Replaces the lines and the proposed date but leaves the word, the number and keepNumber
    // alone. It can therefore be called on a document that was already saved without losing the
    // voucher number handed back.
    static void fillVoucher(JxcSave::VoucherInput& v, qint64 cents)
    {
        v.header.preparer = QStringLiteral("张三");
        v.header.attachments = QStringLiteral("1");
        v.header.year = 2024;
        v.header.month = 3;
        v.header.day = 5;
        v.lines = voucherOf(cents);
    }
    // Trade documents keep their number in field 2, payments in field 12, hence the parameter.
    // Field 6 is the summary that the save also remembers under the document type, and field 9 is
    // the staff code, which must be known to the book.
    static void fillHeader(JxcSave::DocumentInput& doc, const QString& type, const QString& number, int numberField = 2)
    {
        doc.type = type;
        doc.date = QStringLiteral("2024-3-5");
        doc.preparer = QStringLiteral("张三");
        doc.setField(numberField, number);
        doc.setField(6, QStringLiteral("进货"));
        doc.setField(9, QStringLiteral("E1"));
        doc.setField(11, QStringLiteral("5"));
    }
    // An invoice-layout line: quantity, price, amount, VAT and expenses in cents, total, goods code.
    static void invoiceRow(TradeDocument& doc, int row, const QString& goods, const QString& qty, qint64 amount,
                           qint64 vat = 0, qint64 expense = 0, int shift = 0)
    {
        // Column 0 is the goods' name as shown to the user; the message about an unknown code
        // quotes it. The code itself, which the save checks and stores, stands in the last column.
        doc.grid.set(row, 0, QStringLiteral("货物") + goods);
        // A return's grid has one more column before the quantity, the quantity of the source
        // document, so callers building a return pass a shift of 1 and fill column 3 themselves.
        doc.grid.set(row, 3 + shift, qty);
        // The rate and both prices are the same whatever the amount, so price times quantity need
        // not give the amount. They are stored as they stand in the cells, which is why a line of
        // quantity 1 and price 50 can be expected with an amount of 25.50.
        doc.grid.set(row, 4 + shift, QStringLiteral("13"));
        doc.grid.set(row, 5 + shift, QStringLiteral("50"));
        doc.grid.set(row, 6 + shift, QStringLiteral("56.5"));
        doc.grid.set(row, 7 + shift, QString::number(amount));
        doc.grid.set(row, 8 + shift, QString::number(vat));
        doc.grid.set(row, 9 + shift, QString::number(expense));
        // The total cell is kept consistent with its parts: 2550 + 331 + 120 gives 3001 cents,
        // stored as 30.01.
        doc.grid.set(row, 10 + shift, QString::number(amount + vat + expense));
        doc.grid.set(row, 11 + shift, goods);
    }
    // The voucher of 10000 cents matches the single line of 10000. While the module is joined to
    // the ledger, a test that changes the document's total must call fillVoucher again with the
    // new one, or the save ends in kVoucherTotal instead of the result it is after.
    static TradeDocument document(const QString& type, const QString& number, const QString& party)
    {
        TradeDocument doc;
        fillHeader(doc, type, number);
        doc.setField(3, party);
        doc.setField(8, QStringLiteral("FP001"));
        doc.invoiceKind = QStringLiteral("普通发票");
        fillVoucher(doc.voucher, 10000);
        invoiceRow(doc, 1, QStringLiteral("G1"), QStringLiteral("2"), 10000);
        return doc;
    }
    static TradeDocument purchase(const QString& number = QStringLiteral("CG001"))
    {
        return document(QStringLiteral("J02"), number, QStringLiteral("S1"));
    }
    // The form's state after a save: the document is stored and its voucher is rewritten in place.
    static void savedAgain(TradeDocument& doc)
    {
        doc.isNew = false;
        doc.voucher.keepNumber = true;
        // This puts the voucher back to 100.00 and to 5 March. A document with another total needs
        // a further fillVoucher after this call, and a test of the proposed date must change the
        // date after it.
        fillVoucher(doc.voucher, 10000);
    }
    // The column name is placed between brackets as it comes, so a caller can pass text that
    // closes the bracket and joins a second column. Type and number together pick the row, because
    // documents of different types may share a number.
    static QString header(const QString& column, const QString& type, const QString& number)
    {
        return text(QStringLiteral("SELECT [%1] FROM [jxcgczb] WHERE [djlx]='%2' AND [dh]='%3'").arg(column, type, number));
    }
    // Here the columns are a whole select expression, usually several joined by slashes, so one
    // string stands for one stored line. Ordering by sxh makes the comparison check the line
    // sequence too.
    static QStringList lines(const QString& columns, const QString& type, const QString& number)
    {
        return column(QStringLiteral("SELECT %1 FROM [jxcgcfb] WHERE [djlx]='%2' AND [dh]='%3' ORDER BY [sxh]")
                          .arg(columns, type, number));
    }
    // A row of kvjxc holds the last number given out under its key: a document type, the business
    // flow, or smallid. A save that is refused must leave these values as they were.
    static QString counter(const QString& key) { return text(QStringLiteral("SELECT [f2] FROM [kvjxc] WHERE [f1]='%1'").arg(key)); }
    static QString count(const QString& table, const QString& filter = QStringLiteral("1=1"))
    {
        return text(QStringLiteral("SELECT Count(*) FROM [%1] WHERE %2").arg(table, filter));
    }
    // True is stored as -1 in this column, not 1. Joined is the state most tests run in;
    // separated, a save books no voucher and does not compare the voucher's amount with the
    // document's.
    static void setJoined(bool joined) { mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [SFJHZW]=%1").arg(joined ? -1 : 0)); }
    static void closeMarch() { mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [sfjz3]=-1")); }
};

// Header and lines use different units. The header keeps totals in cents written with two
// decimals, so 10000 + 2550 becomes 12550.00, while the lines keep yuan, so the same 2550 becomes
// 25.50. A reader of these tables has to know which of the two it is looking at.
TEST_F(TradeSaveTest, ANewPurchaseIsStoredWithItsKeysVoucherAndTotalsInCents)
{
    TradeDocument doc = purchase();
    invoiceRow(doc, 2, QStringLiteral("G2"), QStringLiteral("1"), 2550, 331, 120);
    // The voucher covers amounts, VAT and expenses of both lines: 10000 + 2550 + 331 + 120 =
    // 13001.
    fillVoucher(doc.voucher, 13001);

    ASSERT_EQ(Kv_Jxc::SaveInvoice(doc), JxcSave::kSaved);
    // The save writes the keys it gave out back into the document. The caller needs them for the
    // next save, which has to find the same row and the same voucher.
    EXPECT_EQ(doc.id, QStringLiteral("1"));
    EXPECT_EQ(doc.flow, QStringLiteral("1"));
    EXPECT_EQ(doc.voucher.number, QStringLiteral("1"));
    EXPECT_EQ(doc.voucher.word, QStringLiteral("记"));
    EXPECT_EQ(column(QStringLiteral("SELECT [id] & '/' & [gys] & '/' & [fplx] & '/' & [fph] & '/' & [pzlx] & [pzh] & '/' & [jkhj] & '/' & "
                                    "[zzshj] & '/' & [zhj] & '/' & [LSZD3] & '/' & [zdr] FROM [jxcgczb] WHERE [djlx]='J02'")),
              QStringList{QStringLiteral("1/S1/2/FP001/记1/12550.00/331.00/13001.00/1/张三")});
    EXPECT_EQ(lines(QStringLiteral("[sxh] & '/' & [hwdm] & '/' & [sl] & '/' & [slv] & '/' & [dj] & '/' & [hsdj] & '/' & [je] & '/' & "
                                   "[zzse] & '/' & [cgfy] & '/' & [xj]"),
                    QStringLiteral("J02"), QStringLiteral("CG001")),
              (QStringList{QStringLiteral("1/G1/2/13/50/56.5/100.00/0.00/0.00/100.00"),
                           QStringLiteral("2/G2/1/13/50/56.5/25.50/3.31/1.20/30.01")}));
    EXPECT_EQ(counter(QStringLiteral("J02")), QStringLiteral("1"));
    EXPECT_EQ(counter(QStringLiteral("进销存业务流")), QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("kvjxc"), QStringLiteral("[f1]='摘要' AND [f2]='J02' AND [f3]='进货'")), QStringLiteral("1"));
    // Both voucher lines carry the module's mark in Fmodule. That mark is what tells a voucher of
    // this module from one entered by hand when the document is saved again.
    EXPECT_EQ(count(QStringLiteral("xpzk"), QStringLiteral("[Fmodule]='进销存' AND [Fnum]='1' AND [IsDealings]=0")), QStringLiteral("2"));
}

// Grid rows and stored sequence numbers are two different things. Rows 1, 2 and 5 are filled and
// are stored as 1, 2 and 3, yet the refusal further down reports grid row 5, the row the user
// sees.
TEST_F(TradeSaveTest, LinesAreNumberedOverTheStoredRowsAndAnUnknownGoodsCodeNamesItsRow)
{
    TradeDocument doc = purchase();
    invoiceRow(doc, 2, QStringLiteral("G2"), QStringLiteral("0"), 0);
    invoiceRow(doc, 5, QStringLiteral("G1"), QStringLiteral("3"), 300);
    // The line of quantity 0 has no amount either, so the voucher is 10000 + 0 + 300.
    fillVoucher(doc.voucher, 10300);
    ASSERT_EQ(Kv_Jxc::SaveInvoice(doc), JxcSave::kSaved);
    // A line of quantity 0 is stored.
    EXPECT_EQ(lines(QStringLiteral("[sxh] & ':' & [sl]"), QStringLiteral("J02"), QStringLiteral("CG001")),
              (QStringList{QStringLiteral("1:2"), QStringLiteral("2:0"), QStringLiteral("3:3")}));

    TradeDocument unknown = purchase(QStringLiteral("CG002"));
    invoiceRow(unknown, 2, QStringLiteral("G2"), QStringLiteral("1"), 100);
    invoiceRow(unknown, 5, QStringLiteral("X9"), QStringLiteral("1"), 100);
    // A result that is a plain small number is the grid row whose goods code is unknown. The other
    // row refusals add the row to a base such as kBatchMissing or kOverSettled.
    EXPECT_EQ(Kv_Jxc::SaveInvoice(unknown), 5);
    EXPECT_EQ(JxcSave::ResultMessage(5, JxcSave::Form::Trade, unknown.grid, {}),
              QStringLiteral("第5条记录的货物代码'货物X9'已被其他用户修改，请重新输入！"));
    EXPECT_EQ(count(QStringLiteral("jxcgczb"), QStringLiteral("[dh]='CG002'")), QStringLiteral("0"));
    // The two lines counted here belong to CG001, saved before.
    EXPECT_EQ(count(QStringLiteral("xpzk")), QStringLiteral("2")) << "the refused document's voucher is rolled back";
    EXPECT_TRUE(unknown.id.isEmpty()) << "a refused save hands nothing back";
}

// The goods of a document's lines are asked in one statement: each code answers as CodeExists answers
// it, a code in other letter case included, and another document's lines do not count.
TEST_F(TradeSaveTest, TheGoodsOfAllLinesAreFoundAsEachAloneWouldBe)
{
    // The list mixes a known code, one in the wrong letter case, an unknown one and a repeated
    // one. The repeat checks that the result is a set of codes rather than one entry for each
    // line.
    const QStringList codes{QStringLiteral("G1"), QStringLiteral("g2"), QStringLiteral("X9"), QStringLiteral("G1")};
    for (const QString& code : codes)
        testsupport::InsertRow(QStringLiteral("jxcgcfb"), {{QStringLiteral("djlx"), QStringLiteral("J02")}, {QStringLiteral("dh"), QStringLiteral("CG7")},
                                                           {QStringLiteral("hwdm"), code}});
    testsupport::InsertRow(QStringLiteral("jxcgcfb"), {{QStringLiteral("djlx"), QStringLiteral("J12")}, {QStringLiteral("dh"), QStringLiteral("CG7")},
                                                       {QStringLiteral("hwdm"), QStringLiteral("Y8")}});
    const QSet<QString> unknown = Kv_Jxc::UnknownGoodsOfLines(QStringLiteral("J02"), QStringLiteral("CG7"));
    // CodeExists is the measure: the single statement must agree with it for each code, so that
    // both compare letters in the same way. Were the statement stricter about case, a line with g2
    // would be refused although the code passes elsewhere.
    for (const QString& code : codes)
        EXPECT_EQ(unknown.contains(code), !Kv_Jxc::CodeExists(QStringLiteral("货物"), code)) << code.toStdString();
    EXPECT_EQ(unknown, QSet<QString>{QStringLiteral("X9")});
    EXPECT_TRUE(Kv_Jxc::UnknownGoodsOfLines(QStringLiteral("J02"), QStringLiteral("CG8")).isEmpty());
}

// Followers point at a purchase in two places: goods notes and returns by ydh in their header,
// payments by yddh in their lines. A new number has to reach both, or the followers would point at
// a number that no longer exists.
TEST_F(TradeSaveTest, ARenumberedPurchaseRepointsItsNotesReturnsAndPayments)
{
    TradeDocument doc = purchase();
    ASSERT_EQ(Kv_Jxc::SaveInvoice(doc), JxcSave::kSaved);
    testsupport::InsertRow(QStringLiteral("jxcgczb"), {{QStringLiteral("djlx"), QStringLiteral("J03")}, {QStringLiteral("dh"), QStringLiteral("CR1")},
                                                       {QStringLiteral("fsrq"), QStringLiteral("2024-3-6")}, {QStringLiteral("ydh"), QStringLiteral("CG001")}});
    testsupport::InsertRow(QStringLiteral("jxcgczb"), {{QStringLiteral("djlx"), QStringLiteral("J04")}, {QStringLiteral("dh"), QStringLiteral("CT1")},
                                                       {QStringLiteral("fsrq"), QStringLiteral("2024-3-6")}, {QStringLiteral("ydh"), QStringLiteral("CG001")}});
    testsupport::InsertRow(QStringLiteral("jxcgcfb"), {{QStringLiteral("djlx"), QStringLiteral("J06")}, {QStringLiteral("dh"), QStringLiteral("CK1")},
                                                       {QStringLiteral("yddh"), QStringLiteral("CG001")}});

    // The document keeps the id, flow and voucher number from its first save; just the number
    // changes. The expected row CG009/1/1/1 shows that the save found the old row by its keys and
    // not by the number typed now.
    savedAgain(doc);
    doc.setField(2, QStringLiteral("CG009"));
    ASSERT_EQ(Kv_Jxc::SaveInvoice(doc), JxcSave::kSaved);
    EXPECT_EQ(column(QStringLiteral("SELECT [djlx] & ':' & [ydh] FROM [jxcgczb] WHERE [djlx] IN ('J03','J04') ORDER BY [djlx]")),
              (QStringList{QStringLiteral("J03:CG009"), QStringLiteral("J04:CG009")}));
    EXPECT_EQ(text(QStringLiteral("SELECT [yddh] FROM [jxcgcfb] WHERE [djlx]='J06'")), QStringLiteral("CG009"));
    EXPECT_EQ(column(QStringLiteral("SELECT [dh] & '/' & [id] & '/' & [LSZD3] & '/' & [pzh] FROM [jxcgczb] WHERE [djlx]='J02'")),
              QStringList{QStringLiteral("CG009/1/1/1")});
    EXPECT_EQ(count(QStringLiteral("xpzk")), QStringLiteral("2")) << "the voucher is rewritten under its number";
    EXPECT_EQ(header(QStringLiteral("jkhj"), QStringLiteral("J02"), QStringLiteral("CG009")), QStringLiteral("10000.00"));
    // A second save of the same document takes no new id, so the counter stays at 1.
    EXPECT_EQ(counter(QStringLiteral("J02")), QStringLiteral("1"));
}

// Someone else removed the header between two saves. The save must refuse and also leave the goods
// note pointing at CG001, although the new number CG009 would otherwise be carried over to it.
// Payments behave differently: there a missing header is written again.
TEST_F(TradeSaveTest, ADocumentDeletedMeanwhileIsRefusedAndItsFollowersStayAsTheyWere)
{
    TradeDocument doc = purchase();
    ASSERT_EQ(Kv_Jxc::SaveInvoice(doc), JxcSave::kSaved);
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgczb] WHERE [djlx]='J02'"));
    testsupport::InsertRow(QStringLiteral("jxcgczb"), {{QStringLiteral("djlx"), QStringLiteral("J03")}, {QStringLiteral("dh"), QStringLiteral("CR1")},
                                                       {QStringLiteral("fsrq"), QStringLiteral("2024-3-6")}, {QStringLiteral("ydh"), QStringLiteral("CG001")}});

    savedAgain(doc);
    doc.setField(2, QStringLiteral("CG009"));
    EXPECT_EQ(Kv_Jxc::SaveInvoice(doc), JxcSave::kDocumentGone);
    EXPECT_EQ(text(QStringLiteral("SELECT [ydh] FROM [jxcgczb] WHERE [djlx]='J03'")), QStringLiteral("CG001"));
    EXPECT_EQ(count(QStringLiteral("jxcgczb"), QStringLiteral("[djlx]='J02'")), QStringLiteral("0"));
}

// The second document has the same type and number as the first. The refusal must give back
// whatever it may have taken by then, so the test looks at the id and flow counters, the numbering
// row J02name, the voucher lines and the last voucher number of the word.
TEST_F(TradeSaveTest, ATakenNumberLeavesCountersNumberingRowAndVouchersUnchanged)
{
    KvJxc::GetDefaultDocumentNo(QStringLiteral("J02")); // makes the numbering row
    TradeDocument first = purchase();
    ASSERT_EQ(Kv_Jxc::SaveInvoice(first), JxcSave::kSaved);
    const QString numbering = column(QStringLiteral("SELECT [jkhj] & '/' & [zhj] FROM [jxcgczb] WHERE [djlx]='J02name'")).join(u';');

    TradeDocument second = purchase();
    EXPECT_EQ(Kv_Jxc::SaveInvoice(second), JxcSave::kNumberTaken);
    EXPECT_EQ(counter(QStringLiteral("J02")), QStringLiteral("1"));
    EXPECT_EQ(counter(QStringLiteral("进销存业务流")), QStringLiteral("1"));
    EXPECT_EQ(column(QStringLiteral("SELECT [jkhj] & '/' & [zhj] FROM [jxcgczb] WHERE [djlx]='J02name'")).join(u';'), numbering);
    EXPECT_EQ(count(QStringLiteral("xpzk")), QStringLiteral("2"));
    EXPECT_EQ(text(QStringLiteral("SELECT [pzh3] FROM [m4box] WHERE [lb]='记'")), QStringLiteral("1"));
}

// The purchase also has an unknown supplier and no staff code, and the payment has no party at
// all. Getting kMonthClosed for both shows that the month is checked before the master codes.
TEST_F(TradeSaveTest, AClosedMonthRefusesEveryDocumentButAnOrder)
{
    closeMarch();
    TradeDocument doc = purchase();
    doc.setField(3, QStringLiteral("nobody"));
    doc.setField(9, QString());
    EXPECT_EQ(Kv_Jxc::SaveInvoice(doc), JxcSave::kMonthClosed);

    PaymentDocument payment;
    fillHeader(payment, QStringLiteral("J06"), QStringLiteral("CK1"), 12);
    EXPECT_EQ(Kv_Jxc::SavePayment(payment), JxcSave::kMonthClosed);
    EXPECT_EQ(count(QStringLiteral("jxcgczb"), QStringLiteral("[djlx] IN ('J02','J06')")), QStringLiteral("0"));

    // An order books no voucher, so a closed month does not stop it. Its voucher input is filled
    // in all the same, and the empty pzh and the untouched xpzk show that the input is ignored.
    TradeDocument order = document(QStringLiteral("J01"), QStringLiteral("CD001"), QStringLiteral("S1"));
    EXPECT_EQ(Kv_Jxc::SaveOrder(order), JxcSave::kSaved);
    EXPECT_EQ(header(QStringLiteral("pzh"), QStringLiteral("J01"), QStringLiteral("CD001")), QString());
    EXPECT_EQ(count(QStringLiteral("xpzk")), QStringLiteral("0"));
}

// Each case repairs the first fault of the one before, so the results show the order of the
// checks: supplier, warehouse, staff. The case that saves stands last because all of them use the
// number CG001, which is taken from then on.
TEST_F(TradeSaveTest, MasterCodesAreCheckedInOrder)
{
    struct Case {
        const char* why;
        const char* supplier;
        const char* warehouse;
        const char* staff;
        int result;
    };
    const Case cases[] = {
        {"unknown supplier first", "S9", "99", "E9", JxcSave::kUnknownSupplier},
        {"then the warehouse", "S1", "99", "E9", JxcSave::kUnknownWarehouse},
        {"then the staff", "S1", "01", "E9", JxcSave::kUnknownStaff},
        {"an empty staff code fails", "S1", "01", "", JxcSave::kUnknownStaff},
        {"all known", "S1", "01", "E1", JxcSave::kSaved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TradeDocument doc = purchase();
        // Field 17, the warehouse, counts in the simplified flow, so the document has to be in
        // that flow for a wrong warehouse to be noticed.
        doc.simplifiedFlow = true;
        doc.setField(3, QString::fromUtf8(c.supplier));
        doc.setField(17, QString::fromUtf8(c.warehouse));
        doc.setField(9, QString::fromUtf8(c.staff));
        EXPECT_EQ(Kv_Jxc::SaveInvoice(doc), c.result);
    }
}

// A receipt has no tax columns, so its later cells stand further left than on an invoice and the
// same cell index means something else. The kind stored is 1, against 2 for the ordinary invoice,
// and the rate and VAT of the line are stored as 0.
TEST_F(TradeSaveTest, AReceiptStoresNoVatColumnsAndKindOne)
{
    TradeDocument doc = purchase();
    // The invoice row from purchase() must go first; its cells to the right of the receipt's last
    // column would otherwise stay in the grid.
    doc.grid = {};
    doc.invoiceKind = QStringLiteral("收据");
    // Receipt layout: quantity 3, price 4, amount 5, expenses 6, total 7, code 8.
    const QStringList row{QStringLiteral("货物G1"), {}, {}, QStringLiteral("4"), QStringLiteral("25"), QStringLiteral("10000"),
                          QStringLiteral("50"), QStringLiteral("10050"), QStringLiteral("G1")};
    for (int c = 0; c < row.size(); ++c)
        doc.grid.set(1, c, row[c]);
    // The voucher is the amount plus expenses, 10000 + 50 = 10050 cents.
    fillVoucher(doc.voucher, 10050);
    ASSERT_EQ(Kv_Jxc::SaveInvoice(doc), JxcSave::kSaved);
    EXPECT_EQ(column(QStringLiteral("SELECT [fplx] & '/' & [jkhj] & '/' & [zzshj] & '/' & [zhj] FROM [jxcgczb] WHERE [djlx]='J02'")),
              QStringList{QStringLiteral("1/10000.00/0/10050.00")});
    EXPECT_EQ(lines(QStringLiteral("[sl] & '/' & [dj] & '/' & [je] & '/' & [cgfy] & '/' & [xj] & '/' & [slv] & '/' & [zzse]"),
                    QStringLiteral("J02"), QStringLiteral("CG001")),
              QStringList{QStringLiteral("4/25/100.00/0.50/100.50/0/0")});
}

// Two lines of 100.5 cents tell the two ways of adding apart. A document rounds each line first,
// 101 + 101 = 202, while an order adds the cells, 201.0. The half goes up here; rounding it to the
// even cent would give 100 + 100 = 200.
TEST_F(TradeSaveTest, DocumentTotalsRoundEachLineToACentWhileOrdersAddTheCellsAsTheyStand)
{
    TradeDocument doc = purchase();
    invoiceRow(doc, 1, QStringLiteral("G1"), QStringLiteral("1"), 0);
    doc.grid.set(1, 7, QStringLiteral("100.5"));
    doc.grid.set(1, 10, QStringLiteral("100.5"));
    invoiceRow(doc, 2, QStringLiteral("G2"), QStringLiteral("1"), 0);
    doc.grid.set(2, 7, QStringLiteral("100.5"));
    doc.grid.set(2, 10, QStringLiteral("100.5"));
    // The voucher has to match the total made of rounded lines, so it is 202 and not 201.
    fillVoucher(doc.voucher, 202);
    ASSERT_EQ(Kv_Jxc::SaveInvoice(doc), JxcSave::kSaved);
    EXPECT_EQ(header(QStringLiteral("jkhj"), QStringLiteral("J02"), QStringLiteral("CG001")), QStringLiteral("202.00"));

    // The order is a copy with the same number CG001. It is accepted because numbers are taken per
    // document type.
    TradeDocument order = doc;
    order.type = QStringLiteral("J01");
    ASSERT_EQ(Kv_Jxc::SaveOrder(order), JxcSave::kSaved);
    EXPECT_EQ(header(QStringLiteral("jkhj"), QStringLiteral("J01"), QStringLiteral("CG001")), QStringLiteral("201.00"));
    EXPECT_EQ(header(QStringLiteral("ydh"), QStringLiteral("J01"), QStringLiteral("CG001")), QString());
}

// Amounts past what a double holds exactly reach the lines and the totals digit for digit, on a
// document (rounded per line) and on an order (added as they stand).
TEST_F(TradeSaveTest, AmountsAndTotalsAreStoredDigitForDigit)
{
    // Separated from the ledger, the default voucher of 100.00 need not agree with the huge total,
    // so the test is about the stored digits alone.
    setJoined(false);
    TradeDocument doc = purchase();
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold; one pass through
    // a double would turn it into ...992. With the VAT added the total is 132463988267086671,
    // whose last digits would be lost in the same way.
    invoiceRow(doc, 1, QStringLiteral("G1"), QStringLiteral("1"), 9007199254740993, 123456789012345678);
    ASSERT_EQ(Kv_Jxc::SaveInvoice(doc), JxcSave::kSaved);
    TradeDocument order = doc;
    order.type = QStringLiteral("J01");
    ASSERT_EQ(Kv_Jxc::SaveOrder(order), JxcSave::kSaved);
    for (const char* type : {"J02", "J01"}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(lines(QStringLiteral("[je] & '/' & [zzse] & '/' & [xj]"), QString::fromLatin1(type), QStringLiteral("CG001")),
                  QStringList{QStringLiteral("90071992547409.93/1234567890123456.78/1324639882670866.71")});
        EXPECT_EQ(text(QStringLiteral("SELECT [jkhj] & '/' & [zzshj] & '/' & [zhj] FROM [jxcgczb] WHERE [djlx]='%1'").arg(QString::fromLatin1(type))),
                  QStringLiteral("9007199254740993.00/123456789012345678.00/132463988267086671.00"));
    }
}

// J12 and J13 both carry XD1 in ydh, but in a J13 that column holds the number of a sale, not of
// an order. An equal number there is a coincidence, so the update has to be limited to J12.
TEST_F(TradeSaveTest, RenumberingAnOrderRepointsTheDocumentsDrawnFromItOnly)
{
    TradeDocument order = document(QStringLiteral("J11"), QStringLiteral("XD1"), QStringLiteral("C1"));
    ASSERT_EQ(Kv_Jxc::SaveOrder(order), JxcSave::kSaved);
    for (const char* type : {"J12", "J13"})
        testsupport::InsertRow(QStringLiteral("jxcgczb"), {{QStringLiteral("djlx"), QString::fromLatin1(type)}, {QStringLiteral("dh"), QStringLiteral("X")},
                                                           {QStringLiteral("fsrq"), QStringLiteral("2024-3-6")}, {QStringLiteral("ydh"), QStringLiteral("XD1")}});
    order.isNew = false;
    order.setField(2, QStringLiteral("XD2"));
    ASSERT_EQ(Kv_Jxc::SaveOrder(order), JxcSave::kSaved);
    EXPECT_EQ(column(QStringLiteral("SELECT [djlx] & ':' & [ydh] FROM [jxcgczb] WHERE [dh]='X' ORDER BY [djlx]")),
              (QStringList{QStringLiteral("J12:XD2"), QStringLiteral("J13:XD1")}));
}

// The document was booked while joined and is saved again after the separation. The save then
// removes its voucher, empties the word and number in the header, and the last number of 记 falls
// back to 0.
TEST_F(TradeSaveTest, SeparatedFromTheLedgerTheDocumentLosesItsVoucher)
{
    TradeDocument doc = purchase();
    ASSERT_EQ(Kv_Jxc::SaveInvoice(doc), JxcSave::kSaved);
    setJoined(false);
    savedAgain(doc);
    ASSERT_EQ(Kv_Jxc::SaveInvoice(doc), JxcSave::kSaved);
    // The argument closes the bracket that header() opens and opens a new one, which reads pzlx
    // and pzh in one query. The lone slash means that both are empty.
    EXPECT_EQ(header(QStringLiteral("pzlx") + QStringLiteral("] & '/' & [pzh"), QStringLiteral("J02"), QStringLiteral("CG001")),
              QStringLiteral("/"));
    EXPECT_EQ(count(QStringLiteral("xpzk")), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("SELECT [pzh3] FROM [m4box] WHERE [lb]='记'")), QStringLiteral("0"));
}

// keepNumber asks for voucher 1 again, but the number now belongs to lines without the module's
// mark. The save must not overwrite them, so it books under the next number, 2, and stores that in
// the header.
TEST_F(TradeSaveTest, TheResavedDocumentsVoucherIsItsOwnAndAHandEnteredOneOfItsNumberStays)
{
    TradeDocument doc = purchase();
    ASSERT_EQ(Kv_Jxc::SaveInvoice(doc), JxcSave::kSaved);
    // Another operator deletes the document's voucher and enters 记-1 by hand.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [xpzk]"));
    addVoucherLine(QStringLiteral("1405"), 1);
    addVoucherLine(QStringLiteral("2202"), 1, {{QStringLiteral("fdebit"), QString()}, {QStringLiteral("fcredit"), QStringLiteral("100.00")}});

    savedAgain(doc);
    ASSERT_EQ(Kv_Jxc::SaveInvoice(doc), JxcSave::kSaved);
    EXPECT_EQ(doc.voucher.number, QStringLiteral("2"));
    EXPECT_EQ(header(QStringLiteral("pzh"), QStringLiteral("J02"), QStringLiteral("CG001")), QStringLiteral("2"));
    // A voucher entered by hand may have a null or an empty Fmodule, so the filter accepts both.
    EXPECT_EQ(count(QStringLiteral("xpzk"), QStringLiteral("[Fnum]='1' AND ([Fmodule] IS NULL OR [Fmodule]='')")), QStringLiteral("2"));
}

// Each case makes the voucher writer refuse for another reason, and in each the header must be
// gone as well, because document and voucher are stored together or not at all.
TEST_F(TradeSaveTest, TheWritersRefusalsBecomeTheSavesCodesAndNothingIsStored)
{
    struct Case {
        const char* why;
        std::function<void(TradeDocument&)> change;
        int result;
        const char* message;
    };
    // kVoucherLine is followed by an index from 0, unlike the grid codes, which add a row from 1:
    // the renamed account is lines[1], the result kVoucherLine + 1, and the message names 2202.
    // The last case changes m4box for the rest of the test and therefore has to stay last.
    const Case cases[] = {
        {"a renamed account", [](TradeDocument& d) { d.voucher.lines[1].name = QStringLiteral("旧名"); }, JxcSave::kVoucherLine + 1,
         "生成凭证的科目‘2202’已被其他用户修改，请重新输入！"},
        {"more than 211 lines",
         [](TradeDocument& d) {
             d.voucher.lines.clear();
             // 212 lines are one more than the 211 allowed. Their amounts are zero, so the voucher
             // balances and its length is what is refused.
             for (int i = 0; i < 212; ++i)
                 d.voucher.lines.push_back(voucherLine(QStringLiteral("1405"), QStringLiteral("库存商品"), 0, 0));
         },
         JxcSave::kVoucherTooLong, "凭证分录超过211行，不能生成凭证！"},
        {"an unbalanced voucher", [](TradeDocument& d) { d.voucher.lines[1].credit = vb::Cents::fromCents(9000); },
         JxcSave::kVoucherUnbalanced, ""},
        {"no journal word",
         [](TradeDocument&) { mdlDAO::ExecuteSql(QStringLiteral("UPDATE [m4box] SET [pzlbsx]='转帐凭证'")); },
         JxcSave::kNoVoucherWord, "凭证字已被删除，不能生成记帐凭证！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TradeDocument doc = purchase();
        c.change(doc);
        EXPECT_EQ(Kv_Jxc::SaveInvoice(doc), c.result);
        EXPECT_EQ(JxcSave::ResultMessage(c.result, JxcSave::Form::Trade, doc.grid, doc.voucher.lines), QString::fromUtf8(c.message));
        // The save has no text of its own for this result. The reason is in LastError, which must
        // therefore still be set after the rollback.
        if (c.result == JxcSave::kVoucherUnbalanced) {
            EXPECT_EQ(JxcSave::LastError().number, VoucherTables::kUnbalancedVoucher) << "the shared error box shows why";
        }
        EXPECT_EQ(count(QStringLiteral("jxcgczb"), QStringLiteral("[djlx]='J02'")), QStringLiteral("0"));
        EXPECT_EQ(count(QStringLiteral("xpzk")), QStringLiteral("0"));
    }
}

// Vouchers are found by month and number, so a document of another year could hit a voucher of the
// same month in this one. The refusal covers purchases, orders, returns and payments; orders are
// not exempt here as they are for a closed month.
TEST_F(TradeSaveTest, DocumentsDatedOutsideTheBooksYearAreRefusedWithNothingWritten)
{
    addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"));
    // This year's March 记-5, booked for another document; CG9 came open from last March with its own 记-5.
    for (const char* account : {"1405", "2202"})
        addVoucherLine(QString::fromLatin1(account), 5, {{QStringLiteral("Fmodule"), QStringLiteral("进销存")}});
    testsupport::InsertRow(QStringLiteral("jxcgczb"), {{QStringLiteral("djlx"), QStringLiteral("J02")}, {QStringLiteral("dh"), QStringLiteral("CG9")},
                                                       {QStringLiteral("id"), 1}, {QStringLiteral("fsrq"), QStringLiteral("2023-3-1")},
                                                       {QStringLiteral("gys"), QStringLiteral("S1")}, {QStringLiteral("pzlx"), QStringLiteral("记")},
                                                       {QStringLiteral("pzh"), QStringLiteral("5")}});
    // A picture of the three tables in row order: documents, voucher lines and counters. Comparing
    // the whole of it after each refusal also catches a changed date, amount or counter that a row
    // count would miss.
    const auto book = [] {
        return column(QStringLiteral("SELECT [djlx] & [dh] & [fsrq] & [pzh] FROM [jxcgczb] ORDER BY rowid")) +
               column(QStringLiteral("SELECT [Fnum] & [Facctid] & [Fdebit] & [Fcredit] & [Fdate] FROM [xpzk] ORDER BY rowid")) +
               column(QStringLiteral("SELECT [f1] & [f2] FROM [kvjxc] ORDER BY rowid"));
    };
    const QStringList before = book();
    const auto lastYear = [](JxcSave::DocumentInput& doc) { doc.date = QStringLiteral("2023-3-5"); };
    const std::function<int()> saves[] = {
        [&] { TradeDocument d = purchase(); lastYear(d); return Kv_Jxc::SaveInvoice(d); },
        [&] { TradeDocument d = document(QStringLiteral("J01"), QStringLiteral("CD1"), QStringLiteral("S1")); lastYear(d); return Kv_Jxc::SaveOrder(d); },
        [&] { TradeDocument d = document(QStringLiteral("J04"), QStringLiteral("CT1"), QStringLiteral("S1")); d.date = QStringLiteral("2025-1-5"); return Kv_Jxc::SaveReturn(d); },
        [&] {
            PaymentDocument d;
            fillHeader(d, QStringLiteral("J06"), QStringLiteral("CK1"), 12);
            d.setField(1, QStringLiteral("S1"));
            lastYear(d);
            return Kv_Jxc::SavePayment(d);
        },
        // Last year's document re-dated into this year: its stored copy still belongs to last year.
        [&] {
            // This input is dated 2024-3-5 and looks valid by itself. The stored CG9 is dated
            // 2023-3-1, though, and its voucher number 5 is also used by a voucher of this year's
            // March that belongs to another document. Rewriting with keepNumber would replace that
            // one, so the save must look at the stored date as well.
            TradeDocument d = purchase(QStringLiteral("CG9"));
            d.isNew = false;
            d.id = QStringLiteral("1");
            d.voucher.word = QStringLiteral("记");
            d.voucher.number = QStringLiteral("5");
            d.voucher.keepNumber = true;
            return Kv_Jxc::SaveInvoice(d);
        },
    };
    for (size_t i = 0; i < std::size(saves); ++i) {
        EXPECT_EQ(saves[i](), JxcSave::kOutsideBookYear) << i;
        EXPECT_EQ(book(), before) << i;
    }
    EXPECT_EQ(JxcSave::ResultMessage(JxcSave::kOutsideBookYear, JxcSave::Form::Trade, {}, {}),
              QStringLiteral("单据日期不在本会计年度内，不能保存！"));
}

// The proposal's date counts if it lies in the document's month and year; otherwise the document's
// own date is used. For a document of 2024-3-5, a proposal of 2024-3-9 stays, while 2024-4-5 and
// an unset 0-0-0 both become 2024-3-5. Without this a voucher could land in another month than its
// document.
TEST_F(TradeSaveTest, TheVoucherIsDatedByTheDocumentWhateverItsProposalSays)
{
    const struct {
        int year, month, day;
        const char* booked; // ue|Fdate
    } cases[] = {
        {2024, 3, 9, "3|2024-3-9"},  // a day voucher entry moved within the document's month stays
        {2024, 3, 31, "3|2024-3-31"},
        {2024, 4, 5, "3|2024-3-5"},  // another month, another year: the document's date
        {2024, 2, 28, "3|2024-3-5"},
        {2023, 3, 9, "3|2024-3-5"},
        {0, 0, 0, "3|2024-3-5"},
    };
    // DISTINCT folds the two voucher lines into one row, so a single expected string also shows
    // that both lines have the same month and date.
    const QString booked = QStringLiteral("SELECT DISTINCT [ue] & '|' & Format([Fdate],'yyyy-m-d') FROM [xpzk]");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.booked);
        // The cases share the numbers CG001 and CK1, so the headers and vouchers of the case
        // before must go; otherwise the numbers would be taken and the voucher query would see
        // more than one date.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgczb] WHERE [djlx] IN ('J02','J06')"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [xpzk]"));
        TradeDocument doc = purchase();
        doc.voucher.header.year = c.year;
        doc.voucher.header.month = c.month;
        doc.voucher.header.day = c.day;
        ASSERT_EQ(Kv_Jxc::SaveInvoice(doc), JxcSave::kSaved);
        EXPECT_EQ(column(booked), QStringList{QString::fromLatin1(c.booked)});

        // Saved again with the proposal still in another month, the one voucher is rewritten in place.
        savedAgain(doc);
        // savedAgain has just put the proposal back to March, so the month is changed after it.
        // The result 3|1 shows that the voucher was found in the document's month and not booked a
        // second time in February.
        doc.voucher.header.month = 2;
        ASSERT_EQ(Kv_Jxc::SaveInvoice(doc), JxcSave::kSaved);
        EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT [ue] & '|' & [Fnum] FROM [xpzk]")), QStringList{QStringLiteral("3|1")});

        // With the purchase's voucher gone, the query sees the payment's alone.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [xpzk]"));
        PaymentDocument payment;
        fillHeader(payment, QStringLiteral("J06"), QStringLiteral("CK1"), 12);
        payment.setField(1, QStringLiteral("S1"));
        payment.kind = QStringLiteral("预付款");
        // The amount paid is typed in yuan, so 80 needs a voucher of 8000 cents. An advance
        // settles no documents, so nothing is added to it.
        payment.amountPaid = QStringLiteral("80");
        fillVoucher(payment.voucher, 8000);
        payment.voucher.header.year = c.year;
        payment.voucher.header.month = c.month;
        payment.voucher.header.day = c.day;
        ASSERT_EQ(Kv_Jxc::SavePayment(payment), JxcSave::kSaved);
        EXPECT_EQ(column(booked), QStringList{QString::fromLatin1(c.booked)});
    }
}

// The save runs inside a transaction of the caller. Its failure must undo its own writes and no
// more: supplier S2, inserted before the save in the outer transaction, is still there after the
// commit.
TEST_F(TradeSaveTest, ADatabaseErrorRollsBackOnlyTheSavesLevelAndIsReportedAsItsOwnCode)
{
    // Without the column xj the write of the document's lines fails, which gives a genuine
    // database error in the middle of the save.
    mdlDAO::DropField(QStringLiteral("jxcgcfb"), QStringLiteral("xj"));
    mdlDAO::Transaction outer;
    testsupport::InsertRow(QStringLiteral("gys"), {{QStringLiteral("dm"), QStringLiteral("S2")}, {QStringLiteral("mc"), QStringLiteral("丙厂")}});
    TradeDocument doc = purchase();
    EXPECT_EQ(Kv_Jxc::SaveInvoice(doc), JxcSave::kDatabaseError);
    EXPECT_NE(JxcSave::LastError().number, 0);
    EXPECT_TRUE(doc.id.isEmpty());
    outer.Commit();
    EXPECT_EQ(count(QStringLiteral("gys"), QStringLiteral("[dm]='S2'")), QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("xpzk")), QStringLiteral("0"));
    EXPECT_EQ(count(QStringLiteral("jxcgczb"), QStringLiteral("[djlx]='J02'")), QStringLiteral("0"));
    // The counter row may be absent or stand at 0; both mean that no number was used up.
    EXPECT_EQ(count(QStringLiteral("kvjxc"), QStringLiteral("[f1]='J02' AND [f2]<>'0'")), QStringLiteral("0"));
}

// The statements of a save need no savepoint each: one failing after the voucher and the counters were
// written refuses the whole save, and the next save on the same connection finds nothing of it.
TEST_F(TradeSaveTest, AStatementFailingMidwayLeavesNothingAndTheNextSaveGoesThrough)
{
    // The column's definition is read before it is dropped, so that the same field can be put back
    // for the second save.
    const jet::Field xj = mdlDAO::GetField(QStringLiteral("jxcgcfb"), QStringLiteral("xj"));
    mdlDAO::DropField(QStringLiteral("jxcgcfb"), QStringLiteral("xj"));
    TradeDocument doc = purchase();
    invoiceRow(doc, 2, QStringLiteral("G2"), QStringLiteral("1"), 2550, 331, 120);
    fillVoucher(doc.voucher, 13001);
    EXPECT_EQ(Kv_Jxc::SaveInvoice(doc), JxcSave::kDatabaseError);
    EXPECT_NE(JxcSave::LastError().number, 0);
    EXPECT_EQ(count(QStringLiteral("xpzk")), QStringLiteral("0"));
    EXPECT_EQ(count(QStringLiteral("jxcgczb"), QStringLiteral("[djlx]='J02'")), QStringLiteral("0"));
    EXPECT_EQ(count(QStringLiteral("kvjxc"), QStringLiteral("[f1] IN ('J02', '进销存业务流') AND [f2]<>'0'")), QStringLiteral("0"));
    EXPECT_EQ(count(QStringLiteral("kvjxc"), QStringLiteral("[f1]='摘要'")), QStringLiteral("0"));

    mdlDAO::AddField(QStringLiteral("jxcgcfb"), xj.name, xj.type, xj.size, xj.defaultValue, xj.allowZeroLength);
    TradeDocument again = purchase();
    ASSERT_EQ(Kv_Jxc::SaveInvoice(again), JxcSave::kSaved);
    // Id 1 and voucher number 1 show that the failed save used up no number. The single stored
    // line shows that nothing of its two lines was left either.
    EXPECT_EQ(again.id, QStringLiteral("1"));
    EXPECT_EQ(again.voucher.number, QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("xpzk"), QStringLiteral("[Fmodule]='进销存' AND [Fnum]='1'")), QStringLiteral("2"));
    EXPECT_EQ(lines(QStringLiteral("[sxh] & '/' & [hwdm] & '/' & [xj]"), QStringLiteral("J02"), QStringLiteral("CG001")),
              QStringList{QStringLiteral("1/G1/100.00")});
}

// One code can need different words on different forms. A batch conflict means that the batch
// already exists on a stock-in but that it does not exist on a stock-out, so callers must pass
// their own form. The row is what remains after the base code is taken off, as in kBatchConflict +
// 7 for row 7. A database error and the code 200 with an empty grid give no text.
TEST_F(TradeSaveTest, EachFormNamesTheRefusalInItsOwnWords)
{
    using JxcSave::Form;
    struct Case {
        int code;
        Form form;
        const char* message;
    };
    const Case cases[] = {
        {JxcSave::kUnknownStaff, Form::Trade, "经手人代码已被其他用户修改，请重新输入！"},
        {JxcSave::kUnknownWarehouse, Form::Transfer, "调出仓库的代码已被其他用户修改，请重新输入！"},
        {JxcSave::kUnknownWarehouse, Form::StockIn, "仓库代码已被其他用户修改，请重新输入！"},
        {JxcSave::kBatchMissing + 3, Form::StockIn, "第3条记录的货物是个别计价，批次不能未空！"},
        {JxcSave::kBatchConflict + 7, Form::StockIn, "第7条分记录批次已存在，请重新输入！"},
        {JxcSave::kBatchConflict + 7, Form::StockOut, "第7条分记录批次不存在，请重新输入！"},
        {JxcSave::kBatchConflict + 7, Form::Transfer, "第7条分记录批次在调出仓内不存在，请重新输入！"},
        {JxcSave::kBatchInReceiving + 199, Form::Transfer, "第199条分记录批次在调入仓内已存在，请重新输入！"},
        {JxcSave::kDocumentGone, Form::Trade, "此单据已被其他用户删除，您不能修改！"},
        {JxcSave::kNoWarehouse, Form::Trade, "所有仓库已被删除，您不能保存调价单！"},
        {JxcSave::kDatabaseError, Form::Trade, ""},
        {200, Form::Trade, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(JxcSave::ResultMessage(c.code, c.form, {}, {}), QString::fromUtf8(c.message));
    }
}

// In the simplified flow, saving a trade document also writes its goods note. The book is switched
// over by Edition, and each document says so itself by simplifiedFlow; a document built without
// simplified() gets no note even in this fixture.
class SimplifiedFlowTest : public TradeSaveTest {
protected:
    void SetUp() override
    {
        TradeSaveTest::SetUp();
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [Edition]=1"));
    }
    // Takes the document by value and returns the changed copy, so it can wrap a builder call
    // directly. The warehouse is part of it because the flow checks field 17 and stores it on the
    // note.
    static TradeDocument simplified(TradeDocument doc)
    {
        doc.simplifiedFlow = true;
        doc.setField(17, QStringLiteral("01"));
        return doc;
    }
};

// The note's unit cost spreads amount and expenses over the quantity and leaves VAT out: (10000 +
// 50) / 3 = 3350 cents, stored as 33.50. For quantity 0 there is nothing to divide by, and the
// cost is stored as 0.00.
TEST_F(SimplifiedFlowTest, APurchaseWritesItsGoodsInNoteWithTheUnitCostIncludingExpenses)
{
    TradeDocument doc = simplified(purchase());
    invoiceRow(doc, 1, QStringLiteral("G1"), QStringLiteral("3"), 10000, 1300, 50);
    invoiceRow(doc, 2, QStringLiteral("G2"), QStringLiteral("0"), 0);
    fillVoucher(doc.voucher, 11350);
    ASSERT_EQ(Kv_Jxc::SaveInvoice(doc), JxcSave::kSaved);
    EXPECT_EQ(header(QStringLiteral("cka"), QStringLiteral("J02"), QStringLiteral("CG001")), QStringLiteral("01"));
    // The note has the purchase's number as its own and again in ydh as its source. Its flow
    // number is 2 because the purchase took 1, and its pzh is empty since the voucher belongs to
    // the purchase.
    EXPECT_EQ(column(QStringLiteral("SELECT [id] & '/' & [smallid] & '/' & [LSZD3] & '/' & [gys] & '/' & [cka] & '/' & [ydh] & '/' & "
                                    "[jkhj] & '/' & [zhj] & '/' & [Edition] & '/' & [pzh] FROM [jxcgczb] WHERE [djlx]='J03'")),
              QStringList{QStringLiteral("1/1/2/S1/01/CG001/10000.00/11350.00/1/")});
    EXPECT_EQ(lines(QStringLiteral("[sxh] & '/' & [hwdm] & '/' & [ydhsl] & '/' & [sl] & '/' & [dj] & '/' & [je] & '/' & [pc] & '/' & [hsdj]"),
                    QStringLiteral("J03"), QStringLiteral("CG001")),
              (QStringList{QStringLiteral("1/G1/3/3/50/100.00/0/33.50"), QStringLiteral("2/G2/0/0/50/0.00/0/0.00")}));
    EXPECT_EQ(counter(QStringLiteral("J03")), QStringLiteral("1"));
    EXPECT_EQ(counter(QStringLiteral("smallid")), QStringLiteral("1"));
    EXPECT_EQ(counter(QStringLiteral("进销存业务流")), QStringLiteral("2"));
}

// The note is found through its source number, so renumbering the sale has to take the note along.
// It keeps id, smallid and flow, and its old lines are replaced, not added to.
TEST_F(SimplifiedFlowTest, SavingAgainKeepsTheNotesKeysAndReplacesItsLines)
{
    TradeDocument other = simplified(document(QStringLiteral("J12"), QStringLiteral("XS001"), QStringLiteral("C1")));
    ASSERT_EQ(Kv_Jxc::SaveInvoice(other), JxcSave::kSaved);
    TradeDocument doc = simplified(document(QStringLiteral("J12"), QStringLiteral("XS002"), QStringLiteral("C1")));
    ASSERT_EQ(Kv_Jxc::SaveInvoice(doc), JxcSave::kSaved);
    const QString keys = QStringLiteral("SELECT [id] & '/' & [smallid] & '/' & [LSZD3] & '/' & [dh] FROM [jxcgczb] WHERE [djlx]='J13' AND [ydh]='%1'");
    // Each save takes two flow numbers, one for the sale and one for its note. XS001 uses 1 and 2,
    // XS002 uses 3 and 4, which gives the note of XS002 id 2, smallid 2 and flow 4.
    ASSERT_EQ(column(keys.arg(QStringLiteral("XS002"))), QStringList{QStringLiteral("2/2/4/XS002")});

    savedAgain(doc);
    doc.setField(2, QStringLiteral("XS009"));
    invoiceRow(doc, 1, QStringLiteral("G2"), QStringLiteral("5"), 500);
    // savedAgain set the voucher to 100.00, but the new line is 500 cents.
    fillVoucher(doc.voucher, 500);
    ASSERT_EQ(Kv_Jxc::SaveInvoice(doc), JxcSave::kSaved);
    EXPECT_EQ(column(keys.arg(QStringLiteral("XS009"))), QStringList{QStringLiteral("2/2/4/XS009")});
    EXPECT_EQ(lines(QStringLiteral("[hwdm] & '/' & [sl]"), QStringLiteral("J13"), QStringLiteral("XS009")), QStringList{QStringLiteral("G2/5")});
    EXPECT_EQ(count(QStringLiteral("jxcgczb"), QStringLiteral("[djlx]='J13'")), QStringLiteral("2"));
    EXPECT_EQ(counter(QStringLiteral("J13")), QStringLiteral("2"));
    EXPECT_EQ(counter(QStringLiteral("smallid")), QStringLiteral("2"));
}

// The stored J03 has the number the derived note would take, but no ydh, so it is not a note of
// this purchase. It must not be overwritten, and as the purchase cannot do without its note, the
// whole save is refused.
TEST_F(SimplifiedFlowTest, ANumberHeldByANoteNotDerivedFromTheDocumentRefusesTheSave)
{
    testsupport::InsertRow(QStringLiteral("jxcgczb"), {{QStringLiteral("djlx"), QStringLiteral("J03")}, {QStringLiteral("dh"), QStringLiteral("CG001")},
                                                       {QStringLiteral("fsrq"), QStringLiteral("2024-3-1")}, {QStringLiteral("id"), 1}});
    TradeDocument doc = simplified(purchase());
    EXPECT_EQ(Kv_Jxc::SaveInvoice(doc), JxcSave::kNumberTaken);
    EXPECT_EQ(count(QStringLiteral("jxcgczb"), QStringLiteral("[djlx]='J02'")), QStringLiteral("0"));
    EXPECT_EQ(count(QStringLiteral("xpzk")), QStringLiteral("0"));
}

TEST_F(SimplifiedFlowTest, AReturnSkipsLinesOfQuantityZeroAndDerivesItsStockNote)
{
    TradeDocument doc = simplified(document(QStringLiteral("J14"), QStringLiteral("XT001"), QStringLiteral("C1")));
    doc.grid = {};
    invoiceRow(doc, 1, QStringLiteral("G1"), QStringLiteral("2"), 10000, 1300, 0, 1);
    // Column 3 is the quantity of the source line and is stored as ydhsl. Row 3 leaves it blank,
    // which is why its expected text has nothing between the slashes.
    doc.grid.set(1, 3, QStringLiteral("5"));
    invoiceRow(doc, 2, QStringLiteral("G2"), QStringLiteral("0"), 100, 0, 0, 1);
    invoiceRow(doc, 3, QStringLiteral("G2"), QStringLiteral("1"), 2000, 0, 0, 1);
    doc.sourceNumber = QStringLiteral("XS001");
    // The sale it is drawn from, and the voucher of what it returns.
    TradeDocument sale = document(QStringLiteral("J12"), QStringLiteral("XS001"), QStringLiteral("C1"));
    // The sale must hold at least what is returned, 5 of G1 against 2 and 1 of G2 against 1, or
    // the return would be refused as too large. G2 has amount 0 here so that the sale still
    // matches its default voucher of 100.00.
    invoiceRow(sale, 1, QStringLiteral("G1"), QStringLiteral("5"), 10000);
    invoiceRow(sale, 2, QStringLiteral("G2"), QStringLiteral("1"), 0);
    ASSERT_EQ(Kv_Jxc::SaveInvoice(sale), JxcSave::kSaved);
    // Amounts of the two stored lines plus VAT: 12000 + 1300 = 13300.
    fillVoucher(doc.voucher, 13300);
    ASSERT_EQ(Kv_Jxc::SaveReturn(doc), JxcSave::kSaved);
    EXPECT_EQ(lines(QStringLiteral("[sxh] & '/' & [hwdm] & '/' & [ydhsl] & '/' & [sl] & '/' & [je]"), QStringLiteral("J14"), QStringLiteral("XT001")),
              (QStringList{QStringLiteral("1/G1/5/2/100.00"), QStringLiteral("2/G2//1/20.00")}));
    EXPECT_EQ(column(QStringLiteral("SELECT [ydh] & '/' & [jkhj] & '/' & [zzshj] FROM [jxcgczb] WHERE [djlx]='J14'")),
              QStringList{QStringLiteral("XS001/12000.00/1300.00")});
    // On the stock note ydhsl repeats the returned quantity, 2, and not the 5 of the source line.
    // No unit cost is set, so hsdj is 0.
    EXPECT_EQ(lines(QStringLiteral("[sxh] & '/' & [ydhsl] & '/' & [sl] & '/' & [hsdj]"), QStringLiteral("J15"), QStringLiteral("XT001")),
              (QStringList{QStringLiteral("1/2/2/0"), QStringLiteral("2/1/1/0")}));
    EXPECT_EQ(header(QStringLiteral("LSZD2"), QStringLiteral("J15"), QStringLiteral("XT001")), QStringLiteral("C1"));
}

// ---- Cash sale

class CashSaleTest : public TradeSaveTest {
protected:
    // The cash sale has its warehouse in field 7, not 17, and its header reuses columns: field 20
    // goes into ydh, which holds a source number on other documents. The default voucher of 10000
    // cents fits two rows of saleRow, each 5000.
    static TradeDocument cashSale(const QString& invoiceKind = QStringLiteral("普通发票"))
    {
        TradeDocument doc;
        fillHeader(doc, QStringLiteral("J17"), QStringLiteral("XX001"));
        doc.setField(3, QStringLiteral("C1"));
        doc.setField(7, QStringLiteral("01"));
        doc.setField(16, QStringLiteral("现金"));
        doc.setField(18, QStringLiteral("现金户"));
        doc.setField(20, QStringLiteral("北京路1号"));
        doc.invoiceKind = invoiceKind;
        fillVoucher(doc.voucher, 10000);
        return doc;
    }
    // Invoice layout of the cash sale: batch 11, code 12.
    static void saleRow(TradeDocument& doc, int row, const QString& goods, const QString& qty, const QString& batch)
    {
        // invoiceRow puts the goods code in column 11, where the cash sale has the batch. The
        // batch and the code must therefore be written after it; the other way round the batch
        // would be lost.
        invoiceRow(doc, row, goods, qty, 5000);
        doc.grid.set(row, 11, batch);
        doc.grid.set(row, 12, goods);
    }
};

TEST_F(CashSaleTest, StoresItsLinesBatchesAndAnOrdinaryVoucher)
{
    // Batch 7 of B1 has come into warehouse 01 here. The save looks for it in this table, so
    // without the row the sale of B1 would be refused as a batch conflict.
    testsupport::InsertRow(QStringLiteral("jxckcgcb"), {{QStringLiteral("chdm"), QStringLiteral("B1")}, {QStringLiteral("ckdm"), QStringLiteral("01")},
                                                        {QStringLiteral("pc"), 7}, {QStringLiteral("fsrq"), QStringLiteral("2")},
                                                        {QStringLiteral("sl"), QStringLiteral("5")}, {QStringLiteral("dj"), QStringLiteral("10")},
                                                        {QStringLiteral("je"), QStringLiteral("50")}});
    TradeDocument doc = cashSale();
    saleRow(doc, 1, QStringLiteral("G1"), QStringLiteral("0"), QStringLiteral("3"));
    saleRow(doc, 2, QStringLiteral("B1"), QStringLiteral("1"), QStringLiteral("7"));
    ASSERT_EQ(Kv_Jxc::SaveCashSale(doc), JxcSave::kSaved);
    // G1 is not kept by batch, so the 3 typed for it is dropped and null is stored. IIf makes the
    // null visible, as joining it would show just an empty text. The line of quantity 0 is kept,
    // unlike on a return.
    EXPECT_EQ(lines(QStringLiteral("[sxh] & '/' & [hwdm] & '/' & [sl] & '/' & IIf(IsNull([pc]),'null',[pc])"), QStringLiteral("J17"), QStringLiteral("XX001")),
              (QStringList{QStringLiteral("1/G1/0/null"), QStringLiteral("2/B1/1/7")}));
    EXPECT_EQ(column(QStringLiteral("SELECT [LSZD2] & '/' & [cka] & '/' & [smallid] & '/' & [bb] & '/' & [hvlv] & '/' & [ydh] & '/' & "
                                    "[pzlx] & [pzh] & '/' & [jkhj] FROM [jxcgczb] WHERE [djlx]='J17'")),
              QStringList{QStringLiteral("C1/01/1/现金/现金户/北京路1号/记1/10000.00")});
    EXPECT_EQ(count(QStringLiteral("xpzk"), QStringLiteral("[Fmodule]='进销存' AND [IsDealings]=0")), QStringLiteral("2"));
    EXPECT_EQ(counter(QStringLiteral("smallid")), QStringLiteral("1"));
}

TEST_F(CashSaleTest, ABatchGoodsLineNeedsABatchThatCameIn)
{
    struct Case {
        const char* batch;
        int result;
    };
    // An empty batch and an unknown one are different refusals: nothing typed gives kBatchMissing,
    // and 8, which did not come in, gives kBatchConflict.
    for (const Case& c : {Case{"", JxcSave::kBatchMissing + 1}, Case{"8", JxcSave::kBatchConflict + 1}}) {
        SCOPED_TRACE(c.batch);
        TradeDocument doc = cashSale();
        saleRow(doc, 1, QStringLiteral("B1"), QStringLiteral("1"), QString::fromLatin1(c.batch));
        EXPECT_EQ(Kv_Jxc::SaveCashSale(doc), c.result);
    }
    // Goods the list lacks are refused at their row before a batch refused below them, as at its own row.
    struct Rows {
        const char* name;
        std::vector<std::pair<const char*, const char*>> goodsAndBatch;
        int result;
    };
    // Two checks compete here, and the refusal must name the first faulty row whichever check
    // finds it. With X9 in row 1 above a bad batch in row 2 the result is 1; with the two swapped
    // it is kBatchConflict + 1. The middle case has both faults in row 2, where the unknown goods
    // win.
    for (const Rows& c : {Rows{"unknown goods above a refused batch", {{"X9", ""}, {"B1", "8"}}, 1},
                          Rows{"unknown goods with a batch", {{"G1", ""}, {"X9", "8"}}, 2},
                          Rows{"a refused batch above unknown goods", {{"B1", "8"}, {"X9", ""}}, JxcSave::kBatchConflict + 1}}) {
        SCOPED_TRACE(c.name);
        TradeDocument doc = cashSale();
        int row = 0;
        for (const auto& [goods, batch] : c.goodsAndBatch)
            saleRow(doc, ++row, QString::fromLatin1(goods), QStringLiteral("1"), QString::fromLatin1(batch));
        EXPECT_EQ(Kv_Jxc::SaveCashSale(doc), c.result);
    }
    EXPECT_EQ(JxcSave::ResultMessage(JxcSave::kBatchConflict + 1, JxcSave::Form::CashSale, {}, {}),
              QStringLiteral("第1条分记录批次不存在，请重新输入！"));
    EXPECT_EQ(JxcSave::ResultMessage(JxcSave::kUnknownStaff, JxcSave::Form::CashSale, {}, {}),
              QStringLiteral("业务员代码已被其他用户修改，请重新输入！"));
    EXPECT_EQ(count(QStringLiteral("jxcgczb"), QStringLiteral("[djlx]='J17'")), QStringLiteral("0"));
}

// The total cell holds 99999, which fits nothing. The stored total is 10300, so the save adds
// amount and expenses itself, 10000 + 300, and does not take over the cell.
TEST_F(CashSaleTest, AReceiptTotalsAmountAndExpensesAndSeparatedItBooksNoVoucher)
{
    setJoined(false);
    TradeDocument doc = cashSale(QStringLiteral("收据"));
    // Receipt layout: quantity 3, price 4, amount 5, expenses 6, total 7, batch 8, code 9.
    const QStringList row{QStringLiteral("货物G1"), {}, {}, QStringLiteral("2"), QStringLiteral("50"), QStringLiteral("10000"),
                          QStringLiteral("300"), QStringLiteral("99999"), {}, QStringLiteral("G1")};
    for (int c = 0; c < row.size(); ++c)
        doc.grid.set(1, c, row[c]);
    ASSERT_EQ(Kv_Jxc::SaveCashSale(doc), JxcSave::kSaved);
    EXPECT_EQ(column(QStringLiteral("SELECT [fplx] & '/' & [jkhj] & '/' & [zzshj] & '/' & [zhj] & '/' & [pzlx] & '/' & [pzh] FROM [jxcgczb] "
                                    "WHERE [djlx]='J17'")),
              QStringList{QStringLiteral("1/10000.00/0/10300.00//")});
    EXPECT_EQ(count(QStringLiteral("xpzk")), QStringLiteral("0"));
}

// ---- Payments and receipts

class PaymentSaveTest : public TradeSaveTest {
protected:
    // Each purchase is 11300 cents, or 113.00, and belongs to S1, so there is something open to
    // settle. They are inserted directly, without lines or vouchers, which leaves voucher number 1
    // free for the payment under test. CG001 is therefore taken for purchases in all fixtures
    // derived from this one.
    void SetUp() override
    {
        TradeSaveTest::SetUp();
        // The purchase documents the payments settle.
        for (const char* number : {"CG001", "CG002", "CG003"})
            testsupport::InsertRow(QStringLiteral("jxcgczb"), {{QStringLiteral("djlx"), QStringLiteral("J02")}, {QStringLiteral("dh"), QString::fromLatin1(number)},
                                                               {QStringLiteral("fsrq"), QStringLiteral("2024-3-1")}, {QStringLiteral("zhj"), QStringLiteral("11300")},
                                                               {QStringLiteral("gys"), QStringLiteral("S1")}});
    }
    // Two units meet in this builder: amountPaid is typed in yuan and the voucher is in cents, so
    // 80 goes with 8000. That voucher covers the paid amount alone; a test that also settles
    // documents has to fill it again with the parts added.
    static PaymentDocument payment(const QString& kind)
    {
        PaymentDocument doc;
        fillHeader(doc, QStringLiteral("J06"), QStringLiteral("CK001"), 12);
        doc.setField(1, QStringLiteral("S1"));
        doc.setField(8, QStringLiteral("PJ1"));
        doc.setField(18, QStringLiteral("转帐"));
        doc.setField(20, QStringLiteral("工行户"));
        doc.amountPaid = QStringLiteral("80");
        doc.kind = kind;
        fillVoucher(doc.voucher, 8000);
        return doc;
    }
    // The first five cells are texts stored on the line as they stand. The sixth is the part
    // settled by this payment, in cents, and it is the one the save adds up and checks.
    static void settles(PaymentDocument& doc, int row, const QString& number, const QString& part)
    {
        const QStringList cells{number, QStringLiteral("2024-3-1"), QStringLiteral("113.00"), QStringLiteral("0.00"), QStringLiteral("113.00"), part};
        for (int c = 0; c < cells.size(); ++c)
            doc.grid.set(row, c, cells[c]);
    }
};

TEST_F(PaymentSaveTest, ASettlingPaymentStoresItsPartsAndTheirTotalBesideTheTypedAmount)
{
    PaymentDocument doc = payment(QStringLiteral("应付款"));
    settles(doc, 1, QStringLiteral("CG001"), QStringLiteral("5000"));
    settles(doc, 2, QStringLiteral("CG002"), QStringLiteral("0"));
    settles(doc, 4, QStringLiteral("CG003"), QStringLiteral("2550"));
    // A settling payment books the amount paid and the parts settled, 8000 + 7550 = 15550 cents.
    fillVoucher(doc.voucher, 8000 + 7550);
    ASSERT_EQ(Kv_Jxc::SavePayment(doc), JxcSave::kSaved);
    EXPECT_EQ(doc.settledVoucherNumber, QStringLiteral("1"));
    EXPECT_EQ(lines(QStringLiteral("[sxh] & '/' & [yddh] & '/' & [dw] & '/' & [dj] & '/' & [hsdj] & '/' & [je] & '/' & [zzse]"),
                    QStringLiteral("J06"), QStringLiteral("CK001")),
              (QStringList{QStringLiteral("1/CG001/2024-3-1/113.00/0.00/113.00/50.00"),
                           QStringLiteral("2/CG003/2024-3-1/113.00/0.00/113.00/25.50")}));
    EXPECT_EQ(column(QStringLiteral("SELECT [gys] & '/' & [ckb] & '/' & [fph] & '/' & [ydh] & '/' & [bb] & '/' & [hvlv] & '/' & [pzlx] & "
                                    "[pzh] & '/' & [jkhj] & '/' & [zhj] FROM [jxcgczb] WHERE [djlx]='J06'")),
              QStringList{QStringLiteral("S1/80/PJ1/应付款/转帐/工行户/记1/7550.00/7550.00")});
    EXPECT_EQ(count(QStringLiteral("xpzk"), QStringLiteral("[IsDealings]=0 AND [Fmodule]='进销存'")), QStringLiteral("2"));
}

// A row in the grid does not matter on an advance: no line is stored, the totals stay 0 and empty,
// and the voucher is for the 80 paid alone. settledVoucherNumber stays empty, which tells an
// advance from a settling payment.
TEST_F(PaymentSaveTest, AnAdvanceStoresAHeaderOnly)
{
    PaymentDocument doc = payment(QStringLiteral("预付款"));
    settles(doc, 1, QStringLiteral("CG001"), QStringLiteral("5000"));
    ASSERT_EQ(Kv_Jxc::SavePayment(doc), JxcSave::kSaved);
    EXPECT_EQ(count(QStringLiteral("jxcgcfb"), QStringLiteral("[djlx]='J06'")), QStringLiteral("0"));
    EXPECT_EQ(column(QStringLiteral("SELECT [ydh] & '/' & [jkhj] & '/' & [zhj] & '/' & [pzh] FROM [jxcgczb] WHERE [djlx]='J06'")),
              QStringList{QStringLiteral("预付款/0//1")});
    EXPECT_TRUE(doc.settledVoucherNumber.isEmpty());
}

// The type, not the kind, decides where field 1 is looked up: as J16 the supplier code S1 is an
// unknown customer. The party of a receipt is stored in LSZD2, where payments use gys.
TEST_F(PaymentSaveTest, AReceiptChecksItsCustomerAndItsNumberInFieldTwelve)
{
    PaymentDocument receipt = payment(QStringLiteral("应收款"));
    receipt.type = QStringLiteral("J16");
    EXPECT_EQ(Kv_Jxc::SavePayment(receipt), JxcSave::kUnknownCustomer);
    receipt.setField(1, QStringLiteral("C1"));
    ASSERT_EQ(Kv_Jxc::SavePayment(receipt), JxcSave::kSaved);
    EXPECT_EQ(header(QStringLiteral("LSZD2"), QStringLiteral("J16"), QStringLiteral("CK001")), QStringLiteral("C1"));

    // The copy is made new again and asks for a fresh voucher, so the number in field 12 is the
    // one thing that can clash.
    PaymentDocument again = receipt;
    again.isNew = true;
    again.voucher.number = QStringLiteral("1");
    again.voucher.keepNumber = false;
    EXPECT_EQ(Kv_Jxc::SavePayment(again), JxcSave::kNumberTaken);
}

// A trade document in this state is refused as gone, but a payment is written again with its old
// id 1. Its voucher was not deleted, so it is rewritten under number 1 and the book still has two
// voucher lines, not four.
TEST_F(PaymentSaveTest, ResavingAPaymentWhoseHeaderWasDeletedWritesItAgain)
{
    PaymentDocument doc = payment(QStringLiteral("应付款"));
    settles(doc, 1, QStringLiteral("CG001"), QStringLiteral("5000"));
    // The part settled is added to the amount paid: 8000 + 5000 = 13000 cents.
    fillVoucher(doc.voucher, 8000 + 5000);
    ASSERT_EQ(Kv_Jxc::SavePayment(doc), JxcSave::kSaved);
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgczb] WHERE [djlx]='J06'"));
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgcfb] WHERE [djlx]='J06'"));
    doc.isNew = false;
    doc.voucher.keepNumber = true;
    ASSERT_EQ(Kv_Jxc::SavePayment(doc), JxcSave::kSaved);
    EXPECT_EQ(column(QStringLiteral("SELECT [id] & '/' & [pzh] FROM [jxcgczb] WHERE [djlx]='J06'")), QStringList{QStringLiteral("1/1")});
    EXPECT_EQ(count(QStringLiteral("xpzk")), QStringLiteral("2"));
}

// ---- The store's own limits: settlements, returns and the voucher's total

class SaveGuardTest : public PaymentSaveTest {
protected:
    // The purchase and the sales side follow the same rules with other type codes. A Side holds
    // the codes of one of them, payment, settled document, party and return, so that one table of
    // cases runs for both.
    struct Side {
        const char* payment;
        const char* settled;
        const char* party;
        const char* returned;
    };
    static constexpr Side kSides[] = {{"J06", "J02", "S1", "J04"}, {"J16", "J12", "C1", "J14"}};

    // Every document, line and voucher a case stored; the settings rows stay.
    static void clearDocuments()
    {
        // The pattern takes J and exactly two digits, which spares numbering rows such as J02name
        // in the same table. The counters in kvjxc are not reset, so ids go on rising from case to
        // case.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgczb] WHERE [djlx] LIKE 'J##'"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgcfb]"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [xpzk]"));
    }
    static QString partyField(const Side& side) { return QString::fromLatin1(side.settled) == QLatin1String("J02") ? QStringLiteral("gys") : QStringLiteral("LSZD2"); }
    // A stored purchase (sales) document of the side's party: total in cents, carried share in yuan.
    static void storedDocument(const Side& side, const QString& number, const QString& totalCents, const QString& carried = {})
    {
        // The total zhj is in cents, but the carried share wfje is in yuan. A document of 5000
        // with 40 carried has 10.00 left open, which is why a part of 1001 cents is refused.
        testsupport::InsertRow(QStringLiteral("jxcgczb"), {{QStringLiteral("djlx"), QString::fromLatin1(side.settled)},
                                                           {QStringLiteral("dh"), number}, {QStringLiteral("fsrq"), QStringLiteral("2024-3-1")},
                                                           {QStringLiteral("zhj"), totalCents}, {QStringLiteral("wfje"), carried},
                                                           {partyField(side), QString::fromLatin1(side.party)}});
    }
    // Another stored payment (receipt) settling yuan of the document.
    static void otherPayment(const Side& side, const QString& number, const QString& document, const QString& yuan)
    {
        testsupport::InsertRow(QStringLiteral("jxcgczb"), {{QStringLiteral("djlx"), QString::fromLatin1(side.payment)},
                                                           {QStringLiteral("dh"), number}, {QStringLiteral("fsrq"), QStringLiteral("2024-3-2")}});
        // The settled part is stored in yuan in zzse, as the save itself stores it, so 30.00 here
        // uses up 3000 cents of the document.
        testsupport::InsertRow(QStringLiteral("jxcgcfb"), {{QStringLiteral("djlx"), QString::fromLatin1(side.payment)}, {QStringLiteral("dh"), number},
                                                           {QStringLiteral("sxh"), 1}, {QStringLiteral("yddh"), document}, {QStringLiteral("zzse"), yuan}});
    }
    // A settling payment of 0 (settled out of advances) whose voucher books the parts given in cents.
    static PaymentDocument settling(const Side& side, const QString& number, const std::vector<std::pair<QString, qint64>>& parts)
    {
        // The payment itself is 0.00, so the voucher is the sum of the parts and no more. For a
        // negative document the voucher takes the sum without its sign.
        PaymentDocument doc = payment(QString::fromLatin1(side.payment) == QLatin1String("J06") ? QStringLiteral("应付款") : QStringLiteral("应收款"));
        doc.type = QString::fromLatin1(side.payment);
        doc.setField(1, QString::fromLatin1(side.party));
        doc.setField(12, number);
        doc.amountPaid = QStringLiteral("0.00");
        qint64 total = 0;
        int row = 0;
        for (const auto& [document, cents] : parts) {
            settles(doc, ++row, document, QString::number(cents));
            total += cents;
        }
        fillVoucher(doc.voucher, total < 0 ? -total : total);
        return doc;
    }
    // Headers and lines of the side's payments and the lines of all vouchers, joined in one text.
    // Taken before and after a refused save, it shows that none of the three has grown.
    static QString written(const Side& side)
    {
        return count(QStringLiteral("jxcgczb"), QStringLiteral("[djlx]='%1'").arg(QString::fromLatin1(side.payment))) + QLatin1Char('/')
            + count(QStringLiteral("jxcgcfb"), QStringLiteral("[djlx]='%1'").arg(QString::fromLatin1(side.payment))) + QLatin1Char('/')
            + count(QStringLiteral("xpzk"));
    }
    static JxcSave::Form formOf(const Side& side)
    {
        return QString::fromLatin1(side.payment) == QLatin1String("J06") ? JxcSave::Form::Payment : JxcSave::Form::Receipt;
    }
};

// What a document has open is its total less the carried share and less what other payments
// settle. A total of 5000 with 30.00 settled elsewhere leaves 2000, so 2000 passes and 2001 does
// not. For a negative document the limit is mirrored: -3000 passes, -3001 does not. A document
// that is not in the book has nothing open.
TEST_F(SaveGuardTest, APaymentSettlesNoMoreThanItsDocumentsHaveOpenAndARefusalWritesNothing)
{
    struct Case {
        const char* why;
        std::function<void(const Side&)> book;
        std::vector<std::pair<QString, qint64>> parts;
        int result;
    };
    const auto document = [](const char* total, const char* carried = "") {
        return [=](const Side& s) { storedDocument(s, QStringLiteral("D1"), QString::fromLatin1(total), QString::fromLatin1(carried)); };
    };
    const Case cases[] = {
        {"the whole document", document("5000"), {{"D1", 5000}}, JxcSave::kSaved},
        {"a cent past the whole document", document("5000"), {{"D1", 5001}}, JxcSave::kOverSettled + 1},
        {"past what another payment left open",
         [&](const Side& s) {
             document("5000")(s);
             otherPayment(s, QStringLiteral("P0"), QStringLiteral("D1"), QStringLiteral("30.00"));
         },
         {{"D1", 2001}}, JxcSave::kOverSettled + 1},
        {"what another payment left open",
         [&](const Side& s) {
             document("5000")(s);
             otherPayment(s, QStringLiteral("P0"), QStringLiteral("D1"), QStringLiteral("30.00"));
         },
         {{"D1", 2000}}, JxcSave::kSaved},
        {"past what earlier years left open", document("5000", "40"), {{"D1", 1001}}, JxcSave::kOverSettled + 1},
        {"two lines of one document together past it", document("5000"), {{"D1", 3000}, {"D1", 2001}}, JxcSave::kOverSettled + 1},
        {"the second document past its total names its row",
         [&](const Side& s) {
             document("5000")(s);
             storedDocument(s, QStringLiteral("D2"), QStringLiteral("500"));
         },
         {{"D1", 1000}, {"D2", 501}}, JxcSave::kOverSettled + 2},
        {"a negative document below its total", document("-3000"), {{"D1", -3001}}, JxcSave::kOverSettled + 1},
        {"a negative document to its total", document("-3000"), {{"D1", -3000}}, JxcSave::kSaved},
        {"a document the book does not have", [](const Side&) {}, {{"D1", 1}}, JxcSave::kOverSettled + 1},
    };
    for (const Side& side : kSides) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(side.payment) + ": " + c.why);
            clearDocuments();
            c.book(side);
            PaymentDocument doc = settling(side, QStringLiteral("FK1"), c.parts);
            // Taken after the case has booked its documents, since those count as payments and
            // lines too.
            const QString before = written(side);
            EXPECT_EQ(Kv_Jxc::SavePayment(doc), c.result);
            if (c.result == JxcSave::kSaved)
                continue;
            EXPECT_EQ(written(side), before) << "nothing written";
            EXPECT_TRUE(doc.id.isEmpty());
            const QString message = formOf(side) == JxcSave::Form::Payment ? QStringLiteral("第%1条记录的本次付款不能大于未付金额！")
                                                                           : QStringLiteral("第%1条记录的本次收款不能大于未收金额！");
            EXPECT_EQ(JxcSave::ResultMessage(c.result, formOf(side), doc.grid, {}), message.arg(c.result - JxcSave::kOverSettled));
        }
    }
}

// FK1 and FK2 use up the document, 6000 + 4000 = 10000. Saving FK1 again must leave its stored
// 6000 out of the sum, or it would be counted as 16000 and refused. Raised to 10000, it meets the
// 4000 of FK2 and is over the limit.
TEST_F(SaveGuardTest, AStoredPaymentSavedAgainCountsItsNewLinesAndNotItsOld)
{
    const Side& side = kSides[0];
    storedDocument(side, QStringLiteral("D1"), QStringLiteral("10000"));
    PaymentDocument first = settling(side, QStringLiteral("FK1"), {{"D1", 6000}});
    ASSERT_EQ(Kv_Jxc::SavePayment(first), JxcSave::kSaved);
    PaymentDocument second = settling(side, QStringLiteral("FK2"), {{"D1", 4000}});
    ASSERT_EQ(Kv_Jxc::SavePayment(second), JxcSave::kSaved);

    PaymentDocument again = settling(side, QStringLiteral("FK1"), {{"D1", 6000}});
    again.isNew = false;
    // settling() builds a fresh input, so the keys of the stored payment are copied into it, as a
    // form would hold them after the first save.
    again.id = first.id;
    again.flow = first.flow;
    again.voucher.number = first.voucher.number;
    again.voucher.keepNumber = true;
    ASSERT_EQ(Kv_Jxc::SavePayment(again), JxcSave::kSaved) << "its own old lines are not counted twice";

    PaymentDocument raised = again;
    raised.grid = {};
    settles(raised, 1, QStringLiteral("D1"), QStringLiteral("10000"));
    fillVoucher(raised.voucher, 10000);
    EXPECT_EQ(Kv_Jxc::SavePayment(raised), JxcSave::kOverSettled + 1);
    // The refused change must not have removed the old lines either, since a save replaces them.
    EXPECT_EQ(column(QStringLiteral("SELECT [dh] & ':' & [zzse] FROM [jxcgcfb] WHERE [djlx]='J06' ORDER BY [dh]")),
              (QStringList{QStringLiteral("FK1:60.00"), QStringLiteral("FK2:40.00")}));
}

// A return drawn from a purchase (sales) document: a line of the goods, quantity and amount per unit.
class ReturnGuardTest : public SaveGuardTest {
protected:
    static void sourceLine(const Side& side, const QString& number, int sxh, const QString& goods, const QString& quantity)
    {
        if (sxh == 1)
            storedDocument(side, number, QStringLiteral("0"));
        testsupport::InsertRow(QStringLiteral("jxcgcfb"), {{QStringLiteral("djlx"), QString::fromLatin1(side.settled)}, {QStringLiteral("dh"), number},
                                                           {QStringLiteral("sxh"), sxh}, {QStringLiteral("hwdm"), goods},
                                                           {QStringLiteral("sl"), quantity}});
    }
    // Every line is priced at 1000 cents per unit, so 5 units need a voucher of 5000. All returns
    // built here are drawn from CG1; a case books that source itself or leaves it out to see the
    // refusal.
    static TradeDocument returning(const Side& side, const QString& number, const std::vector<std::pair<QString, QString>>& lines)
    {
        TradeDocument doc = document(QString::fromLatin1(side.returned), number, QString::fromLatin1(side.party));
        doc.grid = {};
        doc.sourceNumber = QStringLiteral("CG1");
        qint64 total = 0;
        int row = 0;
        for (const auto& [goods, quantity] : lines) {
            const qint64 amount = qint64(vb::Val(quantity) * 1000);
            invoiceRow(doc, ++row, goods, quantity, amount, 0, 0, 1);
            // The cell for the source quantity is given the returned quantity, so going by the
            // grid each line would be allowed. A refusal must therefore come from the stored
            // source line.
            doc.grid.set(row, 3, quantity);
            total += amount;
        }
        fillVoucher(doc.voucher, total < 0 ? -total : total);
        return doc;
    }
    // Hides the function of the same name in the base class and counts returns in place of
    // payments. Tests of this fixture and those derived from it get this one.
    static QString written(const Side& side)
    {
        const QString type = QString::fromLatin1(side.returned);
        return count(QStringLiteral("jxcgczb"), QStringLiteral("[djlx]='%1'").arg(type)) + QLatin1Char('/')
            + count(QStringLiteral("jxcgcfb"), QStringLiteral("[djlx]='%1'").arg(type)) + QLatin1Char('/') + count(QStringLiteral("xpzk"));
    }
};

// Quantities are compared per goods code, over all source lines of that code and less what other
// returns took. Lines of 3 and 2 of G1 in the source cover returns of 3 and 2, while two returns
// of 3 against a single 5 make 6 and are refused at the first row. The case with 12 against 5 also
// needs a comparison of numbers, since as text 12 sorts before 5.
TEST_F(ReturnGuardTest, AReturnReturnsNoMoreThanItsSourceLineLessOtherReturnsAndARefusalWritesNothing)
{
    struct Case {
        const char* why;
        std::function<void(const Side&)> book;
        std::vector<std::pair<QString, QString>> lines;
        int result;
    };
    const auto five = [](const Side& s) { sourceLine(s, QStringLiteral("CG1"), 1, QStringLiteral("G1"), QStringLiteral("5")); };
    // The earlier return goes through the save itself, so it also books a voucher. ASSERT_EQ
    // leaves just this lambda when it fails; the case would then go on without its earlier return.
    const auto fourReturned = [&](const Side& s) {
        five(s);
        TradeDocument earlier = returning(s, QStringLiteral("CT0"), {{"G1", "4"}});
        ASSERT_EQ(Kv_Jxc::SaveReturn(earlier), JxcSave::kSaved);
    };
    const Case cases[] = {
        {"the whole line", five, {{"G1", "5"}}, JxcSave::kSaved},
        {"past the line", five, {{"G1", "12"}}, JxcSave::kOverReturned + 1},
        {"what an earlier return left", fourReturned, {{"G1", "1"}}, JxcSave::kSaved},
        {"past what an earlier return left", fourReturned, {{"G1", "4"}}, JxcSave::kOverReturned + 1},
        {"two lines of a goods on one source line", five, {{"G1", "3"}, {"G1", "3"}}, JxcSave::kOverReturned + 1},
        {"a goods' lines shared out over its source lines",
         [](const Side& s) {
             sourceLine(s, QStringLiteral("CG1"), 1, QStringLiteral("G1"), QStringLiteral("3"));
             sourceLine(s, QStringLiteral("CG1"), 2, QStringLiteral("G2"), QStringLiteral("1"));
             sourceLine(s, QStringLiteral("CG1"), 3, QStringLiteral("G1"), QStringLiteral("2"));
         },
         {{"G1", "3"}, {"G2", "1"}, {"G1", "2"}}, JxcSave::kSaved},
        {"a negative line down to its quantity",
         [](const Side& s) { sourceLine(s, QStringLiteral("CG1"), 1, QStringLiteral("G1"), QStringLiteral("-2")); }, {{"G1", "-2"}},
         JxcSave::kSaved},
        {"a negative line past its quantity",
         [](const Side& s) { sourceLine(s, QStringLiteral("CG1"), 1, QStringLiteral("G1"), QStringLiteral("-2")); }, {{"G1", "-3"}},
         JxcSave::kOverReturned + 1},
        {"goods the source does not have", five, {{"G1", "1"}, {"G2", "1"}}, JxcSave::kOverReturned + 2},
        {"a source the book does not have", [](const Side&) {}, {{"G1", "1"}}, JxcSave::kOverReturned + 1},
    };
    for (const Side& side : kSides) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(side.returned) + ": " + c.why);
            clearDocuments();
            c.book(side);
            TradeDocument doc = returning(side, QStringLiteral("CT1"), c.lines);
            const QString before = written(side);
            EXPECT_EQ(Kv_Jxc::SaveReturn(doc), c.result);
            if (c.result == JxcSave::kSaved)
                continue;
            EXPECT_EQ(written(side), before) << "nothing written";
            EXPECT_EQ(JxcSave::ResultMessage(c.result, JxcSave::Form::Trade, doc.grid, {}),
                      QStringLiteral("第%1条记录的实退数量不能大于应退数量！").arg(c.result - JxcSave::kOverReturned));
        }
    }
}

// The source has 5 and the stored return 4. Raised to 5 the return fits if its old line is left
// out; counted in, 4 + 5 = 9 would be refused.
TEST_F(ReturnGuardTest, AStoredReturnSavedAgainCountsItsNewLinesAndNotItsOld)
{
    const Side& side = kSides[0];
    sourceLine(side, QStringLiteral("CG1"), 1, QStringLiteral("G1"), QStringLiteral("5"));
    TradeDocument doc = returning(side, QStringLiteral("CT1"), {{"G1", "4"}});
    ASSERT_EQ(Kv_Jxc::SaveReturn(doc), JxcSave::kSaved);
    TradeDocument again = returning(side, QStringLiteral("CT1"), {{"G1", "5"}});
    again.isNew = false;
    again.id = doc.id;
    again.flow = doc.flow;
    again.voucher.number = doc.voucher.number;
    again.voucher.keepNumber = true;
    ASSERT_EQ(Kv_Jxc::SaveReturn(again), JxcSave::kSaved);
    EXPECT_EQ(lines(QStringLiteral("[sl]"), QStringLiteral("J04"), QStringLiteral("CT1")), QStringList{QStringLiteral("5")});
}

// A purchase (sale) of 10 in December left unpaid, 6 of it returned in December by a return whose goods
// went out, so that the year change deletes the return and keeps the source: what the deleted return
// took is still counted in January. The stock notes typed by hand, or derived by the simplified flow.
class ReturnAfterYearChangeTest : public ReturnGuardTest {
protected:
    // The voucher's month is moved with the document's date, so that both lie in the same period.
    // The year 2024 comes from fillVoucher. The warehouse is set for the simplified flow alone.
    static void inDecember(TradeDocument& doc, bool simplifiedFlow)
    {
        doc.date = QStringLiteral("2024-12-5");
        doc.voucher.header.month = 12;
        doc.simplifiedFlow = simplifiedFlow;
        if (simplifiedFlow)
            doc.setField(17, QStringLiteral("01"));
    }
    static void inJanuary(TradeDocument& doc, bool simplifiedFlow)
    {
        // inDecember is called for the flow and the warehouse; the dates it sets are replaced
        // right after, so it has to come first.
        inDecember(doc, simplifiedFlow);
        doc.date = QStringLiteral("2025-1-5");
        doc.voucher.header.year = 2025;
        doc.voucher.header.month = 1;
    }
    static void goodsNote(const QString& type, const QString& number, const QString& source, const QString& quantity)
    {
        // The note's ydh ties it to its source document, a purchase or sale for the first kind of
        // note and a return for the second. Its one line is of G1, the goods used throughout this
        // fixture.
        testsupport::InsertRow(QStringLiteral("jxcgczb"), {{QStringLiteral("djlx"), type}, {QStringLiteral("dh"), number},
                                                           {QStringLiteral("fsrq"), QStringLiteral("2024-12-6")}, {QStringLiteral("ydh"), source}});
        testsupport::InsertRow(QStringLiteral("jxcgcfb"), {{QStringLiteral("djlx"), type}, {QStringLiteral("dh"), number}, {QStringLiteral("sxh"), 1},
                                                           {QStringLiteral("hwdm"), QStringLiteral("G1")}, {QStringLiteral("sl"), quantity}});
    }
    // December's documents, then the year change; a step that fails is a fatal failure of the test.
    static void bookDecember(const Side& side, bool simplifiedFlow)
    {
        const QString settled = QString::fromLatin1(side.settled);
        const bool purchase = settled == QLatin1String("J02");
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [Edition]=%1").arg(simplifiedFlow ? 1 : 0));
        // The period has to be December before the documents are saved, as a date outside the
        // book's year is refused.
        setPeriod(2024, 12);
        TradeDocument source = document(settled, QStringLiteral("CG1"), QString::fromLatin1(side.party));
        invoiceRow(source, 1, QStringLiteral("G1"), QStringLiteral("10"), 10000);
        inDecember(source, simplifiedFlow);
        ASSERT_EQ(Kv_Jxc::SaveInvoice(source), JxcSave::kSaved);
        TradeDocument returned = returning(side, QStringLiteral("CT1"), {{"G1", "6"}});
        inDecember(returned, simplifiedFlow);
        ASSERT_EQ(Kv_Jxc::SaveReturn(returned), JxcSave::kSaved);
        // The simplified flow writes the stock notes itself during the save. Without it they are
        // added by hand in full, 10 for the source and 6 for the return, since the year change
        // drops the return because its goods went out.
        if (!simplifiedFlow) {
            goodsNote(purchase ? QStringLiteral("J03") : QStringLiteral("J13"), QStringLiteral("CR1"), QStringLiteral("CG1"), QStringLiteral("10"));
            goodsNote(purchase ? QStringLiteral("J05") : QStringLiteral("J15"), QStringLiteral("CC1"), QStringLiteral("CT1"), QStringLiteral("6"));
        }
        // The book moves to January first, and the carry-over then works on what lies in the
        // closed year.
        setPeriod(2025, 1);
        KvJxc::CarryOverOpenDocuments();
    }
};

// Of 10 units 6 were returned before the year change, and the return itself is gone. Its quantity
// lives on in oldthsl of the source line, so in January 10 - 6 = 4 can still be returned: 5 is
// refused and 4 is saved.
TEST_F(ReturnAfterYearChangeTest, WhatAReturnOfAClosedYearTookIsNotReturnedAgain)
{
    for (const Side& side : kSides) {
        for (const bool simplifiedFlow : {false, true}) {
            SCOPED_TRACE(std::string(side.returned) + (simplifiedFlow ? ", simplified flow" : ", with stock notes"));
            clearDocuments();
            bookDecember(side, simplifiedFlow);
            // A failed ASSERT inside bookDecember ends that function but not this test, so the
            // failure has to be looked for here before going on with a half-built book.
            if (HasFatalFailure())
                return;
            const QString settled = QString::fromLatin1(side.settled);
            ASSERT_EQ(count(QStringLiteral("jxcgczb"), QStringLiteral("[djlx]='%1'").arg(QString::fromLatin1(side.returned))), QStringLiteral("0"))
                << "the finished return is gone";
            ASSERT_EQ(lines(QStringLiteral("[oldthsl]"), settled, QStringLiteral("CG1")), QStringList{QStringLiteral("6")})
                << "the unpaid source stays with what was returned of it";

            TradeDocument tooMany = returning(side, QStringLiteral("CT2"), {{"G1", "5"}});
            inJanuary(tooMany, simplifiedFlow);
            const QString before = written(side);
            EXPECT_EQ(Kv_Jxc::SaveReturn(tooMany), JxcSave::kOverReturned + 1);
            EXPECT_EQ(written(side), before) << "nothing written";

            TradeDocument rest = returning(side, QStringLiteral("CT2"), {{"G1", "4"}});
            inJanuary(rest, simplifiedFlow);
            EXPECT_EQ(Kv_Jxc::SaveReturn(rest), JxcSave::kSaved);
            // The 6 carried in the source line and the 4 of the new return are reported together
            // as 10.
            const std::vector<KvJxc::OpenLines::SourceLine> taken =
                KvJxc::ReturnedOfSource(settled, QString::fromLatin1(side.returned), QStringLiteral("CG1"), {});
            // Asserted and not just expected, because the next line reads the first element.
            ASSERT_EQ(taken.size(), 1u);
            EXPECT_EQ(taken[0].taken().toText(), QStringLiteral("10.000000"));
        }
    }
}


// Every document family that books a voucher: the voucher carries what the stored document books.
TEST_F(ReturnGuardTest, AVoucherForAnotherAmountThanTheDocumentIsRefusedAndNothingIsWritten)
{
    // Each case builds its document anew from the cents given, so the same document can be tried
    // first with a wrong voucher and then with the right one.
    struct Case {
        const char* why;
        std::function<int(qint64 offBy)> save; // saves the family's document with its voucher off by the cents given
        const char* type;
    };
    // The fixture stores a purchase CG001, the number purchase() uses; left in place it would make
    // the first case fail with kNumberTaken. D1 and CG1 are then added as the documents that the
    // payment settles and the return draws on.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgczb] WHERE [djlx]='J02'"));
    storedDocument(kSides[0], QStringLiteral("D1"), QStringLiteral("100000"));
    sourceLine(kSides[0], QStringLiteral("CG1"), 1, QStringLiteral("G1"), QStringLiteral("5"));
    // Both sides are shifted by the same cents, so the voucher still balances. The refusal is then
    // about the document's total and not about the balance.
    const auto off = [](JxcSave::VoucherInput& v, qint64 by) {
        v.lines[0].debit += vb::Cents::fromCents(by);
        v.lines[1].credit += vb::Cents::fromCents(by);
    };
    const Case cases[] = {
        {"a purchase: tax, expenses and all",
         [&](qint64 by) {
             TradeDocument doc = purchase();
             // Amount, VAT and expenses all belong to the voucher: 10000 + 1300 + 200 = 11500.
             invoiceRow(doc, 1, QStringLiteral("G1"), QStringLiteral("2"), 10000, 1300, 200);
             fillVoucher(doc.voucher, 11500 + by);
             return Kv_Jxc::SaveInvoice(doc);
         },
         "J02"},
        {"a sale",
         [&](qint64 by) {
             TradeDocument doc = document(QStringLiteral("J12"), QStringLiteral("XS1"), QStringLiteral("C1"));
             fillVoucher(doc.voucher, 10000);
             off(doc.voucher, by);
             return Kv_Jxc::SaveInvoice(doc);
         },
         "J12"},
        {"a purchase return in red ink",
         [&](qint64 by) {
             TradeDocument doc = returning(kSides[0], QStringLiteral("CT1"), {{"G1", "5"}});
             fillVoucher(doc.voucher, 5000);
             // A red voucher has the same accounts with negative amounts. Its size of 5000 is what
             // has to match the return, so the sign itself is no reason for a refusal, and the
             // cent is applied with the sign turned as well.
             for (VoucherLine& l : doc.voucher.lines) {
                 l.debit = -l.debit;
                 l.credit = -l.credit;
             }
             off(doc.voucher, -by);
             return Kv_Jxc::SaveReturn(doc);
         },
         "J04"},
        {"a payment: the amount paid and the part settled",
         [&](qint64 by) {
             PaymentDocument doc = settling(kSides[0], QStringLiteral("FK1"), {{"D1", 2500}});
             doc.amountPaid = QStringLiteral("80");
             // 8000 for the 80 paid and 2500 for the part settled make 10500.
             fillVoucher(doc.voucher, 10500 + by);
             return Kv_Jxc::SavePayment(doc);
         },
         "J06"},
        {"an advance: the amount",
         [&](qint64 by) {
             PaymentDocument doc = payment(QStringLiteral("预付款"));
             fillVoucher(doc.voucher, 8000 + by);
             return Kv_Jxc::SavePayment(doc);
         },
         "J06"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const QString type = QString::fromLatin1(c.type);
        const QString before = count(QStringLiteral("jxcgczb"), QStringLiteral("[djlx]='%1'").arg(type)) + QLatin1Char('/') + count(QStringLiteral("xpzk"));
        // One cent is enough for the refusal. The second save uses the same document number, so
        // its success also shows that the refused one did not occupy it.
        EXPECT_EQ(c.save(1), JxcSave::kVoucherTotal);
        EXPECT_EQ(count(QStringLiteral("jxcgczb"), QStringLiteral("[djlx]='%1'").arg(type)) + QLatin1Char('/') + count(QStringLiteral("xpzk")), before)
            << "nothing written";
        EXPECT_EQ(c.save(0), JxcSave::kSaved);
    }
    EXPECT_EQ(JxcSave::ResultMessage(JxcSave::kVoucherTotal, JxcSave::Form::Trade, {}, {}),
              QStringLiteral("凭证金额与单据金额不一致，请重新生成凭证！"));

    // Apart from the ledger no voucher is booked, so none can disagree.
    setJoined(false);
    // The voucher is for 1 cent against a document of 10000 and would be refused while joined. The
    // number CG002 is used because the first case has stored CG001.
    TradeDocument separated = purchase(QStringLiteral("CG002"));
    fillVoucher(separated.voucher, 1);
    EXPECT_EQ(Kv_Jxc::SaveInvoice(separated), JxcSave::kSaved);
}

} // namespace
