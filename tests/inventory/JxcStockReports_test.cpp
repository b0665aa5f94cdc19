// The stock detail ledger, the goods location list and the production material reports, built by the
// report window on a real book of March 2024 (the module started in January).
#include "inventory/reports/JxcStockReports.h"

#include "inventory/costing/JxcCosting.h"

#include "InventoryBook.h"
#include "core/FormRegistry.h"
#include "core/mdlGlobal.h"
#include "inventory/module/FrmJinXiaoCun.h"
#include "inventory/reports/JxcReportQuery.h"
#include "inventory/reports/JxcReportWindow.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FlexGrid.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

namespace {

using inventorytest::InventoryBookTest;

class StockReportsTest : public InventoryBookTest {
protected:
    void SetUp() override
    {
        InventoryBookTest::SetUp();
        setUpModule(QStringLiteral("2024"), QStringLiteral("1"));
        setPeriod(2024, 3);
        for (const char* w : {"A", "B", "C"})
            addWarehouse(QString::fromLatin1(w));
        addCustomer(QStringLiteral("K1"), QStringLiteral("客户甲"));
        testsupport::InsertRow(QStringLiteral("gys"), {{QStringLiteral("dm"), QStringLiteral("S1")}, {QStringLiteral("mc"), QStringLiteral("供应商甲")}});
    }

    static JxcReportRequest request(const QString& title)
    {
        JxcReportRequest r;
        r.kind = QStringLiteral("库存报表");
        r.title = title;
        r.year = QStringLiteral("2024");
        r.periodFrom = QStringLiteral("3");
        r.periodTo = QStringLiteral("3");
        return r;
    }
    // The report window as the query dialog hands it over, built as it is when it loads.
    static std::unique_ptr<FrmReport> build(const JxcReportRequest& r)
    {
        auto* report = dynamic_cast<FrmReport*>(FormRegistry::Create(QStringLiteral("FrmReport")).release());
        report->setRequest(r);
        report->InPutDataFgrid(r.title);
        return std::unique_ptr<FrmReport>(report);
    }
    static QString cells(const ui::FlexGrid& g, int row, std::initializer_list<int> columns)
    {
        QStringList out;
        for (int c : columns)
            out << g.TextMatrix(row, c);
        return out.join(u'|');
    }
    // Column 0 and the chosen columns of every data row.
    static QStringList rows(const ui::FlexGrid& g, std::initializer_list<int> columns)
    {
        QStringList out;
        for (int r = g.FixedRows(); r < g.Rows(); ++r)
            out << cells(g, r, columns);
        return out;
    }

