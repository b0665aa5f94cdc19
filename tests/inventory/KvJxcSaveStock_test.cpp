// The saves of goods notes, warehouse documents, transfers and price adjustments on a real book: the
// order of their refusals, what they store, their vouchers, and the batch check of stock lines.
#include "inventory/store/Kv_JxcSaveStock.h"

#include "InventoryBook.h"
#include "core/mdlDAO.h"
#include "inventory/store/KvJxc.h"
#include "support/BookFixture.h"

#include <functional>
#include <tuple>

namespace {

using inventorytest::InventoryBookTest;
using Kv_Jxc::StockDocument;
using Kv_Jxc::VoucherLine;

// A grid row of a warehouse document, a transfer: quantity, price, amount in cents, batch, goods.
QStringList stockRow(const QString& goods, const QString& qty, const QString& price, const QString& cents,
                     const QString& batch = {})
{
    // Counted from 0, the batch is column 6 and the goods code column 7. The amount is given in
    // cents, so 10000 is 100.00.
    return {QStringLiteral("货物") + goods, {}, {}, qty, price, cents, batch, goods};
}
// A grid row of a goods-in note J03: source quantity, quantity, loss, price, amount in cents, batch, goods.
QStringList purchaseNoteRow(const QString& goods, const QString& qty, const QString& cents, const QString& batch = {})
{
    // The batch is column 8 and the goods code column 9 here. The price is 2.5 whatever the
    // amount: 4 at 2.5 beside 100.00 shows that a save stores the amount it is given and does not
    // multiply it out.
    return {QStringLiteral("货物") + goods, {}, {}, qty, qty, QStringLiteral("0"), QStringLiteral("2.5"), cents, batch, goods};
}
// A grid row of a goods-out note J13: source quantity, quantity, batch, goods.
QStringList salesNoteRow(const QString& goods, const QString& qty, const QString& batch = {})
{
    // The quantity is column 4, the batch column 7 and the goods code column 8. Price and amount
    // are left empty, since a goods-out note takes them from sourcePrices and sourceAmounts of the
    // document.
    return {QStringLiteral("货物") + goods, {}, {}, qty, qty, {}, {}, batch, goods};
}

// Writes the cells from column 0 on. Columns beyond a shorter row keep what they held before, and
// an empty list changes nothing.
void setRow(StockDocument& d, int row, const QStringList& cells)
{
    for (int c = 0; c < cells.size(); ++c)
        d.grid.set(row, c, cells[c]);
}

// Fixture with the master data every save checks against: supplier S1, customer C1, staff E1,
// department D1, warehouses 01 to 03 and three accounts. Goods A are kept without batches, and
// goods B need a batch on each line with a quantity. The helpers build documents that pass, and a
// test then spoils the one thing it is about.
class StockSaveTest : public InventoryBookTest {
protected:
    void SetUp() override
    {
        InventoryBookTest::SetUp();
        setUpModule();
        // The documents below are dated 5 March 2024, inside this period.
        setPeriod(2024, 3);
        addAccount(QStringLiteral("1405"), QStringLiteral("库存商品"));
        addAccount(QStringLiteral("5001"), QStringLiteral("生产成本"));
        addAccount(QStringLiteral("2202"), QStringLiteral("应付账款"));
        testsupport::InsertRow(QStringLiteral("gys"), {{QStringLiteral("dm"), QStringLiteral("S1")}, {QStringLiteral("mc"), QStringLiteral("甲厂")}});
        addCustomer(QStringLiteral("C1"), QStringLiteral("乙店"));
        testsupport::InsertRow(QStringLiteral("zhiyuan"), {{QStringLiteral("职员代码"), QStringLiteral("E1")},
                                                           {QStringLiteral("职员姓名"), QStringLiteral("张三")}});
        testsupport::InsertRow(QStringLiteral("bumen"), {{QStringLiteral("bmdm"), QStringLiteral("D1")}, {QStringLiteral("bmmc"), QStringLiteral("车间")}});
        // Several warehouses are needed for the transfers, and a price adjustment writes a line
        // for each of them.
        for (const char* w : {"01", "02", "03"})
            addWarehouse(QString::fromLatin1(w));
        // The costing method decides about batches: with F01 a typed batch is dropped, with F05 a
        // missing one is refused.
        addItem(QStringLiteral("A"), QStringLiteral("F01"));
        addItem(QStringLiteral("B"), QStringLiteral("F05"));
    }

