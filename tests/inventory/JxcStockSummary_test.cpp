// The warehouse stock summary on a real book of March 2024 (module started in March, so the opening
// stock is the copy of the layers under February): posted lines only, of the chosen months of the
// book's year, receipts, issues, transfers, material returns and price adjustments by warehouse.
#include "inventory/reports/JxcStockSummary.h"

#include "JxcDocumentRows.h"
#include "core/FormRegistry.h"
#include "inventory/reports/JxcReportQuery.h"
#include "inventory/reports/JxcReportWindow.h"
#include "platform/ui/FigureText.h"
#include "platform/ui/FlexGrid.h"
#include "reports/engine/GridPrintEngine.h"
#include "reports/GridOnScreen.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using inventorytest::DocumentRowsTest;

class StockSummaryTest : public DocumentRowsTest {
protected:
    void SetUp() override
    {
        DocumentRowsTest::SetUp();
        setPeriod(2024, 3);
        addWarehouse(QStringLiteral("A"));
        addWarehouse(QStringLiteral("B"));
    }

    static void opening(const QString& item, const QString& warehouse, const QString& sl, const QString& je)
    {
        testsupport::InsertRow(QStringLiteral("jxckcgcb"), {{QStringLiteral("chdm"), item}, {QStringLiteral("ckdm"), warehouse},
                                                            {QStringLiteral("sl"), sl}, {QStringLiteral("dj"), QStringLiteral("1")},
                                                            {QStringLiteral("je"), je}, {QStringLiteral("pc"), QString()},
                                                            {QStringLiteral("fsrq"), QStringLiteral("2")}});
    }
    // One line of a document; posted unless said otherwise. For a J27, sl is the line's warehouse.
    static void stock(const QString& type, const QString& number, const QString& item, const QString& sl, const QString& je,
                      const QString& qian, const QString& cka, const QString& ckb = {}, bool posted = true,
                      const QString& date = QStringLiteral("2024-3-15"))
    {
        static qint64 id = 0;
        document(type, number, ++id, {{QStringLiteral("cka"), cka}, {QStringLiteral("ckb"), ckb}, {QStringLiteral("gzbj"), posted},
                                      {QStringLiteral("fsrq"), date}, {QStringLiteral("smallid"), id}});
        line(type, number, 1, {{QStringLiteral("hwdm"), item}, {QStringLiteral("sl"), sl}, {QStringLiteral("je"), je}, {QStringLiteral("qian"), qian}});
    }

    // The rows under the two title rows as "cell|cell|…".
    static QStringList build(const QString& warehouse = {}, const QString& category = QStringLiteral("01"))
    {
        return rowsOf(*reportFor(requestOf(warehouse, category)));
    }
    static JxcReportRequest requestOf(const QString& warehouse = {}, const QString& category = QStringLiteral("01"))
    {
        JxcReportRequest request;
        request.kind = QStringLiteral("库存报表");
        request.title = QStringLiteral("仓库库存汇总表");
        request.year = QStringLiteral("2024");
        request.periodFrom = QStringLiteral("3");
        request.periodTo = QStringLiteral("3");
        request.category = category;
        request.warehouse = warehouse;
        return request;
    }
    static std::unique_ptr<FrmReport> reportFor(const JxcReportRequest& request)
    {
        std::unique_ptr<QDialog> window = FormRegistry::Create(QStringLiteral("FrmReport"));
        std::unique_ptr<FrmReport> report(dynamic_cast<FrmReport*>(window.release()));
        report->setRequest(request);
        report->InPutDataFgrid(request.title);
        return report;
    }
    static QStringList rowsOf(const FrmReport& report)
    {
        const ui::FlexGrid& grid = *report.FGrid;
        EXPECT_EQ(grid.FixedRows(), 2);
        EXPECT_EQ(grid.TextMatrix(0, 4), QStringLiteral("上期结存"));
        EXPECT_EQ(grid.TextMatrix(1, 5), QStringLiteral("金额"));
        QStringList rows;
        for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid.Cols(); ++c)
                cells << grid.TextMatrix(r, c);
            rows << cells.join(u'|');
        }
        return rows;
    }
};