    static void layer(const QString& item, const QString& period, const QString& sl, const QString& je, const QString& ckdm = QStringLiteral("A"))
    {
        testsupport::InsertRow(QStringLiteral("jxckcgcb"), {{QStringLiteral("chdm"), item}, {QStringLiteral("ckdm"), ckdm}, {QStringLiteral("sl"), sl},
                                                            {QStringLiteral("dj"), QStringLiteral("1")}, {QStringLiteral("je"), je},
                                                            {QStringLiteral("pc"), QString()}, {QStringLiteral("fsrq"), period}});
    }
    struct Doc {
        const char* type;
        const char* number;
        int smallid;
        const char* cka = "A";
        const char* ckb = "";
        const char* date = "2024-3-5";
        bool posted = true;
    };
    static void document(const Doc& d, const QVariantMap& extra = {})
    {
        static int id = 100;
        QVariantMap row{{QStringLiteral("dh"), QString::fromLatin1(d.number)}, {QStringLiteral("djlx"), QString::fromLatin1(d.type)},
                        {QStringLiteral("id"), ++id},                          {QStringLiteral("fsrq"), QString::fromLatin1(d.date)},
                        {QStringLiteral("gzbj"), d.posted},                     {QStringLiteral("smallid"), QString::number(d.smallid)},
                        {QStringLiteral("cka"), QString::fromLatin1(d.cka)},   {QStringLiteral("ckb"), QString::fromLatin1(d.ckb)},
                        {QStringLiteral("gys"), QStringLiteral("S1")},          {QStringLiteral("lszd2"), QStringLiteral("K1")}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            row.insert(it.key(), it.value());
        testsupport::InsertRow(QStringLiteral("jxcgczb"), row);
    }
    // A line: the entered sl, dj, je and the cost danjia, qian posting wrote.
    static void line(const char* type, const char* number, int sxh, const QString& item, const char* sl, const char* dj, const char* je,
                     const char* danjia = "", const char* qian = "")
    {
        testsupport::InsertRow(QStringLiteral("jxcgcfb"),
                               {{QStringLiteral("dh"), QString::fromLatin1(number)}, {QStringLiteral("djlx"), QString::fromLatin1(type)},
                                {QStringLiteral("sxh"), sxh},                         {QStringLiteral("hwdm"), item},
                                {QStringLiteral("sl"), QString::fromLatin1(sl)},      {QStringLiteral("dj"), QString::fromLatin1(dj)},
                                {QStringLiteral("je"), QString::fromLatin1(je)},      {QStringLiteral("danjia"), QString::fromLatin1(danjia)},
                                {QStringLiteral("qian"), QString::fromLatin1(qian)}});
    }
    static void setDigits(const char* quantity)
    {
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [chslxsws]=%1").arg(mdlDAO::QuoteSql(QString::fromLatin1(quantity))));
    }
    static JxcReportRequest ledgerOf(const QString& item, const QString& warehouse = {})
    {
        JxcReportRequest r = request(QStringLiteral("仓库库存明细表"));
        r.category = QStringLiteral("01");
        r.itemFrom = r.itemTo = item;
        r.warehouse = warehouse;
        return r;
    }
};

const std::initializer_list<int> kLedgerColumns{0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

// Posted lines of the months in posting order with the running balance; a kind repeated below itself
// alternates with a trailing blank; unposted documents and documents of an earlier year are absent.
TEST_F(StockReportsTest, LedgerListsPostedLinesWithTheRunningBalance)
{
    addItem(QStringLiteral("001"), QStringLiteral("F01"));
    layer(QStringLiteral("001"), QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("100"));
    document({"J03", "R1", 1}, {{QStringLiteral("id"), 4711}});
    line("J03", "R1", 1, QStringLiteral("001"), "10", "12", "120");
    document({"J13", "S1", 2});
    line("J13", "S1", 1, QStringLiteral("001"), "2", "20", "40", "11", "22");
    document({"J13", "S2", 3});
    line("J13", "S2", 1, QStringLiteral("001"), "2", "20", "40", "11", "22");
    document({"J13", "S3", 4});
    line("J13", "S3", 1, QStringLiteral("001"), "1", "20", "20", "11", "11");
    document({"J13", "S4", 5, "A", "", "2024-3-6", false});
    line("J13", "S4", 1, QStringLiteral("001"), "5", "20", "100", "11", "55");
    document({"J13", "OLD", 1, "A", "", "2023-3-6"});
    line("J13", "OLD", 1, QStringLiteral("001"), "3", "20", "60", "11", "33");

    auto report = build(ledgerOf(QStringLiteral("001")));
    const ui::FlexGrid& g = *report->FGrid;

    EXPECT_EQ(g.FixedRows(), 2);
    EXPECT_EQ(g.Cols(), 15);
    EXPECT_EQ(g.TextMatrix(0, 4) + g.TextMatrix(1, 4) + g.TextMatrix(1, 11), QStringLiteral("收入数量单价"));
    EXPECT_EQ(g.ColWidth(13) + g.ColWidth(14), 0);
    EXPECT_EQ(rows(g, kLedgerColumns),
              (QStringList{QStringLiteral("名称:货物001") + QString(10, u'|'), QStringLiteral("期初结存||||||||10|10.00|100.00"),
                           QStringLiteral("采购入库|供应商甲|10|12.00|120.00||||20|11.00|220.00"),
                           QStringLiteral("销售出库|客户甲||||2|11.00|22.00|18|11.00|198.00"),
                           QStringLiteral("销售出库 |客户甲||||2|11.00|22.00|16|11.00|176.00"),
                           QStringLiteral("销售出库|客户甲||||1|11.00|11.00|15|11.00|165.00"),
                           QStringLiteral("本期合计||10|12.00|120.00|5|11.00|55.00|15|11.00|165.00"),
                           QStringLiteral("期末结存||10|12.00|120.00|5|11.00|55.00|15|11.00|165.00")}));
    EXPECT_EQ(g.TextMatrix(4, 13), QStringLiteral("J03"));
    EXPECT_EQ(g.TextMatrix(4, 14), QStringLiteral("4711"));
}

// The lines stand in month, posting and line order, whatever order they were stored in; posting
// numbers compare as numbers.
TEST_F(StockReportsTest, LedgerListsLinesInMonthAndPostingOrderWhateverTheirStoredOrder)
{
    addItem(QStringLiteral("001"), QStringLiteral("F01"));
    document({"J13", "S9", 1, "A", "", "2024-4-2"});
    line("J13", "S9", 1, QStringLiteral("001"), "1", "20", "20", "10", "10");
    document({"J13", "S2", 10});
    line("J13", "S2", 1, QStringLiteral("001"), "2", "20", "40", "10", "20");
    document({"J03", "R1", 2});
    line("J03", "R1", 2, QStringLiteral("001"), "4", "10", "40");
    line("J03", "R1", 1, QStringLiteral("001"), "6", "10", "60");
    document({"J13", "S1", 9});
    line("J13", "S1", 1, QStringLiteral("001"), "3", "20", "60", "10", "30");
    JxcReportRequest r = ledgerOf(QStringLiteral("001"));
    r.periodTo = QStringLiteral("4");

    auto report = build(r);

    QStringList numbers;
    for (int row = report->FGrid->FixedRows(); row < report->FGrid->Rows(); ++row) {
        const QString number = report->FGrid->TextMatrix(row, 2);
        if (!number.isEmpty() && !number.contains(u':')) // not the item's heading
            numbers << number + u'/' + report->FGrid->TextMatrix(row, 4) + report->FGrid->TextMatrix(row, 7);
    }
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("R1/6"), QStringLiteral("R1/4"), QStringLiteral("S1/3"), QStringLiteral("S2/2"),
                                    QStringLiteral("S9/1")}));
}

// A line's month is its document's date's, in whichever form the date is stored.
TEST_F(StockReportsTest, LedgerTakesEachLinesMonthFromItsDateAsStored)
{
    addItem(QStringLiteral("001"), QStringLiteral("F01"));
    const struct {
        const char* number;
        const char* date;
    } documents[] = {{"R1", "2024-4-1"}, {"R2", "2024-02-03 00:00:00"}, {"R3", "2024/3/7"}, {"R4", "2024-2-29"}, {"R5", "2024-03-05 10:30:00"}};
    int smallid = 0;
    for (const auto& d : documents) {
        document({"J03", d.number, ++smallid, "A", "", d.date});
        line("J03", d.number, 1, QStringLiteral("001"), "1", "10", "10");
    }
    JxcReportRequest r = ledgerOf(QStringLiteral("001"));
    r.periodFrom = QStringLiteral("2");
    r.periodTo = QStringLiteral("4");

    auto report = build(r);

    QStringList numbers;
    for (int row = report->FGrid->FixedRows(); row < report->FGrid->Rows(); ++row) {
        const QString number = report->FGrid->TextMatrix(row, 2);
        if (!number.isEmpty() && !number.contains(u':'))
            numbers << number;
    }
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("R2"), QStringLiteral("R4"), QStringLiteral("R3"), QStringLiteral("R5"), QStringLiteral("R1")}));
}