    // A document of the type numbered dh in March 2024, handled by E1, from warehouse 01.
    static StockDocument document(const QString& type, const QString& dh, const QList<QStringList>& rows)
    {
        StockDocument d;
        d.type = type;
        d.date = QStringLiteral("2024-3-5");
        d.preparer = QStringLiteral("张三");
        // Of these fields 2 is the number, 3 the warehouse, 6 the summary and 9 the staff code.
        // Field 7 is the department of a warehouse document and may stay empty.
        d.fields = QStringList(21);
        d.fields[2] = dh;
        d.fields[3] = QStringLiteral("01");
        d.fields[6] = QStringLiteral("入库");
        d.fields[9] = QStringLiteral("E1");
        // Grid rows count from 1, and so do the row numbers a refused save returns. An empty list
        // in rows leaves a blank grid row.
        for (int r = 0; r < rows.size(); ++r)
            setRow(d, r + 1, rows[r]);
        // Only a suggestion: without keepNumber the save gives the next free number, so a second
        // receipt built with 1 is stored with voucher 2.
        d.voucher.number = QStringLiteral("1");
        return d;
    }
    // A goods note: party in field 3, warehouse in field 7.
    static StockDocument note(const QString& type, const QString& dh, const QString& party, const QList<QStringList>& rows)
    {
        // Builds on document and moves the warehouse, since field 3 is needed for the party.
        StockDocument d = document(type, dh, rows);
        d.fields[3] = party;
        d.fields[7] = QStringLiteral("01");
        d.sourceNumber = QStringLiteral("CG01");
        // a return's notes move what the return returned: the source returns each row's goods
        const QString returnType = type == QStringLiteral("J05") ? QStringLiteral("J04") : type == QStringLiteral("J15") ? QStringLiteral("J14") : QString();
        // The loop does nothing for other types, whose returnType is empty. Columns 8 and 4 are
        // goods and quantity in the layout of salesNoteRow, which the rows of J05 and J15 have to
        // follow.
        for (int r = 0; !returnType.isEmpty() && r < rows.size(); ++r)
            testsupport::InsertRow(QStringLiteral("jxcgcfb"), {{QStringLiteral("djlx"), returnType}, {QStringLiteral("dh"), d.sourceNumber},
                                                               {QStringLiteral("sxh"), QString::number(r + 1)},
                                                               {QStringLiteral("hwdm"), rows[r].value(8)},
                                                               {QStringLiteral("sl"), rows[r].value(4)}});
        return d;
    }
    // The name has to be the account's own name in the book, because a line whose name differs
    // from it is refused. Amounts are in cents.
    static VoucherLine voucherLine(const QString& code, const QString& name, qint64 debit, qint64 credit)
    {
        VoucherLine l;
        l.code = code;
        l.name = name;
        l.summary = QStringLiteral("入库");
        l.debit = vb::Cents::fromCents(debit);
        l.credit = vb::Cents::fromCents(credit);
        return l;
    }
    // A product receipt of 100.00 of A with its voucher 库存商品 / 生产成本.
    static StockDocument productReceipt(const QString& dh)
    {
        // 4 at 25 makes 100.00, the same 10000 cents as both sides of the voucher. A test that
        // changes the amount must change the voucher lines with it, or the save refuses the total.
        StockDocument d = document(QStringLiteral("J23"), dh, {stockRow(QStringLiteral("A"), QStringLiteral("4"), QStringLiteral("25"), QStringLiteral("10000"))});
        d.account = QStringLiteral("5001");
        d.voucher.lines = {voucherLine(QStringLiteral("1405"), QStringLiteral("库存商品"), 10000, 0),
                           voucherLine(QStringLiteral("5001"), QStringLiteral("生产成本"), 0, 10000)};
        return d;
    }
    // Reads a single value, so it is meant for a type with one stored document; tests with two
    // receipts query the table themselves.
    static QString header(const QString& type, const QString& columns)
    {
        return text(QStringLiteral("SELECT %1 FROM [jxcgczb] WHERE [djlx]='%2'").arg(columns, type));
    }
    // The lines of a price adjustment share one sxh per goods, and hsdj counts the warehouses
    // within it, so both are needed for a fixed order.
    static QStringList lines(const QString& type, const QString& columns)
    {
        return column(QStringLiteral("SELECT %1 FROM [jxcgcfb] WHERE [djlx]='%2' ORDER BY [sxh], [hsdj]").arg(columns, type));
    }
    // The same table holds numbering rows such as J23name. The length of 3 keeps them out of the
    // count.
    static QString documents() { return text(QStringLiteral("SELECT Count(*) FROM [jxcgczb] WHERE [djlx] LIKE 'J*' AND Len([djlx])=3")); }
    // Counts voucher lines, not vouchers: one voucher with a debit and a credit line counts as 2.
    static QString voucherRows() { return text(QStringLiteral("SELECT Count(*) FROM [xpzk]")); }
    // The counters that moved, by key.
    static QString counters()
    {
        // Counters still at zero are left out, so an untouched book gives an empty string. The
        // keys are named one by one, so another entry of this table cannot disturb the comparison.
        return column(QStringLiteral("SELECT [f1] & '=' & [f2] FROM [kvjxc] WHERE Val([f2])<>0 AND [f1] IN ('进销存业务流','smallid','J03','J21','J23') ORDER BY [f1]"))
            .join(u' ');
    }
    // Puts a batch into a warehouse as opening stock, 5 at 2 making 10, without any document that
    // brought it there.
    static void openingBatch(const QString& item, const QString& warehouse, const QString& pc)
    {
        testsupport::InsertRow(QStringLiteral("jxckcgcb"),
                               {{QStringLiteral("chdm"), item}, {QStringLiteral("ckdm"), warehouse}, {QStringLiteral("sl"), QStringLiteral("5")},
                                {QStringLiteral("dj"), QStringLiteral("2")}, {QStringLiteral("je"), QStringLiteral("10")},
                                {QStringLiteral("pc"), pc}, {QStringLiteral("fsrq"), QStringLiteral("2")}});
    }
};

// ---- The save protocol

TEST_F(StockSaveTest, ANewGoodsInNoteStoresHeaderLinesVoucherAndMovesTheCounters)
{
    StockDocument d = note(QStringLiteral("J03"), QStringLiteral("CR01"), QStringLiteral("S1"),
                           {purchaseNoteRow(QStringLiteral("A"), QStringLiteral("4"), QStringLiteral("10000")),
                            purchaseNoteRow(QStringLiteral("B"), QStringLiteral("2"), QStringLiteral("5050"), QStringLiteral("3"))});
    // Indexed by grid row, so entry 0 is empty and row 1 has 25.00.
    d.unitCosts = QStringList{{}, QStringLiteral("25.00"), QStringLiteral("25.25")};
    // The voucher total of 15050 cents is the sum of the two rows, 10000 and 5050.
    d.voucher.lines = {voucherLine(QStringLiteral("1405"), QStringLiteral("库存商品"), 15050, 0),
                       voucherLine(QStringLiteral("2202"), QStringLiteral("应付账款"), 0, 15050)};
    ASSERT_EQ(Kv_Jxc::SavePurchaseReceipt(d), JxcSave::kSaved);

    // The save hands the numbers it gave back in the document. A later save with isNew false
    // relies on them.
    EXPECT_EQ(d.id, QStringLiteral("1"));
    EXPECT_EQ(d.flow, QStringLiteral("1"));
    EXPECT_EQ(d.smallId, QStringLiteral("1"));
    // The test sets no voucher word; the save chose it.
    EXPECT_EQ(d.voucher.word, QStringLiteral("记"));
    EXPECT_EQ(d.voucher.number, QStringLiteral("1"));
    // The header holds the total in cents written with two decimals, so 150.50 appears as
    // 15050.00, while the lines below hold 100.00 and 50.50.
    EXPECT_EQ(header(QStringLiteral("J03"), QStringLiteral("[id] & '/' & [smallid] & '/' & [gys] & '/' & [cka] & '/' & [ydh] & '/' & "
                                                           "[pzlx] & [pzh] & '/' & [jkhj] & '/' & [zhj] & '/' & [LSZD3] & '/' & [zy]")),
              QStringLiteral("1/1/S1/01/CG01/记1/15050.00/15050.00/1/入库"));
    // A line without a batch stores Null and not an empty string, which IIf makes visible.
    EXPECT_EQ(lines(QStringLiteral("J03"), QStringLiteral("[sxh] & '/' & [hwdm] & '/' & [ydhsl] & '/' & [sl] & '/' & [sh] & '/' & [dj] & '/' & "
                                                          "[je] & '/' & IIf(IsNull([pc]),'<null>',[pc]) & '/' & [hsdj]")),
              (QStringList{QStringLiteral("1/A/4/4/0/2.5/100.00/<null>/25.00"), QStringLiteral("2/B/2/2/0/2.5/50.50/3/25.25")}));
    EXPECT_EQ(voucherRows(), QStringLiteral("2"));
    EXPECT_EQ(text(QStringLiteral("SELECT [Fmodule] FROM [xpzk] WHERE [Fcash]='1'")), QStringLiteral("进销存"));
    EXPECT_EQ(counters(), QStringLiteral("J03=1 smallid=1 进销存业务流=1"));
    // The save also remembers the summary for its document type.
    EXPECT_EQ(text(QStringLiteral("SELECT [f3] FROM [kvjxc] WHERE [f1]='摘要' AND [f2]='J03'")), QStringLiteral("入库"));
}

TEST_F(StockSaveTest, SavingAgainKeepsIdFlowNumberSmallidAndTheVoucherNumber)
{
    StockDocument d = productReceipt(QStringLiteral("CP01"));
    ASSERT_EQ(Kv_Jxc::SaveStockReceipt(d), JxcSave::kSaved);
    // The second receipt takes number 2 everywhere. Without it, keeping the old numbers and taking
    // the latest ones would look the same.
    StockDocument other = productReceipt(QStringLiteral("CP02"));
    ASSERT_EQ(Kv_Jxc::SaveStockReceipt(other), JxcSave::kSaved);
    ASSERT_EQ(d.voucher.number, QStringLiteral("1"));

    // The document number changes as well, so the stored document can only be found again by the
    // id from its first save.
    d.isNew = false;
    // Voucher 2 is already in use by CP02; keepNumber makes the changed document stay on voucher
    // 1.
    d.voucher.keepNumber = true;
    d.fields[2] = QStringLiteral("CP01-改");
    // The amount falls to 2 at 25, which is 50.00, and the voucher lines follow it to 5000 cents.
    setRow(d, 1, stockRow(QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("25"), QStringLiteral("5000")));
    d.voucher.lines = {voucherLine(QStringLiteral("1405"), QStringLiteral("库存商品"), 5000, 0),
                       voucherLine(QStringLiteral("5001"), QStringLiteral("生产成本"), 0, 5000)};
    ASSERT_EQ(Kv_Jxc::SaveStockReceipt(d), JxcSave::kSaved);

    EXPECT_EQ(column(QStringLiteral("SELECT [dh] & '/' & [id] & '/' & [smallid] & '/' & [LSZD3] & '/' & [pzh] & '/' & [jkhj] FROM [jxcgczb] "
                                    "WHERE [djlx]='J23' ORDER BY [id]")),
              (QStringList{QStringLiteral("CP01-改/1/1/1/1/5000.00"), QStringLiteral("CP02/2/2/2/2/10000.00")}));
    // One debit row per voucher number: the rows of 100.00 under voucher 1 were replaced and not
    // added to.
    EXPECT_EQ(column(QStringLiteral("SELECT [Fnum] & '/' & [Fdebit] FROM [xpzk] WHERE [Fdebit]<>'' ORDER BY Val([Fnum])")),
              (QStringList{QStringLiteral("1/50.00"), QStringLiteral("2/100.00")}));
    // Two documents were created, and the third save moved no counter.
    EXPECT_EQ(counters(), QStringLiteral("J23=2 smallid=2 进销存业务流=2"));
}

TEST_F(StockSaveTest, ATakenNumberRefusesWithCountersNumberingAndVoucherUnchanged)
{
    StockDocument requisition = document(QStringLiteral("J21"), QStringLiteral("LL01"), {});
    ASSERT_EQ(Kv_Jxc::SaveRequisition(requisition), JxcSave::kSaved);
    // Runs the numbering for J23 before the comparison values are read, so that the refused save
    // is measured against a numbering already in use.
    KvJxc::GetDefaultDocumentNo(QStringLiteral("J23"));
    StockDocument first = productReceipt(QStringLiteral("CP01"));
    ASSERT_EQ(Kv_Jxc::SaveStockReceipt(first), JxcSave::kSaved);
    const QString numbering = text(QStringLiteral("SELECT [jkhj] FROM [jxcgczb] WHERE [djlx]='J23name'"));
    const QString before = counters();

    // A product receipt writes its voucher before it checks its number: the refusal takes it away again.
    StockDocument taken = productReceipt(QStringLiteral("CP01"));
    // The voucher of this receipt is complete and balanced, so nothing but the taken number CP01
    // can refuse it.
    EXPECT_EQ(Kv_Jxc::SaveStockReceipt(taken), JxcSave::kNumberTaken);
    EXPECT_EQ(counters(), before);
    EXPECT_EQ(text(QStringLiteral("SELECT [jkhj] FROM [jxcgczb] WHERE [djlx]='J23name'")), numbering);
    EXPECT_EQ(voucherRows(), QStringLiteral("2"));
    // The last number used for the word 记 is still 1, so the refused voucher leaves no gap in the
    // numbering.
    EXPECT_EQ(text(QStringLiteral("SELECT [pzh3] FROM [m4box] WHERE [lb]='记'")), QStringLiteral("1"));
    EXPECT_TRUE(taken.id.isEmpty()) << "a refused save hands nothing back";
    // The number is the 1 set by document, not the 2 the refused voucher would have had.
    EXPECT_EQ(taken.voucher.number, QStringLiteral("1"));

    // A requisition has no voucher to take back, but its number is refused in the same way.
    StockDocument second = document(QStringLiteral("J21"), QStringLiteral("LL01"), {});
    EXPECT_EQ(Kv_Jxc::SaveRequisition(second), JxcSave::kNumberTaken);
    EXPECT_EQ(documents(), QStringLiteral("2"));
}

TEST_F(StockSaveTest, AClosedMonthRefusesBeforeAnythingElse)
{
    // Closes March, the month of the document.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [sfjz3]=True"));
    // Everything else is wrong too: warehouse, department, staff and goods. Each would be refused
    // for itself, so the answer kMonthClosed from all four saves proves that the month is tested
    // first.
    StockDocument wrong = document(QStringLiteral("J21"), QStringLiteral("LL01"), {stockRow(QStringLiteral("ZZ"), QStringLiteral("1"), {}, {})});
    wrong.fields[3] = QStringLiteral("99");
    wrong.fields[7] = QStringLiteral("99");
    wrong.fields[9] = QStringLiteral("99");
    EXPECT_EQ(Kv_Jxc::SaveRequisition(wrong), JxcSave::kMonthClosed);
    EXPECT_EQ(Kv_Jxc::SaveTransfer(wrong), JxcSave::kMonthClosed);
    EXPECT_EQ(Kv_Jxc::SavePriceAdjustment(wrong), JxcSave::kMonthClosed);
    EXPECT_EQ(Kv_Jxc::SaveSalesIssue(wrong), JxcSave::kMonthClosed);
    EXPECT_EQ(documents(), QStringLiteral("0"));
}

TEST_F(StockSaveTest, LinesAreNumberedOverStoredRowsAndAnUnknownGoodsCodeReturnsItsRow)
{
    const QStringList a = stockRow(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("100"));
    const QStringList zero = stockRow(QStringLiteral("A"), QStringLiteral("0"), {}, {});
    // Rows 1, 2 and 5 are filled and rows 3 and 4 blank. The stored lines are numbered 1, 2 and 3
    // without a gap.
    StockDocument d = document(QStringLiteral("J21"), QStringLiteral("LL01"), {a, zero, {}, {}, a});
    ASSERT_EQ(Kv_Jxc::SaveRequisition(d), JxcSave::kSaved);
    EXPECT_EQ(lines(QStringLiteral("J21"), QStringLiteral("[sxh] & '/' & [sl]")),
              (QStringList{QStringLiteral("1/1"), QStringLiteral("2/0"), QStringLiteral("3/1")}))
        << "a warehouse document keeps a line of quantity 0";
    EXPECT_EQ(header(QStringLiteral("J21"), QStringLiteral("[jkhj] & '/' & [zhj]")), QStringLiteral("200.00/200.00"));

    StockDocument unknown = document(QStringLiteral("J21"), QStringLiteral("LL02"), {a, a, {}, {}, stockRow(QStringLiteral("ZZ"), QStringLiteral("1"), {}, {})});
    // The result is grid row 5, where the user sees the bad code, and not 3, which the line would
    // have been when stored.
    EXPECT_EQ(Kv_Jxc::SaveRequisition(unknown), 5);
    EXPECT_EQ(documents(), QStringLiteral("1"));

    // A goods note skips a line of quantity 0 and does not count it.
    StockDocument issue = note(QStringLiteral("J13"), QStringLiteral("XC01"), QStringLiteral("C1"),
                               {salesNoteRow(QStringLiteral("A"), QStringLiteral("0")), salesNoteRow(QStringLiteral("A"), QStringLiteral("3"))});
    // Source prices and amounts are found by grid row and not by stored line. Row 1 is skipped, so
    // the first stored line must carry 8 and 24.00 from row 2; taking 9 and 0.00 would mean the
    // index had slipped.
    issue.sourcePrices = QStringList{{}, QStringLiteral("9"), QStringLiteral("8")};
    issue.sourceAmounts = QStringList{{}, QStringLiteral("0.00"), QStringLiteral("24.00")};
    ASSERT_EQ(Kv_Jxc::SaveSalesIssue(issue), JxcSave::kSaved);
    EXPECT_EQ(lines(QStringLiteral("J13"), QStringLiteral("[sxh] & '/' & [sl] & '/' & [dj] & '/' & [je]")), QStringList{QStringLiteral("1/3/8/24.00")});
    // A goods-out note stores a total of 0 and has no voucher number, although its line has an
    // amount.
    EXPECT_EQ(header(QStringLiteral("J13"), QStringLiteral("[LSZD2] & '/' & [jkhj] & '/' & [pzh]")), QStringLiteral("C1/0/"));
}

// Amounts past what a double holds exactly are stored digit for digit, and so is their total.
TEST_F(StockSaveTest, AmountsAndTheirTotalAreStoredDigitForDigit)
{
    // 9007199254740993 is 2 to the power of 53 plus 1, the first whole number a double cannot
    // hold. Together with 123456789012345678 it makes 132463988267086671, and a sum run through a
    // double would lose the last digits.
    StockDocument d = document(QStringLiteral("J21"), QStringLiteral("LL01"),
                               {stockRow(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("90071992547409.93"), QStringLiteral("9007199254740993")),
                                stockRow(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("1234567890123456.78"), QStringLiteral("123456789012345678"))});
    ASSERT_EQ(Kv_Jxc::SaveRequisition(d), JxcSave::kSaved);
    EXPECT_EQ(lines(QStringLiteral("J21"), QStringLiteral("[dj] & '/' & [je]")),
              (QStringList{QStringLiteral("90071992547409.93/90071992547409.93"), QStringLiteral("1234567890123456.78/1234567890123456.78")}));
    EXPECT_EQ(header(QStringLiteral("J21"), QStringLiteral("[jkhj] & '/' & [zhj]")), QStringLiteral("132463988267086671.00/132463988267086671.00"));
}

TEST_F(StockSaveTest, ChecksRefuseInTheOrderOfEachFamily)
{
    // Takes the document by value, so what a save writes back is lost and the next check starts
    // from the same input.
    auto run = [](StockDocument d, int (*save)(StockDocument&)) { return save(d); };

    // Unknown department before unknown warehouse; an empty department passes.
    StockDocument d = document(QStringLiteral("J21"), QStringLiteral("LL01"), {});
    // Department and warehouse are both wrong. Each step mends the fault just reported and so
    // uncovers the next check.
    d.fields[7] = QStringLiteral("99");
    d.fields[3] = QStringLiteral("99");
    EXPECT_EQ(run(d, Kv_Jxc::SaveRequisition), JxcSave::kUnknownDepartment);
    d.fields[7] = QString();
    EXPECT_EQ(run(d, Kv_Jxc::SaveRequisition), JxcSave::kUnknownWarehouse);
    d.fields[3] = QStringLiteral("01");
    // Unlike the department, the staff code may not be empty.
    d.fields[9] = QString();
    EXPECT_EQ(run(d, Kv_Jxc::SaveRequisition), JxcSave::kUnknownStaff);
    d.fields[9] = QStringLiteral("E1");
    d.fields[7] = QStringLiteral("D1");
    EXPECT_EQ(run(d, Kv_Jxc::SaveRequisition), JxcSave::kSaved);
    EXPECT_EQ(header(QStringLiteral("J21"), QStringLiteral("[bm] & '/' & [cka]")), QStringLiteral("D1/01"));

    // Goods notes: party, warehouse (field 7), staff.
    StockDocument n = note(QStringLiteral("J05"), QStringLiteral("CC01"), QStringLiteral("C1"), {});
    n.fields[7] = QStringLiteral("99");
    // C1 is a customer and no supplier, so the same note fails on its party in one save and gets
    // as far as the warehouse in the other. With S1 below it is the other way round.
    EXPECT_EQ(run(n, Kv_Jxc::SavePurchaseReturnIssue), JxcSave::kUnknownSupplier);
    EXPECT_EQ(run(n, Kv_Jxc::SaveSalesIssue), JxcSave::kUnknownWarehouse);
    n.fields[3] = QStringLiteral("S1");
    EXPECT_EQ(run(n, Kv_Jxc::SaveSalesReturnReceipt), JxcSave::kUnknownCustomer);
    EXPECT_EQ(run(n, Kv_Jxc::SavePurchaseReturnIssue), JxcSave::kUnknownWarehouse);

    // Other stock-ins and stock-outs check their change type first.
    testsupport::InsertRow(QStringLiteral("kcbdlxb"), {{QStringLiteral("mc"), QStringLiteral("赠品")}, {QStringLiteral("crklx"), 1}});
    StockDocument other = document(QStringLiteral("J26"), QStringLiteral("CK01"), {});
    other.fields[7] = QStringLiteral("99");
    // The department 99 is wrong as well, but the change type is reported first. As a J25 the same
    // type is accepted, and then the department is refused.
    other.changeType = QStringLiteral("赠品");
    EXPECT_EQ(run(other, Kv_Jxc::SaveOtherIssue), JxcSave::kUnknownChangeType) << "a stock-in type on a stock-out";
    other.type = QStringLiteral("J25");
    EXPECT_EQ(run(other, Kv_Jxc::SaveOtherReceipt), JxcSave::kUnknownDepartment);
    other.fields[7] = QString();
    // The test adds no change types of these names, yet 借入 is accepted for a stock-in and 借出 for a
    // stock-out.
    for (const auto& [type, name, save] : {std::tuple{QStringLiteral("J25"), QStringLiteral("借入"), &Kv_Jxc::SaveOtherReceipt},
                                           std::tuple{QStringLiteral("J26"), QStringLiteral("借出"), &Kv_Jxc::SaveOtherIssue}}) {
        SCOPED_TRACE(name.toStdString());
        other.type = type;
        other.changeType = name;
        EXPECT_EQ(run(other, save), JxcSave::kSaved);
        // The name of the change type is stored in the header column fph.
        EXPECT_EQ(header(type, QStringLiteral("[fph]")), name);
    }
    other.type = QStringLiteral("J26");
    // CK01 was stored as a J26 in the loop, so a new number keeps a taken number out of this
    // check.
    other.fields[2] = QStringLiteral("CK02");
    // 借入 has a direction too and is refused on a stock-out.
    other.changeType = QStringLiteral("借入");
    EXPECT_EQ(run(other, Kv_Jxc::SaveOtherIssue), JxcSave::kUnknownChangeType);
}

TEST_F(StockSaveTest, ADatabaseErrorRollsBackTheWholeSaveWithItsVoucher)
{
    // Storing a goods-in line needs this column, so the save runs into a database error with a
    // document that is otherwise correct.
    mdlDAO::DropField(QStringLiteral("jxcgcfb"), QStringLiteral("sh"));
    StockDocument d = note(QStringLiteral("J03"), QStringLiteral("CR01"), QStringLiteral("S1"),
                           {purchaseNoteRow(QStringLiteral("A"), QStringLiteral("4"), QStringLiteral("10000"))});
    d.voucher.lines = {voucherLine(QStringLiteral("1405"), QStringLiteral("库存商品"), 10000, 0),
                       voucherLine(QStringLiteral("2202"), QStringLiteral("应付账款"), 0, 10000)};
    EXPECT_EQ(Kv_Jxc::SavePurchaseReceipt(d), JxcSave::kDatabaseError);
    EXPECT_EQ(documents(), QStringLiteral("0"));
    EXPECT_EQ(voucherRows(), QStringLiteral("0"));
    // An empty string means that no counter moved, so the numbers the save drew were given back
    // with the rest.
    EXPECT_EQ(counters(), QString());
    EXPECT_TRUE(d.id.isEmpty());
}

// ---- Vouchers of stock documents

TEST_F(StockSaveTest, SeparatedFromTheLedgerTheDocumentKeepsNoVoucherAndItsOldOneGoes)
{
    StockDocument d = productReceipt(QStringLiteral("CP01"));
    ASSERT_EQ(Kv_Jxc::SaveStockReceipt(d), JxcSave::kSaved);
    ASSERT_EQ(voucherRows(), QStringLiteral("2"));
    // Cuts the inventory off from the ledger after the receipt has already stored a voucher.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [sfjhzw]=False"));

    d.isNew = false;
    d.voucher.keepNumber = true;
    // The document still carries its voucher lines and keepNumber. The save ignores both and
    // removes the two rows booked before.
    ASSERT_EQ(Kv_Jxc::SaveStockReceipt(d), JxcSave::kSaved);
    // The brackets show that word and number are really empty.
    EXPECT_EQ(header(QStringLiteral("J23"), QStringLiteral("'[' & [pzlx] & '/' & [pzh] & ']'")), QStringLiteral("[/]"));
    EXPECT_EQ(voucherRows(), QStringLiteral("0"));
    // The number is cleared in the caller's document as well, so it no longer points to the
    // deleted voucher.
    EXPECT_TRUE(d.voucher.number.isEmpty());
}

TEST_F(StockSaveTest, AMaterialReturnWritesNoVoucherAndDeletesTheOneItHad)
{
    // A voucher the return had from before (module tag and number as stored with it), and one entered by hand.
    addVoucherLine(QStringLiteral("1405"), 4, {{QStringLiteral("fmodule"), QStringLiteral("进销存")}});
    // This voucher has no inventory tag set by the test and must survive both saves.
    addVoucherLine(QStringLiteral("1405"), 5);
    StockDocument d = document(QStringLiteral("J22"), QStringLiteral("TL01"),
                               {stockRow(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("12.5"), QStringLiteral("1250")),
                                stockRow(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0")),
                                stockRow(QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("3.125"), QStringLiteral("625")),
                                stockRow(QStringLiteral("A"), QStringLiteral("1"), QString(), QStringLiteral("0"))});
    // A proper voucher for the document's 12.50 and 6.25, so it is the type J22 and not a fault in
    // the lines that keeps it from being written.
    d.voucher.lines = {voucherLine(QStringLiteral("1405"), QStringLiteral("库存商品"), 1875, 0),
                       voucherLine(QStringLiteral("5001"), QStringLiteral("生产成本"), 0, 1875)};
    ASSERT_EQ(Kv_Jxc::SaveStockReceipt(d), JxcSave::kSaved);
    EXPECT_EQ(voucherRows(), QStringLiteral("2"));
    // Each line carries the number of lines in the document: 4 here, including the two without an
    // amount, and 1 after the second save.
    EXPECT_EQ(lines(QStringLiteral("J22"), QStringLiteral("[zzse]")), QStringList(4, QStringLiteral("4")));
    EXPECT_EQ(header(QStringLiteral("J22"), QStringLiteral("[pzh] & '/' & [jkhj]")), QStringLiteral("/1875.00"));

    d.isNew = false;
    // Names the older voucher 记-4 as the one belonging to this return, so that saving again has
    // something to delete.
    d.voucher.word = QStringLiteral("记");
    d.voucher.number = QStringLiteral("4");
    d.voucher.keepNumber = true;
    // Empties the grid first. Setting row 1 alone would leave rows 2 to 4 to be stored again.
    d.grid = {};
    setRow(d, 1, stockRow(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("7"), QStringLiteral("700")));
    ASSERT_EQ(Kv_Jxc::SaveStockReceipt(d), JxcSave::kSaved);
    EXPECT_EQ(column(QStringLiteral("SELECT [Fnum] FROM [xpzk]")), QStringList{QStringLiteral("5")});
    EXPECT_EQ(lines(QStringLiteral("J22"), QStringLiteral("[zzse]")), QStringList{QStringLiteral("1")});
}

TEST_F(StockSaveTest, VoucherRefusalsBecomeSaveCodes)
{
    StockDocument noAccount = productReceipt(QStringLiteral("CP01"));
    // The account 5001 exists, but its name in the book is 生产成本. The result adds the index of the
    // line, counted from 0, so lines[1] gives 1.
    noAccount.voucher.lines[1].name = QStringLiteral("成本");
    EXPECT_EQ(Kv_Jxc::SaveStockReceipt(noAccount), JxcSave::kVoucherLine + 1);

    StockDocument tooLong = productReceipt(QStringLiteral("CP01"));
    // The lines carry no amounts, so it is their number alone that the save refuses.
    tooLong.voucher.lines.assign(212, voucherLine(QStringLiteral("1405"), QStringLiteral("库存商品"), 0, 0));
    EXPECT_EQ(Kv_Jxc::SaveStockReceipt(tooLong), JxcSave::kVoucherTooLong);

    // Turns 记 into a word for transfer vouchers only, which leaves no word that fits the receipt.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [m4box] SET [pzlbsx]='转帐凭证' WHERE [lb]='记'"));
    StockDocument noWord = productReceipt(QStringLiteral("CP01"));
    EXPECT_EQ(Kv_Jxc::SaveStockReceipt(noWord), JxcSave::kNoVoucherWord);
    // CP01 could be used three times because none of the refused saves left a document behind.
    EXPECT_EQ(documents(), QStringLiteral("0"));
    EXPECT_EQ(voucherRows(), QStringLiteral("0"));
}

TEST_F(StockSaveTest, TheVoucherIsBookedInTheDocumentsMonthAndLastYearsDocumentIsRefused)
{
    // A proposal dated in a closed February does not take the March document's voucher there.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [sfjz2]=True"));
    StockDocument d = productReceipt(QStringLiteral("CP01"));
    // The proposal says 1 February, but the document's date of 5 March decides. Were the
    // proposal's date used, the closed February would be hit.
    d.voucher.header.year = 2024;
    d.voucher.header.month = 2;
    d.voucher.header.day = 1;
    ASSERT_EQ(Kv_Jxc::SaveStockReceipt(d), JxcSave::kSaved);
    // With DISTINCT one result means that both voucher rows carry the same month and date.
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT [ue] & '|' & Format([Fdate],'yyyy-m-d') FROM [xpzk]")),
              QStringList{QStringLiteral("3|2024-3-5")});

    StockDocument lastYear = productReceipt(QStringLiteral("CP02"));
    // Same month and day, but the year before. The month alone would match the book, so the year
    // has to be tested too.
    lastYear.date = QStringLiteral("2023-3-5");
    EXPECT_EQ(Kv_Jxc::SaveStockReceipt(lastYear), JxcSave::kOutsideBookYear);
    EXPECT_EQ(documents(), QStringLiteral("1"));
    EXPECT_EQ(voucherRows(), QStringLiteral("2"));
}

// Every stock family that books a voucher: the voucher carries the document's amount.
TEST_F(StockSaveTest, AVoucherForAnotherAmountThanTheDocumentIsRefusedAndNothingIsWritten)
{
    testsupport::InsertRow(QStringLiteral("kcbdlxb"), {{QStringLiteral("mc"), QStringLiteral("盘盈")}, {QStringLiteral("crklx"), 1}});
    // The layout of a sales return note: quantity in column 4, price in 5, cents in 6 and goods in
    // 8. 2 at 25 makes the 5000 cents expected below.
    const QStringList salesReturnRow{QStringLiteral("货物A"), {}, {}, QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("25"),
                                     QStringLiteral("5000"), {}, QStringLiteral("A")};
    // The document comes from a function because a save writes into it, and each attempt needs a
    // new one.
    struct Case {
        const char* type;
        std::function<StockDocument()> make;
        std::function<int(StockDocument&)> save;
        qint64 amount;
    };
    const Case cases[] = {
        {"J03", [] { return note(QStringLiteral("J03"), QStringLiteral("CR01"), QStringLiteral("S1"),
                                 {purchaseNoteRow(QStringLiteral("A"), QStringLiteral("4"), QStringLiteral("10000"))}); },
         Kv_Jxc::SavePurchaseReceipt, 10000},
        {"J15", [&] { return note(QStringLiteral("J15"), QStringLiteral("XR01"), QStringLiteral("C1"), {salesReturnRow}); },
         Kv_Jxc::SaveSalesReturnReceipt, 5000},
        {"J23", [] { return productReceipt(QStringLiteral("CP01")); }, Kv_Jxc::SaveStockReceipt, 10000},
        {"J25",
         [] {
             // Two lines of 30.00 and 0.05 make 3005 cents, so the voucher is compared with the
             // sum of the lines and not with a single one.
             StockDocument d = document(QStringLiteral("J25"), QStringLiteral("QR01"),
                                        {stockRow(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("30"), QStringLiteral("3000")),
                                         stockRow(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("0.05"), QStringLiteral("5"))});
             d.changeType = QStringLiteral("盘盈");
             d.account = QStringLiteral("5001");
             return d;
         },
         Kv_Jxc::SaveOtherReceipt, 3005},
        {"J28",
         [] {
             StockDocument d = document(QStringLiteral("J28"), QStringLiteral("PY01"),
                                        {stockRow(QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("7"), QStringLiteral("1400"))});
             d.account = QStringLiteral("5001");
             return d;
         },
         Kv_Jxc::SaveStockReceipt, 1400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The voucher is tried one cent too high, one cent too low and exact. The exact one comes
        // last, because once it is stored the document number is taken.
        for (const qint64 offBy : {qint64(1), qint64(-1), qint64(0)}) {
            StockDocument d = c.make();
            // Debit and credit move together, so the voucher still balances and only its total can
            // be the reason for the refusal.
            d.voucher.lines = {voucherLine(QStringLiteral("1405"), QStringLiteral("库存商品"), c.amount + offBy, 0),
                               voucherLine(QStringLiteral("5001"), QStringLiteral("生产成本"), 0, c.amount + offBy)};
            const QString before = documents() + QLatin1Char('/') + voucherRows();
            if (offBy == 0) {
                EXPECT_EQ(c.save(d), JxcSave::kSaved);
                continue;
            }
            EXPECT_EQ(c.save(d), JxcSave::kVoucherTotal) << offBy;
            EXPECT_EQ(documents() + QLatin1Char('/') + voucherRows(), before) << "nothing written";
        }
    }
}

// ---- Batches

TEST_F(StockSaveTest, BatchesOnReceipts)
{
    // The same batch on two lines of one new goods-in note: the first line is already stock.
    StockDocument twice = note(QStringLiteral("J03"), QStringLiteral("CR01"), QStringLiteral("S1"),
                               {purchaseNoteRow(QStringLiteral("B"), QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("5")),
                                purchaseNoteRow(QStringLiteral("B"), QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("5"))});
    // The 2 is the grid row of the repeated batch; the first line with batch 5 was fine by itself.
    EXPECT_EQ(Kv_Jxc::SavePurchaseReceipt(twice), JxcSave::kBatchConflict + 2);
    EXPECT_EQ(documents(), QStringLiteral("0"));
    EXPECT_EQ(voucherRows(), QStringLiteral("0"));

    // Batch goods need a batch; others lose the one typed.
    StockDocument missing = document(QStringLiteral("J28"), QStringLiteral("PY01"),
                                     {stockRow(QStringLiteral("A"), QStringLiteral("1"), {}, {}, QStringLiteral("8")),
                                      stockRow(QStringLiteral("B"), QStringLiteral("1"), {}, {})});
    EXPECT_EQ(Kv_Jxc::SaveStockReceipt(missing), JxcSave::kBatchMissing + 2);
    // Column 6 is the batch. It is typed as 07 and stored as 7, so both spellings mean one batch.
    missing.grid.set(2, 6, QStringLiteral("07"));
    ASSERT_EQ(Kv_Jxc::SaveStockReceipt(missing), JxcSave::kSaved);
    EXPECT_EQ(lines(QStringLiteral("J28"), QStringLiteral("[hwdm] & '/' & IIf(IsNull([pc]),'<null>',[pc])")),
              (QStringList{QStringLiteral("A/<null>"), QStringLiteral("B/7")}));

    // A batch in the opening layers of the warehouse cannot be received again there, but elsewhere.
    openingBatch(QStringLiteral("B"), QStringLiteral("01"), QStringLiteral("9"));
    StockDocument opening = document(QStringLiteral("J25"), QStringLiteral("RK01"), {stockRow(QStringLiteral("B"), QStringLiteral("1"), {}, {}, QStringLiteral("9"))});
    opening.changeType = QStringLiteral("借入");
    // Batch 9 is in warehouse 01 without any stored receipt, so the check has to look at the
    // opening stock as well as at the documents.
    EXPECT_EQ(Kv_Jxc::SaveOtherReceipt(opening), JxcSave::kBatchConflict + 1);
    opening.fields[3] = QStringLiteral("02");
    EXPECT_EQ(Kv_Jxc::SaveOtherReceipt(opening), JxcSave::kSaved);
}

TEST_F(StockSaveTest, AnIssuedBatchMustHaveBeenReceivedEarlier)
{
    // The opening batch 9 is in place from the start and still does not help the issue of batch 4.
    openingBatch(QStringLiteral("B"), QStringLiteral("01"), QStringLiteral("9"));
    StockDocument issue = note(QStringLiteral("J13"), QStringLiteral("XC01"), QStringLiteral("C1"), {salesNoteRow(QStringLiteral("B"), QStringLiteral("1"), QStringLiteral("4"))});
    ASSERT_EQ(Kv_Jxc::SaveSalesIssue(issue), JxcSave::kBatchConflict + 1) << "batch 4 is nowhere yet";

    // Batch 4 arrives with a later stock document than the goods-out note.
    StockDocument receipt = document(QStringLiteral("J23"), QStringLiteral("CP01"), {stockRow(QStringLiteral("B"), QStringLiteral("1"), {}, {}, QStringLiteral("4"))});
    ASSERT_EQ(Kv_Jxc::SaveStockReceipt(receipt), JxcSave::kSaved);
    ASSERT_EQ(receipt.smallId, QStringLiteral("1"));
    // The first save was refused and gave no numbers, so they are set by hand here to make the
    // note look like a stored one. Only smallId matters to the check.
    issue.isNew = false;
    issue.id = QStringLiteral("1");
    issue.flow = QStringLiteral("2");
    issue.smallId = QStringLiteral("1");
    EXPECT_EQ(Kv_Jxc::SaveSalesIssue(issue), JxcSave::kBatchConflict + 1) << "received at sequence 1, not before it";
    // The receipt has sequence 1 and the note now 2. The batch must have come in at a smaller
    // sequence, and an equal one is too late.
    issue.smallId = QStringLiteral("2");
    EXPECT_EQ(Kv_Jxc::SaveSalesIssue(issue), JxcSave::kSaved);

    // The opening batch passes whatever the sequence.
    StockDocument fromOpening = note(QStringLiteral("J05"), QStringLiteral("CC01"), QStringLiteral("S1"),
                                     {salesNoteRow(QStringLiteral("B"), QStringLiteral("1"), QStringLiteral("9"))});
    EXPECT_EQ(Kv_Jxc::SavePurchaseReturnIssue(fromOpening), JxcSave::kSaved);
    EXPECT_EQ(lines(QStringLiteral("J05"), QStringLiteral("[pc]")), QStringList{QStringLiteral("9")});
}

TEST_F(StockSaveTest, ATransferChecksBothWarehouses)
{
    StockDocument t = document(QStringLiteral("J24"), QStringLiteral("DB01"), {stockRow(QStringLiteral("B"), QStringLiteral("1"), {}, QStringLiteral("500"), QStringLiteral("9"))});
    // Both warehouses are unknown, and the receiving one in field 7 is reported before the issuing
    // one in field 3.
    t.fields[3] = QStringLiteral("98");
    t.fields[7] = QStringLiteral("99");
    EXPECT_EQ(Kv_Jxc::SaveTransfer(t), JxcSave::kUnknownReceivingWarehouse);
    t.fields[7] = QStringLiteral("02");
    EXPECT_EQ(Kv_Jxc::SaveTransfer(t), JxcSave::kUnknownWarehouse);
    t.fields[3] = QStringLiteral("01");
    // Batch 9 is needed in the issuing warehouse 01 before it may leave.
    EXPECT_EQ(Kv_Jxc::SaveTransfer(t), JxcSave::kBatchConflict + 1) << "batch 9 is not in 01";

    openingBatch(QStringLiteral("B"), QStringLiteral("01"), QStringLiteral("9"));
    ASSERT_EQ(Kv_Jxc::SaveTransfer(t), JxcSave::kSaved);
    // Column ckb is the warehouse the goods leave and cka the one they reach. The header total is
    // 0 and there is no voucher, although the line stores its 5.00.
    EXPECT_EQ(header(QStringLiteral("J24"), QStringLiteral("[ckb] & '>' & [cka] & '/' & [jkhj] & '/' & [pzh]")), QStringLiteral("01>02/0/"));
    EXPECT_EQ(lines(QStringLiteral("J24"), QStringLiteral("[hwdm] & '/' & [pc] & '/' & [je]")), QStringList{QStringLiteral("B/9/5.00")});

    // The first save put batch 9 into 02. If the old lines still counted, saving the same transfer
    // again would find its own batch there and refuse it.
    t.isNew = false;
    EXPECT_EQ(Kv_Jxc::SaveTransfer(t), JxcSave::kSaved) << "its own lines went before the check";

    // Within one warehouse: goods without batches move, a batch is already there.
    StockDocument within = document(QStringLiteral("J24"), QStringLiteral("DB03"), {stockRow(QStringLiteral("A"), QStringLiteral("1"), {}, {})});
    within.fields[7] = QStringLiteral("01");
    EXPECT_EQ(Kv_Jxc::SaveTransfer(within), JxcSave::kSaved);
    within.isNew = false;
    // The same warehouse sends and receives, so a batch that may leave it is by the same token
    // already in it.
    setRow(within, 1, stockRow(QStringLiteral("B"), QStringLiteral("1"), {}, {}, QStringLiteral("9")));
    EXPECT_EQ(Kv_Jxc::SaveTransfer(within), JxcSave::kBatchInReceiving + 1);

    // Back into 01, which had batch 9 from the opening stock.
    StockDocument back = document(QStringLiteral("J24"), QStringLiteral("DB02"), {{}, stockRow(QStringLiteral("B"), QStringLiteral("1"), {}, {}, QStringLiteral("9"))});
    back.fields[3] = QStringLiteral("02");
    back.fields[7] = QStringLiteral("01");
    EXPECT_EQ(Kv_Jxc::SaveTransfer(back), JxcSave::kBatchInReceiving + 2);
    EXPECT_EQ(documents(), QStringLiteral("2"));
}

// The batch tests of a transfer's lines are read for all lines at once; each line still sees the book
// as it stood before the transfer and the transfer's own lines above it.
TEST_F(StockSaveTest, ATransferTestsEveryLineAgainstTheBookAndItsOwnLinesAbove)
{
    // Batches 9 to 12 may all leave 01, but 12 is in 02 already and cannot arrive there.
    for (const char* batch : {"9", "10", "11", "12"})
        openingBatch(QStringLiteral("B"), QStringLiteral("01"), QString::fromLatin1(batch));
    openingBatch(QStringLiteral("B"), QStringLiteral("02"), QStringLiteral("12"));
    // Brings batch 4 into 01 with a document, beside the batches that are opening stock.
    StockDocument receipt = document(QStringLiteral("J23"), QStringLiteral("CP01"), {stockRow(QStringLiteral("B"), QStringLiteral("1"), {}, {}, QStringLiteral("4"))});
    ASSERT_EQ(Kv_Jxc::SaveStockReceipt(receipt), JxcSave::kSaved);

    const auto row = [](const char* goods, const char* batch, const char* qty = "1") {
        return stockRow(QString::fromLatin1(goods), QString::fromLatin1(qty), {}, {}, QString::fromLatin1(batch));
    };
    struct Case {
        const char* what;
        QList<QStringList> rows;
        int expected;
    };
    // The cases share one book and run in this order. The second one stores batch 9 in 02, which
    // is why the third is refused, while the refused first one leaves nothing behind. A bare 2 is
    // the grid row of an unknown goods code; the other refusals add the row to a code.
    const Case cases[] = {
        {"one batch on two lines", {row("B", "9"), row("B", "9")}, JxcSave::kBatchInReceiving + 2},
        {"goods typed in small letters", {row("b", "9")}, JxcSave::kSaved},
        {"a batch an earlier transfer brought into 02", {row("B", "9")}, JxcSave::kBatchInReceiving + 1},
        {"a batch an earlier receipt brought into 01", {row("B", "4")}, JxcSave::kSaved},
        {"a batch of 02's opening layers", {row("B", "12")}, JxcSave::kBatchInReceiving + 1},
        {"a batch 01 never had", {row("B", "5")}, JxcSave::kBatchConflict + 1},
        {"unknown goods below a good line", {row("B", "10"), row("Z", "1")}, 2},
        {"batch goods without a batch below other goods", {row("A", ""), row("B", "")}, JxcSave::kBatchMissing + 2},
        {"no quantity, no test", {row("B", "77", "0")}, JxcSave::kSaved},
        {"several good lines", {row("B", "10"), row("A", "3"), row("B", "11")}, JxcSave::kSaved},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The numbers DB1 to DB10 follow the order of the cases, which ties the stored lines below
        // to them.
        StockDocument t = document(QStringLiteral("J24"), QStringLiteral("DB%1").arg(++number), c.rows);
        t.fields[7] = QStringLiteral("02");
        EXPECT_EQ(Kv_Jxc::SaveTransfer(t), c.expected);
    }
    // Sorted by the number after DB, so DB10 follows DB9. Only four cases stored lines. The goods
    // code stays b as typed, and the batch 77 of the line without quantity and the batch 3 of
    // goods A are both stored as Null.
    EXPECT_EQ(column(QStringLiteral("SELECT [dh] & ':' & [hwdm] & '/' & IIf(IsNull([pc]),'-',[pc]) FROM [jxcgcfb] "
                                    "WHERE [djlx]='J24' ORDER BY Val(Mid([dh],3)), [sxh]")),
              (QStringList{QStringLiteral("DB2:b/9"), QStringLiteral("DB4:B/4"), QStringLiteral("DB9:B/-"), QStringLiteral("DB10:B/10"),
                           QStringLiteral("DB10:A/-"), QStringLiteral("DB10:B/11")}));

    // A batch received into 01 after a transfer was first saved does not go out with it.
    StockDocument early = document(QStringLiteral("J24"), QStringLiteral("DB20"), {row("B", "4")});
    early.fields[7] = QStringLiteral("03");
    ASSERT_EQ(Kv_Jxc::SaveTransfer(early), JxcSave::kSaved);
    StockDocument later = document(QStringLiteral("J23"), QStringLiteral("CP02"), {row("B", "6")});
    ASSERT_EQ(Kv_Jxc::SaveStockReceipt(later), JxcSave::kSaved);
    // The transfer keeps its old place in the sequence when saved again, and the receipt of batch
    // 6 comes after it.
    early.isNew = false;
    setRow(early, 1, row("B", "6"));
    EXPECT_EQ(Kv_Jxc::SaveTransfer(early), JxcSave::kBatchConflict + 1);
}

// A transfer longer than the batch tests ask at once: the lines past the first groups, and the last
// group's line that fills it up, are tested like the first.
TEST_F(StockSaveTest, ALongTransferTestsEveryLineInEveryGroup)
{
    constexpr int kLines = 57;
    // Batches 101 to 157 are in 01, so grid row n can carry batch 100 + n. The last one, 157, is
    // also in 02 and serves as the bad line of the first case.
    for (int b = 1; b <= kLines; ++b)
        openingBatch(QStringLiteral("B"), QStringLiteral("01"), QString::number(100 + b));
    openingBatch(QStringLiteral("B"), QStringLiteral("02"), QString::number(100 + kLines));
    const auto rows = [](int count) {
        QList<QStringList> list;
        for (int b = 1; b <= count; ++b)
            list << stockRow(QStringLiteral("B"), QStringLiteral("1"), {}, {}, QString::number(100 + b));
        return list;
    };
    struct Case {
        const char* what;
        QList<QStringList> rows;
        int expected;
    };
    QList<QStringList> unknownBatch = rows(kLines - 1);
    // Index 54 is grid row 55, which is kLines - 2 in the expected result.
    unknownBatch[kLines - 3] = stockRow(QStringLiteral("B"), QStringLiteral("1"), {}, {}, QStringLiteral("99"));
    QList<QStringList> twice = rows(kLines - 1);
    // Index 55 is the last of 56 rows and repeats index 30, which is batch 131 of row 31. The two
    // lines lie far apart, so the comparison has to reach across the groups.
    twice[kLines - 2] = twice[30];
    // All three are refused and store nothing, so 02 still has only batch 157 when the good
    // transfer runs.
    const Case cases[] = {
        {"the last line's batch is in 02's opening layers", rows(kLines), JxcSave::kBatchInReceiving + kLines},
        {"a batch 01 never had in the last group", unknownBatch, JxcSave::kBatchConflict + kLines - 2},
        {"a batch of the second group again on the last line", twice, JxcSave::kBatchInReceiving + kLines - 1},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StockDocument t = document(QStringLiteral("J24"), QStringLiteral("DL%1").arg(++number), c.rows);
        t.fields[7] = QStringLiteral("02");
        EXPECT_EQ(Kv_Jxc::SaveTransfer(t), c.expected);
    }
    // 56 lines with batches 101 to 156, which leaves out the one batch that 02 already has.
    StockDocument good = document(QStringLiteral("J24"), QStringLiteral("DL9"), rows(kLines - 1));
    good.fields[7] = QStringLiteral("02");
    ASSERT_EQ(Kv_Jxc::SaveTransfer(good), JxcSave::kSaved);
    EXPECT_EQ(lines(QStringLiteral("J24"), QStringLiteral("[pc]")).size(), kLines - 1);

    // Back out of 02, which has these batches only from the stored lines of that transfer.
    StockDocument back = document(QStringLiteral("J24"), QStringLiteral("DL10"), rows(kLines - 1));
    back.fields[3] = QStringLiteral("02");
    back.fields[7] = QStringLiteral("03");
    EXPECT_EQ(Kv_Jxc::SaveTransfer(back), JxcSave::kSaved);
    // The same transfer is now sent to 01, where the first batch, 101, is opening stock, so the
    // refusal comes at row 1.
    back.isNew = false;
    back.fields[7] = QStringLiteral("01");
    EXPECT_EQ(Kv_Jxc::SaveTransfer(back), JxcSave::kBatchInReceiving + 1) << "01 had them all";
    // A transfer of one line, batch 156, taken from the end of the long one. It would be accepted
    // if the stored lines of that transfer were read only in part.
    StockDocument again = document(QStringLiteral("J24"), QStringLiteral("DL11"), {rows(kLines - 1).constLast()});
    again.fields[7] = QStringLiteral("02");
    EXPECT_EQ(Kv_Jxc::SaveTransfer(again), JxcSave::kBatchInReceiving + 1) << "the last line of the long transfer is in 02";
}

// ---- Price adjustments

TEST_F(StockSaveTest, APriceAdjustmentStoresOneLinePerGoodsAndWarehouse)
{
    // In this grid column 3 is the new price and column 5 the goods code. The blank second row is
    // skipped, so goods B become number 2.
    StockDocument d = document(QStringLiteral("J27"), QStringLiteral("TJ01"),
                               {{QStringLiteral("货物A"), {}, {}, QStringLiteral("3.5"), {}, QStringLiteral("A")}, {},
                                {QStringLiteral("货物B"), {}, {}, QStringLiteral("4"), {}, QStringLiteral("B")}});
    d.account = QStringLiteral("1405");
    ASSERT_EQ(Kv_Jxc::SavePriceAdjustment(d), JxcSave::kSaved);
    // Two goods times three warehouses make six lines. The warehouse code is stored in sl, and
    // hsdj counts the warehouses within each goods.
    EXPECT_EQ(lines(QStringLiteral("J27"), QStringLiteral("[sxh] & '/' & [hwdm] & '/' & [dj] & '/' & [sl] & '/' & [hsdj]")),
              (QStringList{QStringLiteral("1/A/3.5/01/1"), QStringLiteral("1/A/3.5/02/2"), QStringLiteral("1/A/3.5/03/3"),
                           QStringLiteral("2/B/4/01/1"), QStringLiteral("2/B/4/02/2"), QStringLiteral("2/B/4/03/3")}));
    EXPECT_EQ(header(QStringLiteral("J27"), QStringLiteral("[KJKM] & '/' & [smallid] & '/' & [cka]")), QStringLiteral("1405/1/"));

    // Saved again after a warehouse was added: its lines come too.
    addWarehouse(QStringLiteral("04"));
    d.isNew = false;
    ASSERT_EQ(Kv_Jxc::SavePriceAdjustment(d), JxcSave::kSaved);
    // Two goods times four warehouses. The six old lines were replaced, since otherwise there
    // would be 14.
    EXPECT_EQ(lines(QStringLiteral("J27"), QStringLiteral("[sl]")).size(), 8);

    // With no warehouse left an adjustment would have no lines to store, so it is refused even
    // with an empty grid.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [cangkudingyi]"));
    StockDocument none = document(QStringLiteral("J27"), QStringLiteral("TJ02"), {});
    EXPECT_EQ(Kv_Jxc::SavePriceAdjustment(none), JxcSave::kNoWarehouse);
    // The warehouses are still missing, but the unknown staff code is reported first.
    none.fields[9] = QStringLiteral("E9");
    EXPECT_EQ(Kv_Jxc::SavePriceAdjustment(none), JxcSave::kUnknownStaff);
    // Only TJ01 is stored; both attempts at TJ02 left nothing.
    EXPECT_EQ(documents(), QStringLiteral("1"));
}

} // namespace