// Opening from the layers, posted receipts at their amount and issues at their cost; an unposted
// document, a March of the year before and an item without stock or movement change nothing.
TEST_F(StockSummaryTest, OpeningReceiptsIssuesAndClosingOfEachItem)
{
    addItem(QStringLiteral("001"), QStringLiteral("F01"));
    addItem(QStringLiteral("002"), QStringLiteral("F02"));
    addItem(QStringLiteral("003"), QStringLiteral("F01"));
    opening(QStringLiteral("001"), QStringLiteral("A"), QStringLiteral("10"), QStringLiteral("100"));
    opening(QStringLiteral("002"), QStringLiteral("A"), QStringLiteral("4"), QStringLiteral("40"));
    stock(QStringLiteral("J03"), QStringLiteral("R1"), QStringLiteral("001"), QStringLiteral("10"), QStringLiteral("120"), QStringLiteral("120"),
          QStringLiteral("A"));
    stock(QStringLiteral("J13"), QStringLiteral("S1"), QStringLiteral("001"), QStringLiteral("5"), QStringLiteral("80"), QStringLiteral("55"),
          QStringLiteral("A"));
    stock(QStringLiteral("J03"), QStringLiteral("R2"), QStringLiteral("001"), QStringLiteral("7"), QStringLiteral("70"), QStringLiteral("70"),
          QStringLiteral("A"), {}, false);
    stock(QStringLiteral("J03"), QStringLiteral("R3"), QStringLiteral("003"), QStringLiteral("7"), QStringLiteral("70"), QStringLiteral("70"),
          QStringLiteral("A"), {}, true, QStringLiteral("2023-3-15"));
    EXPECT_EQ(build(), (QStringList{QStringLiteral("001|货物001||个|10|100.00|10|120.00|5|55.00|15|165.00"),
                                    QStringLiteral("002|货物002||个|4|40.00|||||4|40.00"),
                                    QStringLiteral("合  计|||||140.00||120.00||55.00||205.00")}));
}

// The code column is a key column that stays in view: its codes stand left and "合  计" centred,
// alike on screen and on the printed page, while its title stays centred as every title.
TEST_F(StockSummaryTest, CodesStandLeftAndTheTotalCentredOnScreenAndOnPaper)
{
    addItem(QStringLiteral("001"), QStringLiteral("F01"));
    opening(QStringLiteral("001"), QStringLiteral("A"), QStringLiteral("10"), QStringLiteral("100"));
    const auto report = reportFor(requestOf());
    const ui::FlexGrid& grid = *report->FGrid;
    ASSERT_EQ(rowsOf(*report).size(), 2);
    ASSERT_GE(grid.FixedCols(), 1);

    reports::PrintJob job;
    job.grid = reports::snapshotOf(grid);
    const reports::PageBreaks breaks = reports::JudgePageNumber(job.grid, job.page, false);
    const reports::PageModel page = reports::layoutPage(job, breaks, 1, reports::DrawTarget{});
    const auto centreOf = [&page](const QString& text) {
        const reports::PageModel::Text* t = page.find(text);
        EXPECT_TRUE(t) << text.toStdString();
        return t ? t->x + reports::textWidth(t->font, t->text) / 2 : 0.0;
    };
    const reports::PageModel::Text* title = page.find(QStringLiteral("货品代码"));
    ASSERT_TRUE(title);
    const double titleCentre = centreOf(title->text);

    struct Case {
        int row;
        QString text;
        int alignment;
    };
    const Case cases[] = {{2, QStringLiteral("001"), ui::FlexGrid::flexAlignLeftCenter},
                          {3, QStringLiteral("合  计"), ui::FlexGrid::flexAlignCenterCenter}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        ASSERT_EQ(grid.TextMatrix(c.row, 0), c.text);
        EXPECT_EQ(grid.drawnAlignmentOf(c.row, 0), c.alignment) << "on screen";
        EXPECT_EQ(job.grid.alignmentAt(c.row, 0), c.alignment) << "in the print model";
    }
    EXPECT_EQ(grid.drawnAlignmentOf(0, 0), ui::FlexGrid::flexAlignCenterCenter) << "the title";
    EXPECT_EQ(grid.drawnAlignmentOf(2, 1), ui::FlexGrid::flexAlignLeftCenter) << "the name";
    // on the page: the total sits under the centre of the title, the code at the cell's left
    EXPECT_NEAR(centreOf(QStringLiteral("合  计")), titleCentre, 0.6);
    const reports::PageModel::Text* code = page.find(QStringLiteral("001"));
    ASSERT_TRUE(code);
    EXPECT_LT(code->x, title->x);
    EXPECT_LT(centreOf(code->text), titleCentre - 1);
    if (const QString shots = qEnvironmentVariable("CORVANE_SHOTS"); !shots.isEmpty()) {
        report->show();
        QApplication::processEvents();
        report->grab().save(QDir(shots).filePath(QStringLiteral("stock-summary.png")));
    }
}