// A line is listed under the item its stored code names as the book's join finds it, whatever the
// letter case; a code with a trailing blank, a code of no item and an item of another category are
// not the ledger's.
TEST_F(StockReportsTest, LedgerListsTheLinesOfTheCategorysItemsByTheirStoredCodes)
{
    addItem(QStringLiteral("A01"), QStringLiteral("F01"));
    addItem(QStringLiteral("A02"), QStringLiteral("F01"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [cunhuodaima] SET [chlb]='02' WHERE [chdm]='A02'"));
    const struct {
        const char* number;
        const char* item;
        const char* sl;
    } lines[] = {{"R1", "A01", "1"}, {"R2", "a01", "2"}, {"R3", "A01 ", "3"}, {"R4", "X9", "4"}, {"R5", "A02", "5"}};
    int smallid = 0;
    for (const auto& l : lines) {
        document({"J03", l.number, ++smallid});
        line("J03", l.number, 1, QString::fromLatin1(l.item), l.sl, "10", "10");
    }
    JxcReportRequest r = request(QStringLiteral("仓库库存明细表"));
    r.category = QStringLiteral("01");

    auto report = build(r);

    QStringList numbers;
    for (int row = report->FGrid->FixedRows(); row < report->FGrid->Rows(); ++row)
        if (report->FGrid->TextMatrix(row, 13) == QStringLiteral("J03"))
            numbers << report->FGrid->TextMatrix(row, 2) + u'/' + report->FGrid->TextMatrix(row, 4);
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("R1/1"), QStringLiteral("R2/2")}));
    EXPECT_EQ(report->FGrid->TextMatrix(report->FGrid->Rows() - 1, 10), QStringLiteral("3"));
}

// Receipts and issues of a month under the monthly average: all receipts first, so the issue follows
// the month's average; a month without lines adds nothing, and an opening-only item closes unchanged.
TEST_F(StockReportsTest, MonthlyAverageListsTheReceiptsFirst)
{
    addItem(QStringLiteral("003"), QStringLiteral("F03"));
    layer(QStringLiteral("003"), QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("100"));
    document({"J13", "S1", 1});
    line("J13", "S1", 1, QStringLiteral("003"), "5", "20", "100", "11", "55");
    document({"J03", "R1", 2});
    line("J03", "R1", 1, QStringLiteral("003"), "10", "12", "120");

    JxcReportRequest r = ledgerOf(QStringLiteral("003"));
    r.periodTo = QStringLiteral("4");
    auto report = build(r);
    EXPECT_EQ(rows(*report->FGrid, {0, 10, 11, 12}),
              (QStringList{QStringLiteral("名称:货物003|||"), QStringLiteral("期初结存|10|10.00|100.00"), QStringLiteral("采购入库|20|11.00|220.00"),
                           QStringLiteral("销售出库|15|11.00|165.00"), QStringLiteral("本期合计|15|11.00|165.00"),
                           QStringLiteral("期末结存|15|11.00|165.00")}));

    r.periodFrom = r.periodTo = QStringLiteral("4");
    layer(QStringLiteral("003"), QStringLiteral("3"), QStringLiteral("15"), QStringLiteral("165"));
    report = build(r);
    EXPECT_EQ(rows(*report->FGrid, {0, 4, 7, 10, 12}),
              (QStringList{QStringLiteral("名称:货物003||||"), QStringLiteral("期初结存|||15|165.00"), QStringLiteral("期末结存|||15|165.00")}));
}

