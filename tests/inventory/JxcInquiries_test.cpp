// The three inquiries of the inventory module on a real book (period March 2024): stock per warehouse,
// the document journal and the partner statement.
#include "support/CalledReport.h"
#include "inventory/reports/JxcStockInquiry.h"
#include "inventory/reports/JxcJournal.h"
#include "inventory/reports/JxcPartnerStatement.h"

#include "JxcDocumentRows.h"
#include "core/FormRegistry.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/print/Printers.h"
#include "core/mdlGlobal.h"
#include "platform/ui/FlexGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>

namespace {

using inventorytest::DocumentRowsTest;

// Common ground of the three groups of tests below. It opens a window by its registered name and
// turns a grid into text rows, so that a test can compare a whole window with a list of strings.
class InquiryTest : public DocumentRowsTest {
protected:
    void TearDown() override
    {
        // Clears the printer list a test may have put in place. Doing it here as well as in the
        // test keeps an empty list from reaching the next test when a test ends early.
        printing::overrideInstalledPrinters(std::nullopt);
        DocumentRowsTest::TearDown();
    }
    // Builds the window through FormRegistry, so the registered name is tested along with the
    // class: an unknown name or another class behind it gives a null form. The check is an EXPECT
    // because ASSERT macros return without a value and cannot stand in a function that returns
    // one.
    template <class Form>
    static std::unique_ptr<Form> create(const QString& name)
    {
        std::unique_ptr<QDialog> window = FormRegistry::Create(name);
        std::unique_ptr<Form> form(qobject_cast<Form*>(window.release()));
        EXPECT_TRUE(form) << name.toStdString();
        return form;
    }
    // Gives one string per data row, with the cells from firstCol to lastCol inclusive joined by
    // bars. Empty cells stay as empty fields, so "|5||" is four columns with only the second
    // filled.
    static QStringList gridRows(const ui::FlexGrid& grid, int firstCol, int lastCol)
    {
        QStringList out;
        // Row 0 holds the headings; a grid without data therefore gives an empty list.
        for (int r = 1; r < grid.Rows(); ++r) {
            QStringList cells;
            for (int c = firstCol; c <= lastCol; ++c)
                cells << grid.TextMatrix(r, c);
            out << cells.join(u'|');
        }
        return out;
    }
};

// ---------------------------------------------------------------- stock per warehouse

class StockPerWarehouseTest : public InquiryTest {
protected:
    // Warehouse 01 goes in before 02. The find dialog test relies on both: 01 is the choice shown
    // at the start and 02 stands at index 1.
    void SetUp() override
    {
        InquiryTest::SetUp();
        addWarehouse(QStringLiteral("01"));
        addWarehouse(QStringLiteral("02"));
    }
    // Writes one stock layer, the quantity a month closes with. The month is a plain number in
    // fsrq, where 13 is what January starts from; rkrq is the date the lot came in and pc its
    // batch. The amount is fixed at 0.00, so no expected figure can come from it.
    static void layer(const QString& item, const QString& month, const QString& sl, const QString& pc = {},
                      const QString& rkrq = {}, const QString& dj = QStringLiteral("0"), const QString& warehouse = QStringLiteral("01"))
    {
        testsupport::InsertRow(QStringLiteral("jxckcgcb"),
                               {{QStringLiteral("chdm"), item}, {QStringLiteral("ckdm"), warehouse}, {QStringLiteral("sl"), sl},
                                {QStringLiteral("dj"), dj}, {QStringLiteral("je"), QStringLiteral("0.00")},
                                {QStringLiteral("fsrq"), month}, {QStringLiteral("pc"), pc}, {QStringLiteral("rkrq"), rkrq}});
    }
    // A one-line stock document of item "A" at its place in the month's posting order; no batch is
    // Null, as the saves write it into the whole-number column.
    static void movement(const QString& type, int smallid, const QString& sl, const QString& date,
                         const QString& cka = QStringLiteral("01"), const QString& ckb = {}, const QString& pc = {},
                         const QString& dj = {})
    {
        // Type, smallid and date together make a number that no other movement of the same test
        // has, so the line below joins exactly one document. smallid also serves as the document's
        // id.
        const QString number = type + QString::number(smallid) + date;
        // For a J24 transfer cka is the warehouse that receives and ckb the one that gives, as the
        // expected figures show. For a one-sided issue or receipt cka is the warehouse itself and
        // ckb stays empty.
        document(type, number, smallid,
                 {{QStringLiteral("fsrq"), date}, {QStringLiteral("smallid"), smallid}, {QStringLiteral("cka"), cka},
                  {QStringLiteral("ckb"), ckb}});
        line(type, number, 1,
             {{QStringLiteral("hwdm"), QStringLiteral("A")}, {QStringLiteral("sl"), sl},
              {QStringLiteral("pc"), pc.isEmpty() ? QVariant() : QVariant(pc)},
              {QStringLiteral("dj"), dj}});
    }
    // Rows as "batch|quantity|price|date".
    static QStringList stock(int month, int bound = 100, const QString& batch = {}, const QString& warehouse = QStringLiteral("01"))
    {
        // Each row begins with code, name, a further text column and unit; mid(4) drops these, and
        // the first test below checks them once. The default bound of 100 lies above every smallid
        // used here, so it lets the whole month count.
        QStringList out;
        for (const QStringList& row : stockinquiry::StockRows({warehouse, QStringLiteral("A"), 2024, month, batch, bound}))
            out << row.mid(4).join(u'|');
        return out;
    }
};

// A month is built on the closing layer of the month before: March reads month 2 and gives 7,
// January has no month before it in the year and reads month 13, which gives 5.
TEST_F(StockPerWarehouseTest, TheMonthStartsFromTheLayersOfTheMonthBefore)
{
    addItem(QStringLiteral("A"), QStringLiteral("F03"));
    layer(QStringLiteral("A"), QStringLiteral("13"), QStringLiteral("5"));
    layer(QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("7"));
    EXPECT_EQ(stock(1), QStringList{QStringLiteral("|5||")});
    EXPECT_EQ(stock(3), QStringList{QStringLiteral("|7||")});
    EXPECT_EQ(stock(2), QStringList()); // no layer of January, no line: no row
    // value(0) gives an empty list when there is no row, so a missing row fails the comparison
    // below instead of reading past the end.
    const QStringList row = stockinquiry::StockRows({QStringLiteral("01"), QStringLiteral("A"), 2024, 1, {}, 1}).value(0);
    EXPECT_EQ(row.mid(0, 4), (QStringList{"A", "货物A", "", "个"}));
    // An item code that does not exist gives no rows, not a row of blanks.
    EXPECT_TRUE(stockinquiry::StockRows({QStringLiteral("01"), QStringLiteral("gone"), 2024, 1, {}, 1}).isEmpty());
}

// Average items have a single row: the opening quantity plus receipts minus issues of the month,
// counted while smallid is strictly below the bound. The movements are chosen so that each wrongly
// counted one would change the sum.
TEST_F(StockPerWarehouseTest, AnAverageItemAddsTheMonthsMovementsBelowTheBound)
{
    addItem(QStringLiteral("A"), QStringLiteral("F04"));
    layer(QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("10"));
    movement(QStringLiteral("J03"), 1, QStringLiteral("4"), QStringLiteral("2024-3-2"));
    movement(QStringLiteral("J13"), 2, QStringLiteral("3"), QStringLiteral("2024-3-3"));
    // Here 02 receives and 01 gives, so 01 loses 2. The next transfer runs the other way and
    // brings 6 into 01; the one after has the same warehouse on both sides and changes nothing.
    movement(QStringLiteral("J24"), 3, QStringLiteral("2"), QStringLiteral("2024-3-4"), QStringLiteral("02"), QStringLiteral("01"));
    movement(QStringLiteral("J24"), 4, QStringLiteral("6"), QStringLiteral("2024-3-5"), QStringLiteral("01"), QStringLiteral("02"));
    movement(QStringLiteral("J24"), 5, QStringLiteral("9"), QStringLiteral("2024-3-6"), QStringLiteral("01"), QStringLiteral("01"));
    movement(QStringLiteral("J13"), 6, QStringLiteral("1"), QStringLiteral("2023-3-9")); // last year's March
    movement(QStringLiteral("J13"), 7, QStringLiteral("1"), QStringLiteral("2024-3-9"), QStringLiteral("02"));
    // J27 leaves the stock as it is, although its warehouse, month and smallid would all let it
    // count.
    movement(QStringLiteral("J27"), 8, QStringLiteral("01"), QStringLiteral("2024-3-9"));
    movement(QStringLiteral("J13"), 9, QStringLiteral("5"), QStringLiteral("2024-3-10")); // at the bound
    // Warehouse 01: 10 + 4 - 3 - 2 + 6 = 15. The issue of 5 has smallid 9, which is not below the
    // bound of 9, and stays out.
    EXPECT_EQ(stock(3, 9), QStringList{QStringLiteral("|15||")});
    // Bound 2 lets in only the receipt with smallid 1: 10 + 4 = 14. Bound 0 on the next line lets
    // in nothing and leaves the opening 10.
    EXPECT_EQ(stock(3, 2), QStringList{QStringLiteral("|14||")});
    EXPECT_EQ(stock(3, 0), QStringList{QStringLiteral("|10||")});
    // Warehouse 02 has no layer and starts from nothing: + 2 - 6 - 1 = -5. A negative stock is
    // shown as it is, not cut off at zero.
    EXPECT_EQ(stock(3, 9, {}, QStringLiteral("02")), QStringList{QStringLiteral("|-5||")});
    // movements that cancel out still give the row, with an empty quantity
    movement(QStringLiteral("J26"), 10, QStringLiteral("10"), QStringLiteral("2024-3-11"));
    // With bound 11 the issue of 5 and the J26 issue of 10 count too: 15 - 5 - 10 = 0.
    EXPECT_EQ(stock(3, 11), QStringList{QStringLiteral("|||")});
    // a quantity setting outside 0 to 9 shows no figure rather than failing
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [chslxsws]='12'"));
    // The same call gave 15 above, so the blank comes from the setting alone. The row itself
    // remains.
    EXPECT_EQ(stock(3, 9), QStringList{QStringLiteral("|||")});
}

// F01 takes issues from the oldest lot, F02 from the newest. Each case begins with 10 pieces of 5
// January and 5 of 1 February, and emptied lots drop out of the list.
TEST_F(StockPerWarehouseTest, IssuesWalkTheLotsFromTheOldestOrTheNewest)
{
    const struct {
        const char* method;
        const char* issues; // quantities issued on the 10th, 11th, …
        QStringList rows;
    } cases[] = {
        // FIFO: 12 empties the January lot and takes 2 of February's
        {"F01", "12", {"|3||2024-2-1"}},
        {"F02", "12", {"|3||2024-1-5"}},
        // beyond every lot: they are emptied and a short lot dated by the issue appears
        {"F01", "20", {"|-5||2024-3-10"}},
        // a later issue puts its uncovered rest onto the first empty or short lot it meets
        {"F01", "20,4", {"|-4||2024-1-5", "|-5||2024-3-10"}},
        {"F02", "7,10", {"|-2||2024-2-1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.issues);
        // All cases run in one test on the same database. Without these deletions the item would
        // be added a second time, and layers and issues of the case before would be counted again.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [cunhuodaima]"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxckcgcb]"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgczb]"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgcfb]"));
        addItem(QStringLiteral("A"), QString::fromLatin1(c.method));
        // The lots carry the prices 1 and 2, yet the expected rows have an empty price field: lots
        // are listed without a price, whereas batches further below show theirs.
        layer(QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("2024-1-5"));
        layer(QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("2"), QStringLiteral("2024-2-1"));
        int day = 10;
        for (const QString& quantity : QString::fromLatin1(c.issues).split(u',')) {
            // The day is also the smallid, so issues are posted in the order of the list: "20,4"
            // issues 20 on the 10th and 4 on the 11th.
            movement(QStringLiteral("J21"), day, quantity, QStringLiteral("2024-3-%1").arg(day));
            ++day;
        }
        EXPECT_EQ(stock(3), c.rows);
    }
}

// Follows a warehouse that begins without any lot. A receipt opens a lot of its own with its own
// date and does not fill up an earlier short lot.
TEST_F(StockPerWarehouseTest, LotsTakeReceiptsAndTransfersButNotATransferWithinTheWarehouse)
{
    addItem(QStringLiteral("A"), QStringLiteral("F01"));
    movement(QStringLiteral("J13"), 1, QStringLiteral("2"), QStringLiteral("2024-3-1"));
    EXPECT_EQ(stock(3), QStringList{QStringLiteral("|-2||2024-3-1")}); // no lot at all
    movement(QStringLiteral("J03"), 2, QStringLiteral("5"), QStringLiteral("2024-3-2"));
    movement(QStringLiteral("J24"), 3, QStringLiteral("4"), QStringLiteral("2024-3-3"), QStringLiteral("01"), QStringLiteral("01"));
    // Warehouse 01 is the giving side here. The piece comes out of the receipt of 2 March, 5 - 1 =
    // 4, and not out of the short lot, which would otherwise show -3.
    movement(QStringLiteral("J24"), 4, QStringLiteral("1"), QStringLiteral("2024-3-4"), QStringLiteral("02"), QStringLiteral("01"));
    // Warehouse 01 receives these 3 pieces, and they become a lot dated by the transfer.
    movement(QStringLiteral("J24"), 5, QStringLiteral("3"), QStringLiteral("2024-3-5"), QStringLiteral("01"), QStringLiteral("02"));
    EXPECT_EQ(stock(3), (QStringList{"|-2||2024-3-1", "|4||2024-3-2", "|3||2024-3-5"}));
}

// Batch items are kept apart by batch number. Unlike an emptied lot, an emptied batch stays in the
// list with a blank quantity, its price and its date.
TEST_F(StockPerWarehouseTest, BatchesAreListedByNumberOrByTheFilter)
{
    addItem(QStringLiteral("A"), QStringLiteral("F05"));
    layer(QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("0"), {}, QStringLiteral("0"));
    layer(QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("7"), QStringLiteral("2024-1-2"),
          QStringLiteral("2.5"));
    // Batch "07" comes off batch 7: numbers count, not spelling. 3 - 3 leaves it empty.
    movement(QStringLiteral("J13"), 1, QStringLiteral("3"), QStringLiteral("2024-3-1"), QStringLiteral("01"), {}, QStringLiteral("07"));
    movement(QStringLiteral("J03"), 2, QStringLiteral("4"), QStringLiteral("2024-3-2"), QStringLiteral("01"), {}, QStringLiteral("8"),
             QStringLiteral("1.5"));
    // An issue from a batch that has no stock opens that batch with a negative quantity, dated by
    // the issue. The line has no price, so the price field stays blank; batch 8 above takes price
    // and date from its receipt.
    movement(QStringLiteral("J13"), 3, QStringLiteral("1"), QStringLiteral("2024-3-3"), QStringLiteral("01"), {}, QStringLiteral("9"));
    // batch 7 is empty now; batch 0 is never listed without a filter
    EXPECT_EQ(stock(3), (QStringList{"7||2.50|2024-1-2", "8|4|1.50|2024-3-2", "9|-1||2024-3-3"}));
    EXPECT_EQ(stock(3, 100, QStringLiteral("7")), QStringList{QStringLiteral("7||2.50|2024-1-2")});
    // A filter on 0 does bring up batch 0, even though its quantity, price and date are all blank.
    EXPECT_EQ(stock(3, 100, QStringLiteral("0")), QStringList{QStringLiteral("0|||")});
}

// Confirm checks in a fixed order and stops at the first objection: warehouse, item, batch. Each
// expected message is set up just before the call that has to bring it.
TEST_F(StockPerWarehouseTest, TheFindDialogRefusesInOrderAndOpensTheResult)
{
    addItem(QStringLiteral("A"), QStringLiteral("F03"));
    auto find = create<JxcStockInquiry>(QStringLiteral("Kv_查找分仓库存"));
    EXPECT_EQ(find->Combo5->currentText(), QStringLiteral("3月"));
    EXPECT_EQ(find->Combo1->currentText(), QStringLiteral("01- -仓库01"));
    // The two warehouse lists move together: a choice in Combo1, which shows code and name, also
    // sets the bare code in Combo3.
    find->Combo1->setCurrentIndex(1);
    EXPECT_EQ(find->Combo3->currentText(), QStringLiteral("02"));

    env.dialogs().expectMsgBox(QStringLiteral("^请选择货物！$"), dialogs::vbOK);
    EXPECT_FALSE(find->Confirm());
    find->setItemCode(QStringLiteral("A"));
    EXPECT_EQ(find->Text2->text(), QStringLiteral("货物A"));
    // An empty batch is allowed, as it means no filter. A text that is there has to be a number
    // above zero, so a lone minus sign and "00" are refused just like "0".
    for (const char* batch : {"0", "-", "00"}) {
        find->Text3->setText(QString::fromLatin1(batch));
        env.dialogs().expectMsgBox(QStringLiteral("^批次为正整数！$"), dialogs::vbOK);
        EXPECT_FALSE(find->Confirm());
    }
    find->Text3->setText(QStringLiteral("12"));
    // Index 9 is the tenth month, handed on as "10". A mix-up of index and month would show as
    // "9".
    find->Combo5->setCurrentIndex(9);
    find->PostingBound = 4;
    QVariantMap handed;
    // The properties are copied while the result window is open, because the form is only at hand
    // inside this handler. The comparison below also fixes their types: the bound is a number, the
    // rest are texts.
    env.dialogs().expectModal(QStringLiteral("^JxcStockByWarehouse$"), [&handed](QDialog& form) {
        for (const char* name : {"PostingBound", "Warehouse", "Month", "Item", "Batch"})
            handed.insert(QString::fromLatin1(name), form.property(name));
        return int(QDialog::Rejected);
    });
    find->Command1_Click();
    // The question counts as answered once the result has been opened, even though that window was
    // closed with Rejected.
    EXPECT_TRUE(find->IsOk);
    EXPECT_EQ(handed, (QVariantMap{{"PostingBound", 4}, {"Warehouse", "02"}, {"Month", "10"}, {"Item", "A"}, {"Batch", "12"}}));
    // One message for the missing item, three for the batches and one result window: 1 + 3 + 1 =
    // 5. No further dialog may have come up.
    EXPECT_EQ(env.dialogs().recorded().size(), 5);

    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [cangkudingyi]"));
    auto empty = create<JxcStockInquiry>(QStringLiteral("Kv_查找分仓库存"));
    // No item is chosen here either, yet the message asks for the warehouse: that check comes
    // first.
    env.dialogs().expectMsgBox(QStringLiteral("^请选择仓库！$"), dialogs::vbOK);
    EXPECT_FALSE(empty->Confirm());
}

TEST_F(StockPerWarehouseTest, TheResultWindowNamesTheWarehouseAndPrintsAndExportsItsGrid)
{
    addItem(QStringLiteral("A"), QStringLiteral("F03"));
    layer(QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("7"));
    auto result = create<JxcStockByWarehouse>(QStringLiteral("Kv_分仓库存"));
    // Warehouse, item and month have to be set before Load, which builds the title and the grid
    // from them.
    result->Warehouse = QStringLiteral("01");
    result->Item = QStringLiteral("A");
    result->Month = QStringLiteral("3");
    result->Load();
    EXPECT_EQ(result->windowTitle(), QStringLiteral("仓库01--仓库的库存量"));
    EXPECT_EQ(gridRows(*result->Grid1, 0, 7), QStringList{QStringLiteral("A|货物A||个||7||")});

    // An empty list stands for a machine without printers, while nullopt further down takes the
    // override away. Without a printer PrintGrid stops at the message and no preview opens.
    printing::overrideInstalledPrinters(QStringList());
    env.dialogs().expectMsgBox(QStringLiteral("^没有检测到可用打印机，请先安装打印机！$"), dialogs::vbOK);
    result->PrintGrid();
    printing::overrideInstalledPrinters(std::nullopt);
    env.dialogs().expectModal(QStringLiteral("PUB_Report_Preview"), [](QDialog&) { return int(QDialog::Rejected); });
    result->PrintGrid();
    EXPECT_EQ(testsupport::CalledReportAndTitle(), QStringLiteral("分仓库存|分仓库存"));

    // asking again with Cancel keeps the grid
    env.dialogs().expectModal(QStringLiteral("^JxcStockInquiry$"), [](QDialog&) { return int(QDialog::Rejected); });
    result->FindAgain();
    // Two rows are the headings and the one stock row from before.
    EXPECT_EQ(result->Grid1->Rows(), 2);

    // With the layers gone the second Load finds no rows, so the export is tested on an empty
    // grid: the export dialog still opens.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxckcgcb]"));
    result->Load();
    env.dialogs().expectModal(QStringLiteral("PUB_Data_Export"), [](QDialog& form) {
        EXPECT_EQ(form.property("mstrDeptName").toString(), QStringLiteral("进销存报表"));
        return int(QDialog::Rejected);
    });
    result->ExportGrid();
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [KV Temp]")), QStringLiteral("0"));
    // Asking for the column by its name checks that the temporary table has its headings even when
    // there are no rows to carry over.
    EXPECT_EQ(text(QStringLiteral("SELECT Count([入库日期]) FROM [KV Temp]")), QStringLiteral("0"));
}

// ---------------------------------------------------------------- partner statement

class PartnerStatementTest : public InquiryTest {
protected:
    // S1 begins with 100 owed to it, while S2 has no opening amount at all.
    void SetUp() override
    {
        InquiryTest::SetUp();
        testsupport::InsertRow(QStringLiteral("gys"), {{QStringLiteral("dm"), QStringLiteral("S1")}, {QStringLiteral("mc"), QStringLiteral("甲厂")},
                                                       {QStringLiteral("Qcyf"), QStringLiteral("100")}});
        testsupport::InsertRow(QStringLiteral("gys"), {{QStringLiteral("dm"), QStringLiteral("S2")}, {QStringLiteral("mc"), QStringLiteral("乙厂")}});
    }
    // Role has to be set before Load, since it decides whether the window speaks of suppliers and
    // payments or of customers and receipts.
    static std::unique_ptr<JxcPartnerStatement> open(const QString& role)
    {
        auto window = create<JxcPartnerStatement>(QStringLiteral("Kv_选择客户"));
        window->Role = role;
        window->Load();
        return window;
    }
    // Writes a document of supplier S1. Values in extra replace those already in the row, so a
    // caller could also name another supplier.
    static void supplierDocument(const QString& type, const QString& number, qint64 id, const QVariantMap& extra)
    {
        QVariantMap row{{QStringLiteral("gys"), QStringLiteral("S1")}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            row.insert(it.key(), it.value());
        document(type, number, id, row);
    }
    static QStringList statement(const JxcPartnerStatement& window) { return gridRows(*window.Grid1, 0, 3); }
};

TEST_F(PartnerStatementTest, TheMonthsDocumentsWithAndWithoutDetails)
{
    // zhj holds hundredths: 12345 is shown as 123.45. In the J06 payments below the amount stands
    // in ckb as a plain figure instead, the column that holds a warehouse in stock documents.
    supplierDocument(QStringLiteral("J02"), QStringLiteral("CG2"), 2, {{QStringLiteral("zhj"), QStringLiteral("12345")}});
    supplierDocument(QStringLiteral("J02"), QStringLiteral("CG1"), 1, {{QStringLiteral("zhj"), QStringLiteral("0")}});
    supplierDocument(QStringLiteral("J04"), QStringLiteral("TH1"), 1, {{QStringLiteral("zhj"), QStringLiteral("1000")}});
    supplierDocument(QStringLiteral("J06"), QStringLiteral("FK1"), 1, {{QStringLiteral("ckb"), QStringLiteral("1.234")}});
    supplierDocument(QStringLiteral("J06"), QStringLiteral("FK2"), 2, {{QStringLiteral("ckb"), QStringLiteral("1.234")}});
    supplierDocument(QStringLiteral("J06"), QStringLiteral("FK3"), 3, {{QStringLiteral("ckb"), QStringLiteral("0")}});
    // Right supplier but March of the year before. Together with CG8, which belongs to S2, it
    // would change the purchases of 123.45 if year or supplier were not checked.
    supplierDocument(QStringLiteral("J02"), QStringLiteral("CG9"), 9,
                     {{QStringLiteral("zhj"), QStringLiteral("99900")}, {QStringLiteral("fsrq"), QStringLiteral("2023-3-5")}});
    document(QStringLiteral("J02"), QStringLiteral("CG8"), 8, {{QStringLiteral("gys"), QStringLiteral("S2")}, {QStringLiteral("zhj"), QStringLiteral("500")}});

    auto window = open(QStringLiteral("供应商"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("付款情况"));
    // The window is not shown in this test, so isVisible would be false for every part of it.
    // isVisibleTo tells whether the picture would appear once the window does.
    EXPECT_FALSE(window->Picture1->isVisibleTo(window.get()));
    EXPECT_EQ(window->CmbKjqj->currentText(), QStringLiteral("  3月"));
    window->typeCode(QStringLiteral("S1"));
    EXPECT_EQ(window->Text2->text(), QStringLiteral("甲厂"));
    // The sums are rounded only when shown: two payments of 1.234 make 2.468 and appear as 2.47,
    // and the balance is 100 + 123.45 - 10 - 2.468 = 210.982, shown as 210.98.
    EXPECT_EQ(statement(*window), (QStringList{"期初应付：|100.00||", "采购费用||123.45|", "退货金额|||10.00", "付款金额|||2.47",
                                               "欠款金额：|210.98||"}));
    // with details each document shows its amount as shown, and the balance adds what is shown
    window->Check1->setChecked(true);
    // Each payment is now rounded by itself to 1.23, so the balance becomes 100 + 123.45 - 10 -
    // 1.23 - 1.23 = 210.99. The purchase of zero keeps its row with a blank amount, while the
    // payment of zero, FK3, has none.
    EXPECT_EQ(statement(*window), (QStringList{"期初应付：|100.00||", "采购单|CG1||", "采购单|CG2|123.45|", "退货单|TH1||10.00",
                                               "付款单|FK1||1.23", "付款单|FK2||1.23", "欠款金额：|210.99||"}));
}

// Separates two kinds of empty statement: without a known partner there are only the opening and
// balance rows, while a known partner without documents also gets the three sum rows with 0.00.
TEST_F(PartnerStatementTest, AMonthWithoutMovementsAndAnUnknownPartner)
{
    auto window = open(QStringLiteral("供应商"));
    EXPECT_EQ(statement(*window), (QStringList{"期初应付：|0.00||", "欠款金额：|0.00||"}));
    window->typeName(QStringLiteral("甲厂"));
    EXPECT_EQ(window->Text1->text(), QStringLiteral("S1"));
    EXPECT_EQ(statement(*window), (QStringList{"期初应付：|100.00||", "采购费用||0.00|", "退货金额|||0.00", "付款金额|||0.00",
                                               "欠款金额：|100.00||"}));
    // An unknown code has to clear the name and figures of the partner before it; otherwise S1's
    // 100.00 would stand under S9.
    window->typeCode(QStringLiteral("S9"));
    EXPECT_TRUE(window->Text2->text().isEmpty());
    EXPECT_EQ(statement(*window), (QStringList{"期初应付：|0.00||", "欠款金额：|0.00||"}));
}

// For customers the code is in LSZD2 and sales are J12, receipts J16. The window also lists the
// customers of the same region, from which another one can be chosen.
TEST_F(PartnerStatementTest, CustomersShowTheirRegionAndThePickerLeavesTheCode)
{
    testsupport::InsertRow(QStringLiteral("kehu"), {{QStringLiteral("dm"), QStringLiteral("K1")}, {QStringLiteral("mc"), QStringLiteral("东店")},
                                                    {QStringLiteral("Ssdq"), QStringLiteral("华东")}, {QStringLiteral("Qcys"), QStringLiteral("")}});
    testsupport::InsertRow(QStringLiteral("kehu"), {{QStringLiteral("dm"), QStringLiteral("K2")}, {QStringLiteral("mc"), QStringLiteral("西店")},
                                                    {QStringLiteral("Ssdq"), QStringLiteral("华东")}});
    document(QStringLiteral("J12"), QStringLiteral("XS1"), 1, {{QStringLiteral("LSZD2"), QStringLiteral("K2")}, {QStringLiteral("zhj"), QStringLiteral("5000")}});
    document(QStringLiteral("J16"), QStringLiteral("SK1"), 1, {{QStringLiteral("LSZD2"), QStringLiteral("K2")}, {QStringLiteral("ckb"), QStringLiteral("50")}});
    auto window = open(QStringLiteral("客户"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("收款情况"));
    EXPECT_EQ(window->Grid1->TextMatrix(0, 2), QStringLiteral("销售金额"));
    window->typeCode(QStringLiteral("K1"));
    EXPECT_EQ(window->Text3->text(), QStringLiteral("华东"));
    ASSERT_EQ(window->List1->count(), 2);
    EXPECT_EQ(window->List1->currentRow(), 0);
    EXPECT_EQ(window->List1->item(1)->toolTip(), QStringLiteral("代码：K2   名称：西店"));

    window->Check1->setChecked(true);
    // Row 1 of the region list is K2. Its sale of 5000 hundredths and its receipt of 50 cancel
    // out, so the balance is 0.00.
    window->chooseRegionCustomer(1);
    EXPECT_EQ(window->Text2->text(), QStringLiteral("西店"));
    EXPECT_EQ(statement(*window), (QStringList{"期初应收：|0.00||", "销售单|XS1|50.00|", "收款单|SK1||50.00", "欠款金额：|0.00||"}));

    // The picker hands its result back through this global. It is cleared first so that the K1
    // found later can only come from this picker.
    mdlGlobal::gstrPickResult.clear();
    env.dialogs().expectModal(QStringLiteral("^BASE_hsxm$"), [](QDialog& picker) {
        EXPECT_EQ(picker.property("AcctiveItem").toString(), QStringLiteral("K2"));
        mdlGlobal::gstrPickResult = QStringLiteral("K1");
        return int(QDialog::Accepted);
    });
    window->PickPartner();
    EXPECT_EQ(window->Text2->text(), QStringLiteral("东店"));
    // PickPartner leaves the chosen code in the global after using it. The test clears it
    // afterwards, so that later tests do not find it there.
    EXPECT_EQ(mdlGlobal::gstrPickResult, QStringLiteral("K1"));
    mdlGlobal::gstrPickResult.clear();
}

// ---------------------------------------------------------------- document journal

class JournalTest : public InquiryTest {
protected:
    void SetUp() override
    {
        InquiryTest::SetUp();
        // The last criteria live in a static object that outlasts each test. Without this reset
        // the filter dialog would open with the choices of a test that ran before.
        JournalCriteria::Last() = {};
        // The codes build on one another: 0105 and 010501 begin with 01, and 02 stands outside.
        // This lets the tests see how far a range that ends at 01 reaches.
        for (const char* code : {"01", "0105", "010501", "02"})
            addItem(QString::fromLatin1(code), QStringLiteral("F03"));
        addDepartment(QStringLiteral("D1"), QStringLiteral("一车间"));
        addDepartment(QStringLiteral("D2"), QStringLiteral("二车间"));
    }
    // Criteria that fit the test data: January to March, both departments and items from 01 to 01.
    // A test changes only what it is about.
    static JournalCriteria criteria(const QString& type = QStringLiteral("J21"))
    {
        JournalCriteria c;
        c.dateFrom = QStringLiteral("2024-01-01");
        c.dateTo = QStringLiteral("2024-03-31");
        c.partyKind = QStringLiteral("部门");
        c.partyFrom = QStringLiteral("D1");
        c.partyTo = QStringLiteral("D2");
        c.itemFrom = QStringLiteral("01");
        c.itemTo = QStringLiteral("01");
        c.docType = type;
        c.title = QStringLiteral("领料单");
        return c;
    }
    // Fills the grid straight from the criteria, without the filter dialog, and returns its nine
    // columns including the sum rows.
    static QStringList journal(const JournalCriteria& c)
    {
        JxcJournal window;
        window.Criteria = c;
        window.PassData_Grid();
        return gridRows(*window.Grid1, 0, 8);
    }
    // Price and amount (9 and 9) differ from cost price and cost amount (1.234 and qian), so a
    // shown figure tells which pair it was taken from.
    static void costedLine(const QString& type, const QString& number, int sxh, const QString& item, const QString& sl,
                           const QString& qian)
    {
        line(type, number, sxh,
             {{QStringLiteral("hwdm"), item}, {QStringLiteral("sl"), sl}, {QStringLiteral("dj"), QStringLiteral("9")},
              {QStringLiteral("je"), QStringLiteral("9")}, {QStringLiteral("danjia"), QStringLiteral("1.234")},
              {QStringLiteral("qian"), qian}});
    }
};

TEST_F(JournalTest, LinesOfTheRangesWithSubtotalsOfTheShownFigures)
{
    document(QStringLiteral("J21"), QStringLiteral("L1"), 1,
             {{QStringLiteral("fsrq"), QStringLiteral("2024-3-2")}, {QStringLiteral("bm"), QStringLiteral("D1")}, {QStringLiteral("zy"), QStringLiteral("A*B 领料")}});
    costedLine(QStringLiteral("J21"), QStringLiteral("L1"), 1, QStringLiteral("0105"), QStringLiteral("2"), QStringLiteral("1.234"));
    costedLine(QStringLiteral("J21"), QStringLiteral("L1"), 2, QStringLiteral("0105"), QStringLiteral("-2"), QStringLiteral("1.234"));
    document(QStringLiteral("J21"), QStringLiteral("L2"), 2, {{QStringLiteral("fsrq"), QStringLiteral("2024-3-3")}});
    costedLine(QStringLiteral("J21"), QStringLiteral("L2"), 1, QStringLiteral("0105"), QStringLiteral("7"), QStringLiteral("7"));
    // The last day of the range still counts, while L4 on the day after does not. The second line
    // of L3, item 02, lies outside the item range and is left out of the document's subtotal.
    document(QStringLiteral("J21"), QStringLiteral("L3"), 3,
             {{QStringLiteral("fsrq"), QStringLiteral("2024-3-31")}, {QStringLiteral("bm"), QStringLiteral("D2")}, {QStringLiteral("zy"), QStringLiteral("AxB")}});
    costedLine(QStringLiteral("J21"), QStringLiteral("L3"), 1, QStringLiteral("010501"), QStringLiteral("1"), QStringLiteral("5"));
    line(QStringLiteral("J21"), QStringLiteral("L3"), 2, {{QStringLiteral("hwdm"), QStringLiteral("02")}, {QStringLiteral("sl"), QStringLiteral("1")}});
    document(QStringLiteral("J21"), QStringLiteral("L4"), 4,
             {{QStringLiteral("fsrq"), QStringLiteral("2024-4-1")}, {QStringLiteral("bm"), QStringLiteral("D1")}});
    costedLine(QStringLiteral("J21"), QStringLiteral("L4"), 1, QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("1"));

    // a document without a department is never listed; 0105 and 010501 come in through the last code
    EXPECT_EQ(journal(criteria()), (QStringList{"2024-3-2|L1|0105|货物0105||个|2|1.234|1.23",
                                                "2024-3-2|L1|0105|货物0105||个|-2|1.234|1.23", "|合计：|||||||2.46",
                                                "2024-3-31|L3|010501|货物010501||个|1|1.234|5.00", "|合计：|||||1||5.00",
                                                "|总计：|||||||7.46"}));
    JournalCriteria summary = criteria();
    summary.summary = QStringLiteral("A*B");
    // Two lines of L1, its subtotal and the total make 4. The star is taken as a plain character
    // found anywhere in the summary; as a wildcard it would also match "AxB" and bring in L3.
    EXPECT_EQ(journal(summary).size(), 4);
    // An open bracket is plain text too: it matches nothing here and must not break the search.
    summary.summary = QStringLiteral("[A");
    EXPECT_TRUE(journal(summary).isEmpty());
    JournalCriteria other = criteria();
    other.docType = QStringLiteral("J22");
    // Without a matching document there is not even a total row.
    EXPECT_TRUE(journal(other).isEmpty());
}

// Types J29 and J24 show the cost price and cost amount, J28 and J03 the price and amount of the
// line. Documents of earlier cases remain in the book, but the type filter keeps them out.
TEST_F(JournalTest, CostColumnsBelongToTheIssueTypes)
{
    const struct {
        const char* type;
        const char* price;
        const char* amount;
    } cases[] = {{"J29", "1.234", "2.00"}, {"J28", "9", "9.00"}, {"J24", "1.234", "2.00"}, {"J03", "9", "9.00"}};
    for (const auto& c : cases) {
        const QString type = QString::fromLatin1(c.type);
        // Both the department and jsra are filled; the criteria below go by the handler, which is
        // looked up in jsra.
        document(type, type + QStringLiteral("-1"), 1, {{QStringLiteral("bm"), QStringLiteral("D1")}, {QStringLiteral("jsra"), QStringLiteral("D1")}});
        costedLine(type, type + QStringLiteral("-1"), 1, QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("2"));
        JournalCriteria c2 = criteria(type);
        c2.partyKind = QStringLiteral("经手人");
        const QStringList rows = journal(c2);
        // One line, its subtotal and the total. This check has to stop the test, as rows[0] below
        // may not be read from an empty list.
        ASSERT_EQ(rows.size(), 3) << c.type;
        // section with only a start returns everything from field 7 on, that is price and amount
        // together.
        EXPECT_EQ(rows[0].section(u'|', 7), QStringLiteral("%1|%2").arg(QString::fromLatin1(c.price), QString::fromLatin1(c.amount))) << c.type;
    }
    // a line that was never costed shows no cost
    document(QStringLiteral("J13"), QStringLiteral("X1"), 1, {{QStringLiteral("jsra"), QStringLiteral("D1")}});
    // J13 takes its figures from the cost columns, which are Null here. They stay blank and the 9
    // of price and amount does not step in for them.
    line(QStringLiteral("J13"), QStringLiteral("X1"), 1, {{QStringLiteral("hwdm"), QStringLiteral("01")}, {QStringLiteral("sl"), QStringLiteral("1")},
                                                          {QStringLiteral("dj"), QStringLiteral("9")}, {QStringLiteral("je"), QStringLiteral("9")},
                                                          {QStringLiteral("danjia"), QString()}, {QStringLiteral("qian"), QString()}});
    JournalCriteria sale = criteria(QStringLiteral("J13"));
    sale.partyKind = QStringLiteral("经手人");
    EXPECT_EQ(journal(sale).value(0), QStringLiteral("2024-3-1|X1|01|货物01||个|1||"));
}

TEST_F(JournalTest, ARowOpensItsDocumentAndASumRowNothing)
{
    document(QStringLiteral("J21"), QStringLiteral("L7"), 7, {{QStringLiteral("bm"), QStringLiteral("D1")}});
    costedLine(QStringLiteral("J21"), QStringLiteral("L7"), 1, QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("1"));
    JxcJournal window;
    window.Criteria = criteria();
    window.PassData_Grid();
    EXPECT_EQ(window.Text1->text(), QStringLiteral("领料单"));
    // The grid has the line in row 1, the subtotal in row 2 and the total in row 3. No dialog is
    // announced yet, as none may open from row 2.
    window.Grid1->setRow(2);
    window.OpenDocument(); // the subtotal: nothing opens
    QString opened;
    env.dialogs().expectModal(QStringLiteral("^KvJ21$"), [&opened](QDialog& form) {
        // The document's window is given the id 7, not the number L7.
        opened = form.property("IDJ21").toString();
        return int(QDialog::Rejected);
    });
    window.Grid1->setRow(1);
    window.OpenDocument();
    EXPECT_EQ(opened, QStringLiteral("7"));
}

TEST_F(JournalTest, PrintingNamesThePageByTheTypeAndExportTakesTheRows)
{
    document(QStringLiteral("J21"), QStringLiteral("L7"), 7, {{QStringLiteral("bm"), QStringLiteral("D1")}});
    costedLine(QStringLiteral("J21"), QStringLiteral("L7"), 1, QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("1"));
    JxcJournal window;
    window.Criteria = criteria();
    window.PassData_Grid();
    env.dialogs().expectModal(QStringLiteral("PUB_Report_Preview"), [](QDialog&) { return int(QDialog::Rejected); });
    window.PrintGrid();
    // The report is the same for all types; only the title comes from the criteria.
    EXPECT_EQ(testsupport::CalledReportAndTitle(), QStringLiteral("流水账|领料单"));
    env.dialogs().expectModal(QStringLiteral("PUB_Data_Export"), [](QDialog&) { return int(QDialog::Rejected); });
    window.ExportGrid();
    // The export carries over the sum rows as well, with their label in the number column. Order
    // ID keeps the order of the grid.
    EXPECT_EQ(column(QStringLiteral("SELECT [Order ID] & '|' & [单号] & '|' & [金额] FROM [KV Temp] ORDER BY [Order ID]")),
              (QStringList{"1|L7|1.00", "2|合计：|1.00", "3|总计：|1.00"}));
}

TEST_F(JournalTest, TheFilterDialogChecksRemembersAndTakesTheListsPreset)
{
    addCustomer(QStringLiteral("K1"), QStringLiteral("东店"));
    addCustomer(QStringLiteral("K2"), QStringLiteral("西店"));
    auto find = create<JxcJournalFind>(QStringLiteral("Kv_流水账Find"));
    find->Load();
    // The dates offered at first run from the start of the year to the last day of the current
    // period's month.
    EXPECT_EQ(find->DdBegin->date(), QDate(2024, 1, 1));
    EXPECT_EQ(find->DdEnd->date(), QDate(2024, 3, 31));
    env.dialogs().expectMsgBox(QStringLiteral("^请选择类别代码！$"), dialogs::vbOK);
    EXPECT_FALSE(find->Confirm());

    find->CmbLb->setCurrentIndex(2);
    // Kind 2 is the departments. Choosing it changes the label, fills the range up to the last
    // department, D2, and offers nine document types.
    find->chooseKind(2);
    EXPECT_EQ(find->CodeLabel->text(), QStringLiteral("部门代码："));
    EXPECT_EQ(find->CmbDown->currentText(), QStringLiteral("D2---二车间"));
    EXPECT_EQ(find->cmbDjlx->count(), 9);
    find->chooseType(3);
    find->Text1->setText(QStringLiteral("领"));
    // With OpenJournal set, Command1_Click opens the journal itself once the criteria are
    // accepted. The cast in the handler holds because the expected name admits only that window.
    find->OpenJournal = true;
    env.dialogs().expectModal(QStringLiteral("^JxcJournal$"), [](QDialog& form) {
        EXPECT_EQ(static_cast<JxcJournal&>(form).Criteria.docType, QStringLiteral("J24"));
        return int(QDialog::Rejected);
    });
    find->Command1_Click();
    EXPECT_EQ(JournalCriteria::Last().partyTo, QStringLiteral("D2"));
    // The item range was not touched: it runs to the last item by itself. The title is the name of
    // the chosen type.
    EXPECT_EQ(JournalCriteria::Last().itemTo, QStringLiteral("02"));
    EXPECT_EQ(JournalCriteria::Last().title, QStringLiteral("仓库调拨单"));

    // the next opening shows the last criteria; the sales list presets its own kind and type
    auto again = create<JxcJournalFind>(QStringLiteral("Kv_流水账Find"));
    again->Load();
    EXPECT_EQ(again->cmbDjlx->currentText(), QStringLiteral("仓库调拨单"));
    EXPECT_EQ(again->Text1->text(), QStringLiteral("领"));
    auto preset = create<JxcJournalFind>(QStringLiteral("Kv_流水账Find"));
    // FromList makes the preset win over the remembered criteria. Last still holds departments and
    // J24 here, yet the dialog shows customers and J11, with the ranges spanning all customers and
    // items.
    FormRegistry::SetMembers(*preset, {{QStringLiteral("PartyKind"), QStringLiteral("客户")}, {QStringLiteral("Djlx"), QStringLiteral("J11")},
                                       {QStringLiteral("FromList"), true}});
    preset->Load();
    EXPECT_EQ(preset->CmbLb->currentText(), QStringLiteral("客户"));
    EXPECT_EQ(preset->cmbDjlx->currentText(), QStringLiteral("销售订单"));
    EXPECT_EQ(preset->CmbUp->currentText(), QStringLiteral("K1---东店"));
    EXPECT_EQ(preset->CmbDown->currentText(), QStringLiteral("K2---西店"));
    EXPECT_EQ(preset->cmbHwUp->currentText(), QStringLiteral("01---货物01"));
    EXPECT_EQ(preset->cmbHwDown->currentText(), QStringLiteral("02---货物02"));
}

// ---------------------------------------------------------------- looking at the windows

TEST_F(JournalTest, WindowsForLooking)
{
    const QByteArray folder = qgetenv("CORVANE_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "set CORVANE_SHOTS to a folder to look at the windows";
    // The folder has to exist already, since saving a picture does not create one.
    const QString shots = QString::fromLocal8Bit(folder);
    // This fixture adds no warehouses of its own, unlike the one for the stock tests, so the stock
    // windows need this one.
    addWarehouse(QStringLiteral("01"));
    addSupplier(QStringLiteral("S1"), QStringLiteral("甲厂"));
    document(QStringLiteral("J21"), QStringLiteral("L1"), 1, {{QStringLiteral("bm"), QStringLiteral("D1")}, {QStringLiteral("smallid"), 1},
                                                              {QStringLiteral("cka"), QStringLiteral("01")}});
    costedLine(QStringLiteral("J21"), QStringLiteral("L1"), 1, QStringLiteral("0105"), QStringLiteral("2"), QStringLiteral("2.47"));
    document(QStringLiteral("J02"), QStringLiteral("CG1"), 1, {{QStringLiteral("gys"), QStringLiteral("S1")}, {QStringLiteral("zhj"), QStringLiteral("12345")}});
    testsupport::InsertRow(QStringLiteral("jxckcgcb"),
                           {{QStringLiteral("chdm"), QStringLiteral("0105")}, {QStringLiteral("ckdm"), QStringLiteral("01")},
                            {QStringLiteral("sl"), QStringLiteral("10")}, {QStringLiteral("dj"), QStringLiteral("1")},
                            {QStringLiteral("je"), QStringLiteral("10")}, {QStringLiteral("fsrq"), QStringLiteral("2")}});

    auto find = create<JxcStockInquiry>(QStringLiteral("Kv_查找分仓库存"));
    find->setItemCode(QStringLiteral("0105"));
    find->show();
    find->grab().save(shots + QStringLiteral("/Kv_查找分仓库存.png"));
    auto stock = create<JxcStockByWarehouse>(QStringLiteral("Kv_分仓库存"));
    // The members have to be in place before show(), as no call of Load follows here. The issue
    // above has smallid 1 and so lies below the bound of 2.
    FormRegistry::SetMembers(*stock, {{QStringLiteral("Warehouse"), QStringLiteral("01")}, {QStringLiteral("Item"), QStringLiteral("0105")},
                                      {QStringLiteral("Month"), QStringLiteral("3")}, {QStringLiteral("PostingBound"), 2}});
    stock->show();
    stock->grab().save(shots + QStringLiteral("/Kv_分仓库存.png"));

    auto journalFind = create<JxcJournalFind>(QStringLiteral("Kv_流水账Find"));
    FormRegistry::SetMembers(*journalFind, {{QStringLiteral("PartyKind"), QStringLiteral("部门")}, {QStringLiteral("Djlx"), QStringLiteral("J21")},
                                            {QStringLiteral("FromList"), true}});
    journalFind->show();
    journalFind->grab().save(shots + QStringLiteral("/Kv_流水账Find.png"));
    JxcJournal window;
    window.Criteria = criteria();
    window.show();
    window.grab().save(shots + QStringLiteral("/Kv_流水账.png"));

    auto statement = create<JxcPartnerStatement>(QStringLiteral("Kv_选择客户"));
    statement->Role = QStringLiteral("供应商");
    statement->show();
    statement->Check1->setChecked(true);
    statement->typeCode(QStringLiteral("S1"));
    statement->grab().save(shots + QStringLiteral("/Kv_选择客户.png"));
    testsupport::InsertRow(QStringLiteral("kehu"), {{QStringLiteral("dm"), QStringLiteral("K1")}, {QStringLiteral("mc"), QStringLiteral("东店")},
                                                    {QStringLiteral("Ssdq"), QStringLiteral("华东")}});
    // The same window in its other role, with the region part that suppliers do not see. Its
    // picture gets a name of its own so that it does not overwrite the one before.
    auto customers = create<JxcPartnerStatement>(QStringLiteral("Kv_选择客户"));
    customers->Role = QStringLiteral("客户");
    customers->show();
    customers->typeCode(QStringLiteral("K1"));
    customers->grab().save(shots + QStringLiteral("/Kv_选择客户_客户.png"));
}

} // namespace