// A transfer: with all warehouses both a receipt and an issue, with one warehouse an issue of the
// issuing one and a receipt of the receiving one; within one warehouse it moves nothing.
TEST_F(StockSummaryTest, TransfersCountForTheWarehousesTheyMoveBetween)
{
    addItem(QStringLiteral("001"), QStringLiteral("F01"));
    struct Case {
        const char* name;
        const char* into;
        const char* from;
        const char* chosen;
        const char* row; // empty: not listed
    };
    const Case cases[] = {
        {"all warehouses", "B", "A", "", "001|货物001||个|||3|30.00|3|30.00||"},
        {"the issuing warehouse", "B", "A", "A", "001|货物001||个|||||3|30.00|-3|-30.00"},
        {"the receiving warehouse", "B", "A", "B", "001|货物001||个|||3|30.00|||3|30.00"},
        {"another warehouse", "B", "A", "C", ""},
        {"within one warehouse, all", "A", "A", "", ""},
        {"within one warehouse, chosen", "A", "A", "A", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgczb]"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgcfb]"));
        stock(QStringLiteral("J24"), QStringLiteral("D1"), QStringLiteral("001"), QStringLiteral("3"), QString(), QStringLiteral("30"),
              QString::fromLatin1(c.into), QString::fromLatin1(c.from));
        QStringList expected;
        if (*c.row)
            expected << QString::fromUtf8(c.row);
        const QStringList rows = build(QString::fromLatin1(c.chosen));
        EXPECT_EQ(rows.mid(0, rows.size() - 1), expected);
    }
}

// Figures and types stored in other forms than plain digits (blanks around them, thousands marks,
// more than two decimals, lower case) read as the plain ones do: each odd item's row equals its plain
// twin's, over all warehouses and over one.
TEST_F(StockSummaryTest, FiguresStoredInOtherFormsReadAsTheirPlainValues)
{
    struct Twin {
        const char *odd, *plain, *type, *sl, *je, *qian, *plainType, *plainSl, *plainJe, *plainQian;
    };
    const Twin twins[] = {
        {"011", "012", "j03", " 3 ", "1,000.005", "", "J03", "3", "1000.01", ""},
        {"021", "022", "J13", "2.500", "", " 1,234.564 ", "J13", "2.5", "", "1234.56"},
        {"031", "032", "J24", "4", "", "40.0", "J24", "4", "", "40"},
    };
    for (const Twin& t : twins) {
        addItem(QString::fromLatin1(t.odd), QStringLiteral("F01"));
        addItem(QString::fromLatin1(t.plain), QStringLiteral("F01"));
        const QString into = QString::fromLatin1(t.plainType) == QStringLiteral("J24") ? QStringLiteral("B") : QStringLiteral("A");
        stock(QString::fromLatin1(t.type), QStringLiteral("O") + QString::fromLatin1(t.odd), QString::fromLatin1(t.odd), QString::fromLatin1(t.sl),
              QString::fromLatin1(t.je), QString::fromLatin1(t.qian), into, QStringLiteral("A"));
        stock(QString::fromLatin1(t.plainType), QStringLiteral("P") + QString::fromLatin1(t.plain), QString::fromLatin1(t.plain),
              QString::fromLatin1(t.plainSl), QString::fromLatin1(t.plainJe), QString::fromLatin1(t.plainQian), into, QStringLiteral("A"));
    }
    for (const QString& warehouse : {QString(), QStringLiteral("A")}) {
        SCOPED_TRACE(warehouse.toStdString());
        const QStringList rows = build(warehouse);
        ASSERT_EQ(rows.size(), 7);
        for (int i = 0; i < 6; i += 2) {
            const QStringList odd = rows[i].split(u'|'), plain = rows[i + 1].split(u'|');
            EXPECT_NE(odd.mid(4).join(QString()), QString()) << rows[i].toStdString();
            EXPECT_EQ(odd.mid(4), plain.mid(4)) << rows[i].toStdString();
        }
    }
}