// Transfers by the warehouse chosen: into it a receipt, out of it an issue, between others or within
// itself nothing; over all warehouses both rows, the balance back as before (unchanged throughout
// under the monthly average), and still nothing for one within a single warehouse.
TEST_F(StockReportsTest, TransfersByTheWarehouseChosen)
{
    addItem(QStringLiteral("002"), QStringLiteral("F01"));
    addItem(QStringLiteral("003"), QStringLiteral("F03"));
    for (const QString& item : {QStringLiteral("002"), QStringLiteral("003")}) {
        layer(item, QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("50"), QStringLiteral("A"));
        layer(item, QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("50"), QStringLiteral("B"));
    }
    const Doc transfers[] = {{"J24", "T1", 1, "A", "B"}, {"J24", "T2", 2, "B", "A"}, {"J24", "T3", 3, "B", "C"}, {"J24", "T4", 4, "A", "A"}};
    for (const Doc& d : transfers) {
        document(d);
        line("J24", d.number, 1, QStringLiteral("002"), "1", "", "", "10", "10");
        line("J24", d.number, 2, QStringLiteral("003"), "1", "", "", "10", "10");
    }
    struct Case {
        const char* item;
        const char* warehouse;
        QStringList rows; // kind|name|balance quantity|balance amount, between opening and month total
    };
    const Case cases[] = {
        {"002", "A", {"仓库调入|仓库A|6|60.00", "仓库调出|仓库A|5|50.00"}},
        {"002", "C", {"仓库调出|仓库C|-1|-10.00"}},
        {"002", "", {"仓库调入|仓库A|11|110.00", "仓库调出|仓库B|10|100.00", "仓库调入|仓库B|11|110.00", "仓库调出|仓库A|10|100.00",
                     "仓库调入|仓库B|11|110.00", "仓库调出|仓库C|10|100.00"}},
        {"003", "", {"仓库调入|仓库A|10|100.00", "仓库调出|仓库B|10|100.00", "仓库调入|仓库B|10|100.00", "仓库调出|仓库A|10|100.00",
                     "仓库调入|仓库B|10|100.00", "仓库调出|仓库C|10|100.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + "/" + c.warehouse);
        auto report = build(ledgerOf(QString::fromLatin1(c.item), QString::fromLatin1(c.warehouse)));
        QStringList listed = rows(*report->FGrid, {0, 3, 10, 12});
        ASSERT_GE(listed.size(), 4);
        EXPECT_EQ(listed.mid(2, listed.size() - 4), c.rows);
    }
}

// A FIFO item whose month holds a transfer within warehouse A, posted and then reported: the next issue
// takes the oldest lots (8 units at 94.00, not 96.00), and the ledger over all warehouses shows the same
// month as the stock summary does.
TEST_F(StockReportsTest, ATransferWithinOneWarehouseIsPostedAndReportedAsNothing)
{
    addItem(QStringLiteral("001"), QStringLiteral("F01"));
    const struct {
        const char* sl;
        const char* dj;
        const char* je;
        const char* pc;
    } lots[] = {{"1", "10", "10.00", "1"}, {"2", "12", "24.00", "2"}, {"10", "12", "120.00", "3"}};
    for (const auto& lot : lots)
        testsupport::InsertRow(QStringLiteral("jxckcgcb"),
                               {{QStringLiteral("chdm"), QStringLiteral("001")}, {QStringLiteral("ckdm"), QStringLiteral("A")},
                                {QStringLiteral("sl"), QString::fromLatin1(lot.sl)}, {QStringLiteral("dj"), QString::fromLatin1(lot.dj)},
                                {QStringLiteral("je"), QString::fromLatin1(lot.je)}, {QStringLiteral("pc"), QString::fromLatin1(lot.pc)},
                                {QStringLiteral("fsrq"), QStringLiteral("2")}});
    document({"J03", "R1", 1, "B", "", "2024-3-5", false});
    line("J03", "R1", 1, QStringLiteral("001"), "1", "14", "14");
    document({"J24", "T1", 2, "A", "A", "2024-3-6", false});
    line("J24", "T1", 1, QStringLiteral("001"), "3", "", "");
    document({"J13", "S1", 3, "A", "", "2024-3-7", false});
    line("J13", "S1", 1, QStringLiteral("001"), "8", "20", "160");
    JxcCosting::CopyLayersToMonth(2, 3);

    JxcCosting::PostMonth(2024, 3);

    EXPECT_EQ(text(QStringLiteral("SELECT [qian] FROM [jxcgcfb] WHERE [dh]='S1'")), QStringLiteral("94.00"));
    auto ledger = build(ledgerOf(QStringLiteral("001")));
    EXPECT_EQ(rows(*ledger->FGrid, kLedgerColumns).mid(1),
              (QStringList{QStringLiteral("期初结存||||||||13|11.85|154.00"),
                           QStringLiteral("采购入库|供应商甲|1|14.00|14.00||||14|12.00|168.00"),
                           QStringLiteral("销售出库|客户甲||||8|11.75|94.00|6|12.33|74.00"),
                           QStringLiteral("本期合计||1|14.00|14.00|8|11.75|94.00|6|12.33|74.00"),
                           QStringLiteral("期末结存||1|14.00|14.00|8|11.75|94.00|6|12.33|74.00")}));
    JxcReportRequest all = request(QStringLiteral("仓库库存汇总表"));
    all.category = QStringLiteral("01");
    auto summary = build(all);
    EXPECT_EQ(cells(*summary->FGrid, summary->FGrid->FixedRows(), {0, 4, 5, 6, 7, 8, 9, 10, 11}),
              QStringLiteral("001|13|154.00|1|14.00|8|94.00|6|74.00"));
}

// Returns by costing method; a price adjustment over three warehouses that sums into one row over all
// warehouses and shows only the chosen warehouse's share otherwise; a balance of no quantity but an
// amount shows no price.
TEST_F(StockReportsTest, MaterialReturnsAndPriceAdjustments)
{
    addItem(QStringLiteral("004"), QStringLiteral("F04"));
    addItem(QStringLiteral("005"), QStringLiteral("F01"));
    addItem(QStringLiteral("006"), QStringLiteral("F01"));
    document({"J22", "M1", 1});
    line("J22", "M1", 1, QStringLiteral("004"), "2", "5", "10");
    line("J22", "M1", 2, QStringLiteral("005"), "2", "5", "10");
    for (const char* w : {"A", "B", "C"})
        layer(QStringLiteral("006"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("10"), QString::fromLatin1(w));
    addItem(QStringLiteral("007"), QStringLiteral("F01"));
    layer(QStringLiteral("007"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("10"));
    document({"J13", "S1", 3});
    line("J13", "S1", 1, QStringLiteral("007"), "1", "20", "20", "8", "8");
    document({"J27", "P1", 2, ""});
    for (const char* w : {"A", "B", "C"})
        line("J27", "P1", 1, QStringLiteral("006"), w, "12", "", "", "2");

    struct Case {
        const char* item;
        const char* warehouse;
        const char* row; // the document row
        const char* total;
    };
    const Case cases[] = {
        {"004", "", "退料入库|仓库A||||-2|5.00|-10.00|2|5.00|10.00", "本期合计|||||-2|5.00|-10.00|2|5.00|10.00"},
        {"005", "", "退料入库|仓库A|2|5.00|10.00||||2|5.00|10.00", "本期合计||2|5.00|10.00||||2|5.00|10.00"},
        {"006", "", "库存调价|||12.00|6.00||||3|12.00|36.00", "本期合计||||6.00||||3|12.00|36.00"},
        {"006", "B", "库存调价|||12.00|2.00||||1|12.00|12.00", "本期合计||||2.00||||1|12.00|12.00"},
        {"007", "", "销售出库|客户甲||||1|8.00|8.00|||2.00", "本期合计|||||1|8.00|8.00|||2.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + "/" + c.warehouse);
        auto report = build(ledgerOf(QString::fromLatin1(c.item), QString::fromLatin1(c.warehouse)));
        const QStringList listed = rows(*report->FGrid, kLedgerColumns);
        ASSERT_EQ(listed.size(), 5);
        EXPECT_EQ(listed[2], QString::fromUtf8(c.row));
        EXPECT_EQ(listed[3], QString::fromUtf8(c.total));
    }
}

// Quantities show with the book's decimals as the report window shows a figure: rounded half away from
// zero, a figure that rounds to nothing as Format writes it, and nothing at all under a setting that is
// no single digit; prices and amounts keep their own decimals.
TEST_F(StockReportsTest, LedgerShowsQuantitiesWithTheBooksDecimals)
{
    addItem(QStringLiteral("001"), QStringLiteral("F01"));
    layer(QStringLiteral("001"), QStringLiteral("2"), QStringLiteral("2.4"), QStringLiteral("24"));
    document({"J13", "S1", 1});
    line("J13", "S1", 1, QStringLiteral("001"), "2.8", "20", "56", "10", "28");

    const struct {
        const char* digits;
        const char* opening;
        const char* row;
    } cases[] = {
        {"0", "期初结存||||||||2|10.00|24.00", "销售出库|客户甲||||3|10.00|28.00|0|10.00|-4.00"},
        {"2", "期初结存||||||||2.40|10.00|24.00", "销售出库|客户甲||||2.80|10.00|28.00|-0.40|10.00|-4.00"},
        {"x", "期初结存|||||||||10.00|24.00", "销售出库|客户甲|||||10.00|28.00||10.00|-4.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.digits);
        setDigits(c.digits);
        auto report = build(ledgerOf(QStringLiteral("001")));
        const QStringList listed = rows(*report->FGrid, kLedgerColumns);
        ASSERT_EQ(listed.size(), 5);
        EXPECT_EQ(listed[1], QString::fromUtf8(c.opening));
        EXPECT_EQ(listed[2], QString::fromUtf8(c.row));
    }
}

// The largest figures a line holds, at nine price decimals: each unit price of the balance and the
// totals is the amount over the quantity at nine decimals (past 2^63 units), exactly.
TEST_F(StockReportsTest, LedgerShowsTheUnitPricesOfTheLargestFiguresExactly)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [chdjxsws]='9'"));
    addItem(QStringLiteral("001"), QStringLiteral("F01"));
    layer(QStringLiteral("001"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("9300000000.00"));
    document({"J03", "R1", 1});
    line("J03", "R1", 1, QStringLiteral("001"), "3", "3292181070329.216666667", "9876543210987.65");

    auto report = build(ledgerOf(QStringLiteral("001")));
    EXPECT_EQ(rows(*report->FGrid, {0, 4, 5, 6, 10, 11, 12}),
              (QStringList{QStringLiteral("名称:货物001||||||"),
                           QStringLiteral("期初结存||||1|9,300,000,000.000000000|9,300,000,000.00"),
                           QStringLiteral("采购入库|3|3,292,181,070,329.216666667|9,876,543,210,987.65|4|2,471,460,802,746.912500000|9,885,843,210,987.65"),
                           QStringLiteral("本期合计|3|3,292,181,070,329.216666667|9,876,543,210,987.65|4|2,471,460,802,746.912500000|9,885,843,210,987.65"),
                           QStringLiteral("期末结存|3|3,292,181,070,329.216666667|9,876,543,210,987.65|4|2,471,460,802,746.912500000|9,885,843,210,987.65")}));
    // and each is shown whole: its column widens to its widest figure, on one page and item by item
    for (const bool paging : {false, true}) {
        SCOPED_TRACE(paging);
        JxcReportRequest r = ledgerOf(QStringLiteral("001"));
        r.paging = paging;
        auto shown = build(r);
        const ui::FlexGrid& g = *shown->FGrid;
        QStringList cut;
        for (int row = g.FixedRows(); row < g.Rows(); ++row)
            for (int c = 4; c <= 12; ++c)
                if (g.ShownText(row, c) != g.TextMatrix(row, c))
                    cut << QStringLiteral("(%1,%2) %3 shown %4").arg(row).arg(c).arg(g.TextMatrix(row, c), g.ShownText(row, c));
        EXPECT_EQ(cut.join(u'\n').toStdString(), "");
    }
}

// Item by item: only items with an opening or a movement, each by its own method; an empty category
// leaves the header and one empty row with the paging off.
TEST_F(StockReportsTest, LedgerPagesItemByItem)
{
    addItem(QStringLiteral("001"), QStringLiteral("F01"));
    addItem(QStringLiteral("002"), QStringLiteral("F03"));
    addItem(QStringLiteral("003"), QStringLiteral("F01")); // neither opening nor movement
    layer(QStringLiteral("001"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("10"));
    document({"J03", "R1", 1});
    line("J03", "R1", 1, QStringLiteral("002"), "4", "3", "12");

    JxcReportRequest r = ledgerOf({});
    r.itemFrom.clear();
    r.itemTo.clear();
    r.paging = true;
    auto report = build(r);
    EXPECT_EQ(report->itemCount(), 2);
    EXPECT_TRUE(report->toolButton(QStringLiteral("HouYi"))->isEnabled());
    EXPECT_EQ(rows(*report->FGrid, {0, 10, 12}),
              (QStringList{QStringLiteral("名称:货物001||"), QStringLiteral("期初结存|1|10.00"), QStringLiteral("期末结存|1|10.00")}));

    report->PageItems(3);
    EXPECT_EQ(rows(*report->FGrid, {0, 10, 12}),
              (QStringList{QStringLiteral("名称:货物002||"), QStringLiteral("期初结存||"), QStringLiteral("采购入库|4|12.00"),
                           QStringLiteral("本期合计|4|12.00"), QStringLiteral("期末结存|4|12.00")}));

    r.category = QStringLiteral("09");
    report = build(r);
    EXPECT_EQ(report->FGrid->Rows(), 3);
    EXPECT_FALSE(report->toolButton(QStringLiteral("HouYi"))->isEnabled());

    // Without paging the items follow one another, one empty row apart.
    r.category = QStringLiteral("01");
    r.paging = false;
    report = build(r);
    EXPECT_EQ(rows(*report->FGrid, {0}), (QStringList{QStringLiteral("名称:货物001"), QStringLiteral("期初结存"), QStringLiteral("期末结存"),
                                                       QString(), QStringLiteral("名称:货物002"), QStringLiteral("期初结存"),
                                                       QStringLiteral("采购入库"), QStringLiteral("本期合计"), QStringLiteral("期末结存")}));
}

// The book's current month of the layers, one column per warehouse in code order.
TEST_F(StockReportsTest, GoodsLocationPerWarehouse)
{
    setDigits("3");
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [cangkudingyi] SET [ckmc]='乙' WHERE [ckdm]='A'"));
    addItem(QStringLiteral("001"), QStringLiteral("F01"));
    addItem(QStringLiteral("002"), QStringLiteral("F01"));
    addItem(QStringLiteral("003"), QStringLiteral("F01"));
    addItem(QStringLiteral("004"), QStringLiteral("F01"));
    layer(QStringLiteral("001"), QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("50"), QStringLiteral("A"));
    layer(QStringLiteral("001"), QStringLiteral("3"), QStringLiteral("-2"), QStringLiteral("-20"), QStringLiteral("B"));
    layer(QStringLiteral("002"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("C"));
    layer(QStringLiteral("002"), QStringLiteral("3"), QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("C"));
    layer(QStringLiteral("003"), QStringLiteral("2"), QStringLiteral("7"), QStringLiteral("7"), QStringLiteral("A"));
    layer(QStringLiteral("004"), QStringLiteral("3"), QStringLiteral("1234.5"), QStringLiteral("1"), QStringLiteral("C"));

    struct Case {
        const char* warehouse;
        QStringList headers;
        QStringList rows;
    };
    const Case cases[] = {
        {"", {"货品代码", "货品名称", "单位", "规格", "乙", "仓库B", "仓库C", "合  计"},
         {"001|货物001|个||5.000|-2.000||3.000", "002|货物002|个|||||", "004|货物004|个||||1,234.500|1,234.500"}},
        {"B", {"货品代码", "货品名称", "单位", "规格", "仓库B", "合  计"},
         {"001|货物001|个||-2.000|-2.000", "002|货物002|个|||", "004|货物004|个|||"}},
        {"Z", {"货品代码", "货品名称", "单位", "规格", "合  计"}, {"||||"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warehouse);
        JxcReportRequest r = request(QStringLiteral("商品货位表"));
        r.periodFrom = r.periodTo = QStringLiteral("1"); // the months chosen do not matter
        r.warehouse = QString::fromLatin1(c.warehouse);
        auto report = build(r);
        const ui::FlexGrid& g = *report->FGrid;
        QStringList headers;
        for (int col = 0; col < g.Cols(); ++col)
            headers << g.TextMatrix(0, col);
        EXPECT_EQ(headers, c.headers);
        QStringList listed;
        for (int row = 1; row < g.Rows(); ++row) {
            QStringList cellsOfRow;
            for (int col = 0; col < g.Cols(); ++col)
                cellsOfRow << g.TextMatrix(row, col);
            listed << cellsOfRow.join(u'|');
        }
        EXPECT_EQ(listed, c.rows);
    }
}

// A stored quantity counts as the book reads it: a plain number exactly, one of more decimals than a
// sum keeps rounded once, one only Val reads ("1E+3", " 7 ") as Val reads it.
TEST_F(StockReportsTest, GoodsLocationReadsEveryFormOfAStoredQuantity)
{
    setDigits("4");
    addItem(QStringLiteral("001"), QStringLiteral("F01"));
    layer(QStringLiteral("001"), QStringLiteral("3"), QStringLiteral("1E+3"), QStringLiteral("1"), QStringLiteral("A"));
    layer(QStringLiteral("001"), QStringLiteral("3"), QStringLiteral("2.00004999"), QStringLiteral("1"), QStringLiteral("B"));
    layer(QStringLiteral("001"), QStringLiteral("3"), QStringLiteral("0.00000051"), QStringLiteral("1"), QStringLiteral("B"));
    layer(QStringLiteral("001"), QStringLiteral("3"), QStringLiteral("7x"), QStringLiteral("1"), QStringLiteral("C"));

    auto report = build(request(QStringLiteral("商品货位表")));
    EXPECT_EQ(rows(*report->FGrid, {0, 4, 5, 6, 7}), (QStringList{QStringLiteral("001|1,000.0000|2.0001|7.0000|1,009.0001")}));
}

// A warehouse's and a row's total past 9.2 × 10^12 at six decimals (past 64-bit units) is shown whole.
TEST_F(StockReportsTest, GoodsLocationTotalsPast64BitUnits)
{
    setDigits("6");
    addItem(QStringLiteral("001"), QStringLiteral("F01"));
    const QString big = QStringLiteral("9000000000000.123456");
    layer(QStringLiteral("001"), QStringLiteral("3"), big, QStringLiteral("1"), QStringLiteral("A"));
    layer(QStringLiteral("001"), QStringLiteral("3"), big, QStringLiteral("1"), QStringLiteral("A"));
    layer(QStringLiteral("001"), QStringLiteral("3"), big, QStringLiteral("1"), QStringLiteral("B"));
    layer(QStringLiteral("001"), QStringLiteral("3"), QStringLiteral("-0.000001"), QStringLiteral("1"), QStringLiteral("C"));

    auto report = build(request(QStringLiteral("商品货位表")));
    EXPECT_EQ(rows(*report->FGrid, {0, 4, 5, 6, 7}),
              (QStringList{QStringLiteral("001|18,000,000,000,000.246912|9,000,000,000,000.123456|-0.000001|27,000,000,000,000.370367")}));
}

// A layer belongs to the goods whose code the book finds equal to its own: letters in either case, but a
// blank is part of the code. Goods of another category stay out, whatever their layers; the rows follow
// the codes' order.
TEST_F(StockReportsTest, GoodsLocationMatchesCodesAsTheBookCompares)
{
    addItem(QStringLiteral("b2"), QStringLiteral("F01"));
    addItem(QStringLiteral("a1"), QStringLiteral("F01"));
    addItem(QStringLiteral("c3"), QStringLiteral("F01"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [cunhuodaima] SET [chlb]='02' WHERE [chdm]='c3'"));
    layer(QStringLiteral("A1"), QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("A"));
    layer(QStringLiteral("a1"), QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("A"));
    layer(QStringLiteral("b2 "), QStringLiteral("3"), QStringLiteral("9"), QStringLiteral("9"), QStringLiteral("A"));
    layer(QStringLiteral("B2"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("a"));
    layer(QStringLiteral("c3"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("A"));
    layer(QStringLiteral("zz"), QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("A"));

    JxcReportRequest r = request(QStringLiteral("商品货位表"));
    r.category = QStringLiteral("01");
    auto report = build(r);
    EXPECT_EQ(rows(*report->FGrid, {0, 1, 4, 7}), (QStringList{QStringLiteral("a1|货物a1|5|5"), QStringLiteral("b2|货物b2|1|1")}));
}

// Goods whose codes differ only by a trailing blank share the row of their trimmed code, each counting
// the layers its own code joins (letters in either case); the row shows the texts of the goods met last.
// Goods stored out of their codes' order still list in it.
TEST_F(StockReportsTest, GoodsLocationSharesRowsOfOneTrimmedCode)
{
    addItem(QStringLiteral("x1 "), QStringLiteral("F01"));
    addItem(QStringLiteral("x1"), QStringLiteral("F01"));
    addItem(QStringLiteral("a5"), QStringLiteral("F01"));
    addItem(QStringLiteral("w9"), QStringLiteral("F01"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [cunhuodaima] SET [chmc]='带空格' WHERE [chdm]='x1 '"));
    layer(QStringLiteral("x1"), QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("A"));
    layer(QStringLiteral("X1"), QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("B"));
    layer(QStringLiteral("X1 "), QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("A"));
    layer(QStringLiteral("A5"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("C"));

    auto report = build(request(QStringLiteral("商品货位表")));
    EXPECT_EQ(rows(*report->FGrid, {0, 1, 4, 5, 6, 7}), (QStringList{QStringLiteral("a5|货物a5|||4|4"), QStringLiteral("x1|带空格|5|5||10")}));
}

// A book of many warehouses: every layer lands in its own warehouse's column, whether the layers come in
// the warehouses' turn or out of it, and with more warehouses than a short list holds.
TEST_F(StockReportsTest, GoodsLocationPutsEachLayerInItsWarehousesColumn)
{
    for (int w = 4; w <= 40; ++w)
        addWarehouse(QStringLiteral("W%1").arg(w, 2, 10, QLatin1Char('0')));
    addItem(QStringLiteral("001"), QStringLiteral("F01"));
    addItem(QStringLiteral("002"), QStringLiteral("F01"));
    // 001 meets the warehouses in their order, 002 from the last back with one met twice
    for (int w = 4; w <= 40; ++w)
        layer(QStringLiteral("001"), QStringLiteral("3"), QString::number(w), QStringLiteral("1"), QStringLiteral("W%1").arg(w, 2, 10, QLatin1Char('0')));
    for (int w = 40; w >= 4; --w)
        layer(QStringLiteral("002"), QStringLiteral("3"), QString::number(100 + w), QStringLiteral("1"), QStringLiteral("W%1").arg(w, 2, 10, QLatin1Char('0')));
    layer(QStringLiteral("002"), QStringLiteral("3"), QStringLiteral("1000"), QStringLiteral("1"), QStringLiteral("W17"));

    auto report = build(request(QStringLiteral("商品货位表")));
    const ui::FlexGrid& g = *report->FGrid;
    ASSERT_EQ(g.Rows(), 3);
    ASSERT_EQ(g.Cols(), 4 + 40 + 1);
    for (int col = 4 + 3; col < 4 + 40; ++col) {
        const int w = g.TextMatrix(0, col).mid(3).toInt(); // the captions are 仓库W04 …
        SCOPED_TRACE(g.TextMatrix(0, col).toStdString());
        EXPECT_EQ(g.TextMatrix(1, col), QString::number(w));
        EXPECT_EQ(g.TextMatrix(2, col), w == 17 ? QStringLiteral("1,117") : QString::number(100 + w));
    }
    EXPECT_EQ(g.TextMatrix(1, 4 + 40), QStringLiteral("814")); // 4 + … + 40
    EXPECT_EQ(g.TextMatrix(2, 4 + 40), QStringLiteral("5,514"));
}

// Posted requisitions of the months by order, category and line; the detail's rows open their
// requisition, opened through the query dialog as a user does.
TEST_F(StockReportsTest, ProductionMaterialReports)
{
    addCategory(QStringLiteral("01"), QStringLiteral("原料"));
    addItem(QStringLiteral("001"), QStringLiteral("F01"));
    addItem(QStringLiteral("002"), QStringLiteral("F01"));
    document({"J21", "L1", 1}, {{QStringLiteral("lszd4"), QStringLiteral("PO2")}});
    line("J21", "L1", 1, QStringLiteral("001"), "2", "", "", "5", "10");
    document({"J21", "L2", 2}, {{QStringLiteral("lszd4"), QStringLiteral("PO1")}});
    line("J21", "L2", 1, QStringLiteral("001"), "1", "", "", "5", "5");
    line("J21", "L2", 2, QStringLiteral("002"), "3", "", "", "1", "3");
    document({"J21", "L3", 3, "A", "", "2024-3-9", false}, {{QStringLiteral("lszd4"), QStringLiteral("PO1")}});
    line("J21", "L3", 1, QStringLiteral("001"), "100", "", "", "5", "500");
    document({"J21", "L4", 1, "A", "", "2023-3-9"}, {{QStringLiteral("lszd4"), QStringLiteral("PO1")}});
    line("J21", "L4", 1, QStringLiteral("001"), "100", "", "", "5", "500");

    auto use = build(request(QStringLiteral("生产领用统计表")));
    EXPECT_EQ(rows(*use->FGrid, {0, 1, 4, 5}), (QStringList{QStringLiteral("PO1|001|1|5.00"), QStringLiteral("PO1|002|3|3.00"),
                                                         QStringLiteral("小  计|||8.00"), QStringLiteral("PO2|001|2|10.00"),
                                                         QStringLiteral("小  计|||10.00"), QStringLiteral("总  计|||18.00")}));

    auto summary = build(request(QStringLiteral("生产领料汇总表")));
    EXPECT_EQ(rows(*summary->FGrid, {0, 1, 3}), (QStringList{QStringLiteral("原料|18.00|01"), QStringLiteral("合  计|18.00|")}));

    JxcReportRequest nothing = request(QStringLiteral("生产领料汇总表"));
    nothing.periodFrom = nothing.periodTo = QStringLiteral("4");
    summary = build(nothing);
    EXPECT_EQ(rows(*summary->FGrid, {0, 1}), (QStringList{QStringLiteral("合  计|")}));
    nothing.title = QStringLiteral("生产领料明细表");
    EXPECT_EQ(build(nothing)->FGrid->Rows(), 1);

    FrmJinXiaoCun module;
    QVariant opened;
    env.dialogs().expectModal(QStringLiteral("^FrmKuCunChaXun$"), [](QDialog& d) {
        auto& query = static_cast<FrmKuCunChaXun&>(d);
        query.Combo1->setCurrentIndex(query.Combo1->findText(QStringLiteral("生产领料明细表")));
        query.Text6->setText(QStringLiteral("01"));
        query.Combo2->setCurrentIndex(2);
        query.Combo3->setCurrentIndex(2);
        query.Confirm();
        return int(QDialog::Accepted);
    });
    env.dialogs().expectModal(QStringLiteral("^FrmReport$"), [&](QDialog& d) {
        auto& report = static_cast<FrmReport&>(d);
        const ui::FlexGrid& g = *report.FGrid;
        EXPECT_EQ(rows(g, {0, 1, 4, 5, 6}), (QStringList{QStringLiteral("原料|货物001|2|5.00|10.00"), QStringLiteral("原料|货物001|1|5.00|5.00"),
                                                         QStringLiteral("原料|货物002|3|1.00|3.00"), QStringLiteral("总 合 计||||18.00")}));
        env.dialogs().expectModal(QStringLiteral("."), [&opened](QDialog& form) {
            opened = form.property("IDJ21");
            return int(QDialog::Rejected);
        });
        report.OpenRowDocument(2);
        report.OpenRowDocument(4); // the total row opens nothing
        return int(QDialog::Accepted);
    });
    JxcReports::OpenReports(QStringLiteral("库存报表"), &module);
    EXPECT_EQ(opened.toString(), text(QStringLiteral("SELECT [id] FROM [jxcgczb] WHERE [dh]='L2'")));
}

// ---------------------------------------------------------------- looking at the window

TEST_F(StockReportsTest, LedgerForLooking)
{
    const QByteArray folder = qgetenv("CORVANE_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "set CORVANE_SHOTS to a folder to look at the window";
    addItem(QStringLiteral("006"), QStringLiteral("F01"));
    for (const char* w : {"A", "B"})
        layer(QStringLiteral("006"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("10"), QString::fromLatin1(w));
    document({"J03", "R1", 1});
    line("J03", "R1", 1, QStringLiteral("006"), "10", "12", "120");
    document({"J27", "P1", 2, ""});
    for (const char* w : {"A", "B"})
        line("J27", "P1", 1, QStringLiteral("006"), w, "12", "", "", "2");
    document({"J13", "S1", 3});
    line("J13", "S1", 1, QStringLiteral("006"), "2", "20", "40", "11", "22");
    document({"J13", "S2", 4});
    line("J13", "S2", 1, QStringLiteral("006"), "1", "20", "20", "11", "11");
    auto report = build(ledgerOf(QStringLiteral("006")));
    report->resize(1100, 420);
    report->show();
    report->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/FrmReport_仓库库存明细表.png"));
    report->hide();
}

} // namespace