// A line counts for the item its stored code names as the book's join finds it (letter case aside):
// a code with a trailing blank names no item, nor does a code of no item, and an item of another
// category is not the report's; each category lists its own.
TEST_F(StockSummaryTest, LinesCountForTheItemTheirStoredCodeNames)
{
    addItem(QStringLiteral("001"), QStringLiteral("F01"));
    addItem(QStringLiteral("002"), QStringLiteral("F01"));
    addItem(QStringLiteral("A1"), QStringLiteral("F01"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [cunhuodaima] SET [chlb]='02' WHERE [chdm]='002'"));
    const struct {
        const char* number;
        const char* item;
        const char* sl;
    } lines[] = {{"R1", "001", "10"}, {"R2", "001 ", "3"}, {"R3", "X9", "4"}, {"R4", "002", "5"}, {"R5", "A1", "2"}, {"R6", "a1", "1"}};
    for (const auto& l : lines)
        stock(QStringLiteral("J03"), QString::fromLatin1(l.number), QString::fromLatin1(l.item), QString::fromLatin1(l.sl),
              QString::fromLatin1(l.sl) + QStringLiteral("0"), QString::fromLatin1(l.sl) + QStringLiteral("0"), QStringLiteral("A"));
    // A code in other letter case names the item, as the stock ledger counts it.
    EXPECT_EQ(build(), (QStringList{QStringLiteral("001|货物001||个|||10|100.00|||10|100.00"),
                                    QStringLiteral("A1|货物A1||个|||3|30.00|||3|30.00"),
                                    QStringLiteral("合  计|||||0.00||130.00||0.00||130.00")}));
    EXPECT_EQ(build({}, QStringLiteral("02")), (QStringList{QStringLiteral("002|货物002||个|||5|50.00|||5|50.00"),
                                                            QStringLiteral("合  计|||||0.00||50.00||0.00||50.00")}));
}

// A material return lowers the issues of the methods that take layers back and raises the receipts
// of the others; a price adjustment adds its amount alone, for the warehouse of its line; an empty
// category totals "0.00".
TEST_F(StockSummaryTest, ReturnsAdjustmentsAndAnEmptyCategory)
{
    const struct {
        const char* method;
        const char* row;
    } returns[] = {
        {"F01", "001|货物001||个|||2|10.00|||2|10.00"},
        {"F02", "001|货物001||个|||2|10.00|||2|10.00"},
        {"F05", "001|货物001||个|||2|10.00|||2|10.00"},
        {"F03", "001|货物001||个|||||-2|-10.00|2|10.00"},
        {"F04", "001|货物001||个|||||-2|-10.00|2|10.00"},
    };
    stock(QStringLiteral("J22"), QStringLiteral("T1"), QStringLiteral("001"), QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("10"),
          QStringLiteral("A"));
    for (const auto& r : returns) {
        SCOPED_TRACE(r.method);
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [cunhuodaima]"));
        addItem(QStringLiteral("001"), QString::fromLatin1(r.method));
        EXPECT_EQ(build().value(0), QString::fromUtf8(r.row));
    }

    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgczb]"));
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgcfb]"));
    document(QStringLiteral("J27"), QStringLiteral("TJ1"), 90, {{QStringLiteral("gzbj"), true}, {QStringLiteral("fsrq"), QStringLiteral("2024-3-20")}});
    for (const auto& [sxh, warehouse, qian] : {std::tuple{1, "A", "5"}, std::tuple{2, "B", "7"}, std::tuple{3, "C", "-2.5"}})
        line(QStringLiteral("J27"), QStringLiteral("TJ1"), sxh,
             {{QStringLiteral("hwdm"), QStringLiteral("001")}, {QStringLiteral("sl"), QString::fromLatin1(warehouse)},
              {QStringLiteral("qian"), QString::fromLatin1(qian)}});
    EXPECT_EQ(build().value(0), QStringLiteral("001|货物001||个||||9.50||||9.50"));
    EXPECT_EQ(build(QStringLiteral("B")).value(0), QStringLiteral("001|货物001||个||||7.00||||7.00"));

    EXPECT_EQ(build({}, QStringLiteral("09")), QStringList{QStringLiteral("合  计|||||0.00||0.00||0.00||0.00")});
}

// The query dialog filled as a user does: nothing typed in 存货类别 asks for every category. The
// summary is wider than a page; each page to the right prints the item's code and name again.
TEST_F(StockSummaryTest, AnEmptyCategoryListsEveryCategoryAndLaterPagesRepeatCodeAndName)
{
    addItem(QStringLiteral("001"), QStringLiteral("F01"));
    addItem(QStringLiteral("002"), QStringLiteral("F01"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [cunhuodaima] SET [chlb]='02' WHERE [chdm]='002'"));
    opening(QStringLiteral("001"), QStringLiteral("A"), QStringLiteral("10"), QStringLiteral("100"));
    opening(QStringLiteral("002"), QStringLiteral("A"), QStringLiteral("4"), QStringLiteral("40"));

    std::unique_ptr<QDialog> window = FormRegistry::Create(QStringLiteral("FrmKuCunChaXun"));
    auto* query = dynamic_cast<FrmKuCunChaXun*>(window.get());
    ASSERT_TRUE(query);
    query->setReportKind(QStringLiteral("库存报表"), QStringLiteral("仓库库存汇总表"));
    query->show();
    QTest::keyClick(query->Text6, Qt::Key_Return);
    EXPECT_TRUE(query->lblInfoError->text().isEmpty()) << query->lblInfoError->text().toStdString();
    QTest::mouseClick(query->Command4, Qt::LeftButton);
    ASSERT_TRUE(query->Confirmed()) << query->lblInfoError->text().toStdString();
    EXPECT_TRUE(query->Request().category.isEmpty());

    JxcReportRequest request = query->Request();
    request.year = QStringLiteral("2024");
    const auto report = reportFor(request);
    const QStringList rows = rowsOf(*report);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows.at(0).startsWith(QStringLiteral("001|货物001|")));
    EXPECT_TRUE(rows.at(1).startsWith(QStringLiteral("002|货物002|"))) << "an item of another category";

    reports::PrintJob job;
    job.grid = reports::snapshotOf(*report->FGrid);
    const reports::PageBreaks breaks = reports::JudgePageNumber(job.grid, job.page, false);
    ASSERT_GE(breaks.columnBands(), 2);
    const QStringList second = reports::layoutPage(job, breaks, 2, reports::DrawTarget{}).textStrings();
    for (const char16_t* key : {u"货品代码", u"货品名称", u"001", u"货物001", u"002", u"货物002"})
        EXPECT_TRUE(second.contains(QString::fromUtf16(key))) << QString::fromUtf16(key).toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("本期结存")));
}

// The widest figures the book holds, a quantity of 1,500,000 at six decimals, an amount of 13 integer
// digits and a negative one, are shown whole: each figure column widens to its widest figure rather
// than show "#" in a window with room for it; a figure is never shown with part of its digits.
TEST_F(StockSummaryTest, TheWidestFiguresAreShownWhole)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [chslxsws]='6'"));
    addItem(QStringLiteral("001"), QStringLiteral("F01"));
    addItem(QStringLiteral("002"), QStringLiteral("F02"));
    opening(QStringLiteral("001"), QStringLiteral("A"), QStringLiteral("1500000"), QStringLiteral("1234567890123.45"));
    opening(QStringLiteral("002"), QStringLiteral("A"), QStringLiteral("-1500000.123456"), QStringLiteral("-1234567890123.45"));
    const std::unique_ptr<FrmReport> report = reportFor(requestOf());
    const ui::FlexGrid& grid = *report->FGrid;
    QStringList figures, faults;
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c)
            if (const QString text = grid.TextMatrix(r, c); ui::IsFigureText(text)) {
                figures << text;
                if (grid.ShownText(r, c) != text)
                    faults << QStringLiteral("(%1,%2) %3 shown %4").arg(r).arg(c).arg(text, grid.ShownText(r, c));
            }
    EXPECT_TRUE(figures.contains(QStringLiteral("1,500,000.000000")) || figures.contains(QStringLiteral("1500000.000000")))
        << figures.join(u' ').toStdString();
    EXPECT_TRUE(figures.contains(QStringLiteral("-1,234,567,890,123.45"))) << figures.join(u' ').toStdString();
    EXPECT_EQ(faults.join(u'\n').toStdString(), "");
}

} // namespace
