// The inventory report window with its query, condition, item and column dialogs on a real book of
// March 2024, opened from the module window as a user does; reports are stand-in builders of the test.
#include "support/CalledReport.h"
#include "inventory/reports/JxcReportWindow.h"

#include "InventoryBook.h"
#include "core/FormRegistry.h"
#include "core/mdlGlobal.h"
#include "inventory/module/FrmJinXiaoCun.h"
#include "inventory/reports/JxcReportQuery.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/print/Printers.h"
#include "platform/ui/FlexGrid.h"
#include "support/Keys.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QStackedWidget>
#include <QTreeWidget>
#include <functional>

namespace {

using inventorytest::InventoryBookTest;

const QString kTestReport = QStringLiteral("测试分页报表");

// A stand-in builder for the length of one test; the title's own builder comes back afterwards.
class StandInBuilder {
public:
    StandInBuilder(const QString& title, FrmReport::Builder builder) : title_(title), previous_(FrmReport::BuilderOf(title))
    {
        FrmReport::RegisterBuilder(title, std::move(builder));
    }
    ~StandInBuilder() { FrmReport::RegisterBuilder(title_, previous_); }

private:
    QString title_;
    FrmReport::Builder previous_;
};

// Each test starts on its own setup of the book with the period at March 2024, the same month that
// reportWindow asks for. Tests that need another start of the module overwrite jxcinitialize
// themselves.
class ReportWindowTest : public InventoryBookTest {
protected:
    void SetUp() override
    {
        InventoryBookTest::SetUp();
        setUpModule(QStringLiteral("2024"), QStringLiteral("1"));
        setPeriod(2024, 3);
    }
    void TearDown() override
    {
        // The printer override outlives a single test, so it is cleared after each one. An empty
        // optional removes the override, which is not the same as the empty list that stands for a
        // machine without printers.
        printing::overrideInstalledPrinters(std::nullopt);
        InventoryBookTest::TearDown();
    }
    // Creates the window through the registry by its form name, as the program does, and hands it
    // a request for March 2024 alone. The kind matters little to tests that register a builder or
    // use a title without one.
    static std::unique_ptr<FrmReport> reportWindow(const QString& title, const QString& kind = QStringLiteral("库存报表"))
    {
        std::unique_ptr<QDialog> window = FormRegistry::Create(QStringLiteral("FrmReport"));
        // The registry returns a plain dialog pointer; ownership is released here and taken up
        // again under the concrete type in the return statement, so the caller owns the window.
        auto* report = dynamic_cast<FrmReport*>(window.release());
        JxcReportRequest request;
        request.kind = kind;
        request.title = title;
        request.year = QStringLiteral("2024");
        request.periodFrom = QStringLiteral("3");
        request.periodTo = QStringLiteral("3");
        report->setRequest(request);
        return std::unique_ptr<FrmReport>(report);
    }
    // Works like reportWindow for the query dialog. Without a title only the kind of report is
    // given, and the test picks the report itself with ChooseReport.
    static std::unique_ptr<FrmKuCunChaXun> queryDialog(const QString& kind, const QString& title = {})
    {
        std::unique_ptr<QDialog> window = FormRegistry::Create(QStringLiteral("FrmKuCunChaXun"));
        auto* query = dynamic_cast<FrmKuCunChaXun*>(window.release());
        query->setReportKind(kind, title);
        return std::unique_ptr<FrmKuCunChaXun>(query);
    }
    static QStringList row(const ui::FlexGrid& grid, int r)
    {
        QStringList out;
        for (int c = 0; c < grid.Cols(); ++c)
            out << grid.TextMatrix(r, c);
        return out;
    }
    // Inserts one stock layer of an item under a period. The unit price is always 1 and is not
    // derived from the other figures: a layer with quantity 1 and amount 5 yields an opening
    // amount of 5 only if the amount column is summed rather than price times quantity.
    static void layer(const QString& item, const QString& period, const QString& sl, const QString& je, const QString& ckdm = QStringLiteral("A"))
    {
        testsupport::InsertRow(QStringLiteral("jxckcgcb"), {{QStringLiteral("chdm"), item}, {QStringLiteral("ckdm"), ckdm}, {QStringLiteral("sl"), sl},
                                                            {QStringLiteral("dj"), QStringLiteral("1")}, {QStringLiteral("je"), je},
                                                            {QStringLiteral("pc"), QString()}, {QStringLiteral("fsrq"), period}});
    }
    // An empty parent makes a top category; a subcategory names the code of the one above it. The
    // picker test builds its small tree from this.
    static void category(const QString& code, const QString& parent)
    {
        testsupport::InsertRow(QStringLiteral("cunhuoleibie"), {{QStringLiteral("chlbdm"), code}, {QStringLiteral("chlbmc"), QStringLiteral("类") + code},
                                                               {QStringLiteral("chlbsjbm"), parent}, {QStringLiteral("chlbdykm"), QString()},
                                                               {QStringLiteral("chhsxm"), QString()}});
    }
    // The category is tied to the item by its code alone; the category name written here is the
    // same for all items and does not match the one category() stores.
    static void itemIn(const QString& code, const QString& cat)
    {
        testsupport::InsertRow(QStringLiteral("cunhuodaima"), {{QStringLiteral("chdm"), code}, {QStringLiteral("chmc"), QStringLiteral("货物") + code},
                                                              {QStringLiteral("chlb"), cat}, {QStringLiteral("chlbmc"), QStringLiteral("类")},
                                                              {QStringLiteral("chjldw"), QStringLiteral("个")}, {QStringLiteral("chjjfs"), QStringLiteral("F01")}});
    }
};

TEST_F(ReportWindowTest, FormatsAndTypeNamesOfTheBuilders)
{
    // Only strSQLA2 needs a window, since it takes the number of decimals from strDJXSWS; strSQLA1
    // is static and is given them as an argument. Both are run on the same input below.
    auto report = reportWindow(QStringLiteral("无此报表"));
    struct Case {
        const char* digits;
        const char* number;
        const char* grouped;
        const char* plain;
    };
    // Grouped and plain text differ only in the thousands separator. With 0 decimals 1234.5
    // becomes 1,235, so a half is rounded up; a digits text of "10" or an empty one gives an empty
    // result instead of a number.
    const Case cases[] = {{"2", "1234.5", "1,234.50", "1234.50"}, {"0", "1234.5", "1,235", "1235"}, {"10", "1234.5", "", ""}, {"", "7", "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digits);
        report->strDJXSWS = QString::fromLatin1(c.digits);
        EXPECT_EQ(FrmReport::strSQLA1(QString::fromLatin1(c.digits), QString::fromLatin1(c.number)), QString::fromLatin1(c.grouped));
        EXPECT_EQ(report->strSQLA2(QString::fromLatin1(c.number)), QString::fromLatin1(c.plain));
    }
    // An exact figure is written as its text would be: rounding half away from zero, negatives, the
    // long figures and one that rounds to nothing.
    const struct {
        const char* digits;
        // The figure is the units divided by ten to the power of the decimals: 123450 with 2 is
        // 1234.50, and -4 with 1 is -0.4, which leaves nothing at zero digits.
        qint64 units;
        int decimals;
    } exact[] = {{"2", 123450, 2}, {"0", 123450, 2}, {"0", -123450, 2}, {"1", 5, 1}, {"1", -25, 2}, {"2", 125, 3},
                 {"3", 7, 0},      {"9", 123456789, 9}, {"0", -4, 1}, {"0", 4, 1}, {"2", 999999999999999, 9},
                 {"9", 1234567890123, 0}, {"4", 0, 2}, {"x", 100, 2}, {"10", 100, 2}};
    for (const auto& c : exact) {
        const vb::Scaled number = vb::Scaled::fromUnits(c.units, c.decimals);
        SCOPED_TRACE(number.toText().toStdString() + " with " + c.digits);
        // The two overloads are compared with each other, not with fixed texts; the text overload
        // is the reference, pinned by the table above. The digits "x" and "10" are included so
        // that both overloads also agree on input they cannot use.
        EXPECT_EQ(FrmReport::strSQLA1(QString::fromLatin1(c.digits), number), FrmReport::strSQLA1(QString::fromLatin1(c.digits), number.toText()));
    }
    EXPECT_EQ(FrmReport::SheZhiChdjlx1(QStringLiteral("J24")), QString());
    EXPECT_EQ(FrmReport::SheZhiChdjlx1(QStringLiteral("J22")), QStringLiteral("退料入库"));
}

TEST_F(ReportWindowTest, AnUnknownTitleLeavesTheHeaderAndOneEmptyRow)
{
    auto report = reportWindow(QStringLiteral("无此报表"));
    report->InPutDataFgrid(QStringLiteral("无此报表"));
    EXPECT_EQ(report->FGrid->Rows(), 2);
    EXPECT_EQ(report->Label1->text(), QStringLiteral("无此报表"));
    EXPECT_EQ(report->windowTitle(), QStringLiteral("Corvane财务软件 - 进销存 - 报表管理"));
}

TEST_F(ReportWindowTest, AFailingBuildShowsTheErrorAndLeavesNoRows)
{
    // The builder fails only after it has written a cell and grown the grid to three rows. Without
    // such leftovers the checks for two rows and an empty cell would hold even if nothing were
    // cleaned up.
    StandInBuilder standIn(QStringLiteral("测试失败报表"), [](FrmReport& r) {
        r.SheZhiFgrid({QStringLiteral("货物")}, 1);
        r.FGrid->setTextMatrix(1, 0, QStringLiteral("半行"));
        r.FGrid->setRows(3);
        throw std::runtime_error("broken");
    });
    auto report = reportWindow(QStringLiteral("测试失败报表"));
    // The pattern matches any message that is not empty, so the test does not depend on the
    // wording. It is queued before the build because the box opens inside that call.
    env.dialogs().expectMsgBox(QStringLiteral("."), dialogs::vbOK);
    report->InPutDataFgrid(QStringLiteral("测试失败报表"));
    EXPECT_EQ(report->FGrid->Rows(), 2);
    EXPECT_EQ(report->FGrid->TextMatrix(1, 0), QString());
}

TEST_F(ReportWindowTest, OpeningStockComesFromTheLatestLayersBeforeTheFirstMonth)
{
    struct Case {
        const char* name;
        int startMonth;   // the module's start in 2024; 0: started in 2023
        const char* from; // first report month
        std::vector<std::pair<const char*, const char*>> layers; // period, amount
        bool found;
        const char* amount;
    };
    // Amounts within a case differ, so the result tells which layer was read: with 7 in March and
    // 6 in February, a report from April must give 7, neither 6 nor the sum 13. In the start year
    // the copy lies one month before the start: start in May reads period 4, start in March reads
    // period 2.
    const Case cases[] = {
        {"later year, January reads the opening layers", 0, "1", {{"13", "5"}, {"1", "9"}}, true, "5"},
        {"later year, April reads March", 0, "4", {{"3", "7"}, {"2", "6"}}, true, "7"},
        {"later year, April falls back to February", 0, "4", {{"2", "6"}, {"1", "4"}}, true, "6"},
        {"later year, nothing before April", 0, "4", {{"4", "8"}}, false, ""},
        {"start year, started in May, report from March reads the copy under April", 5, "3", {{"4", "3"}}, true, "3"},
        {"start year, January without opening layers reads the start copy", 3, "1", {{"2", "2"}}, true, "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one table, so the layers of the case before must go first or they would
        // be found as well.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxckcgcb]"));
        // A start month of 0 writes the year 2023 with month 1, which makes 2024 a later year; any
        // other value makes 2024 the start year with that month.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [BEGINYEAR]=%1, [BEGINUE]=%2")
                               .arg(mdlDAO::QuoteSql(c.startMonth ? QStringLiteral("2024") : QStringLiteral("2023")),
                                    mdlDAO::QuoteSql(QString::number(c.startMonth ? c.startMonth : 1))));
        for (const auto& [period, amount] : c.layers)
            layer(QStringLiteral("001"), QString::fromLatin1(period), QStringLiteral("1"), QString::fromLatin1(amount));
        // A second item with stock in March guards the filter by item. In the case with nothing
        // before April, this layer would be found for 001 if the item were ignored.
        layer(QStringLiteral("002"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("99"));
        auto report = reportWindow(QStringLiteral("无此报表"));
        // The request made by reportWindow always asks for March, so the first month of the case
        // is set on the window directly before the opening stock is read.
        report->strUeA = QString::fromLatin1(c.from);
        // The return value tells whether there is opening stock, while the figures are left in the
        // window's fields; when no layer fits, the amount is an empty text, not a zero.
        EXPECT_EQ(report->IsHaveQiChuShuJu(QStringLiteral("001")), c.found);
        EXPECT_EQ(report->openingAmount, QString::fromLatin1(c.amount));
    }
}

// The opening stock is the exact sum of the layers: figures of more than fifteen digits keep every
// decimal, as a sum in doubles would not.
TEST_F(ReportWindowTest, OpeningStockSumsItsLayersExactly)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> layers; // quantity, amount
        const char* quantity;
        const char* amount;
    };
    // Results carry no trailing zeros: 10 and 0.10 give 10.1. In the second case 9999999999999.99
    // plus 0.02 must carry through all digits to 10000000000000.01, and in the third the ninth
    // decimal of the quantity has to survive.
    const Case cases[] = {
        {"an amount of sixteen digits", {{"1", "12345678901234.56"}}, "1", "12345678901234.56"},
        {"two amounts summing past fifteen digits", {{"1", "9999999999999.99"}, {"2", "0.02"}}, "3", "10000000000000.01"},
        {"a quantity with nine decimals", {{"1000000.123456788", "10"}, {"0.000000001", "0.10"}}, "1000000.123456789", "10.1"},
        {"amounts that cancel", {{"2", "10.10"}, {"-2", "-10.10"}}, "0", "0"},
    };
    // With a start in 2023 a report from January reads the layers under period 13, which is where
    // all the layers below are put.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [BEGINYEAR]='2023', [BEGINUE]='1'"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxckcgcb]"));
        // Each layer goes to a warehouse of its own, numbered from 1, so the totals also show that
        // the opening stock is summed over warehouses.
        int warehouse = 0;
        for (const auto& [quantity, amount] : c.layers)
            layer(QStringLiteral("001"), QStringLiteral("13"), QString::fromLatin1(quantity), QString::fromLatin1(amount),
                  QString::number(++warehouse));
        auto report = reportWindow(QStringLiteral("无此报表"));
        report->strUeA = QStringLiteral("1");
        // Layers that cancel count as no opening stock: 2 and -2, 10.10 and -10.10 return false.
        // The fields then hold "0", unlike the empty text left when there is no layer at all. In
        // this table only that case has an amount of "0", so it can decide the expected value.
        EXPECT_EQ(report->IsHaveQiChuShuJu(QStringLiteral("001")), QString::fromLatin1(c.amount) != QLatin1String("0"));
        EXPECT_EQ(report->openingQuantity, QString::fromLatin1(c.quantity));
        EXPECT_EQ(report->openingAmount, QString::fromLatin1(c.amount));
    }
}

TEST_F(ReportWindowTest, PagingListsEachItemByItsOwnMethodAndStopsAtTheEnds)
{
    QStringList listed;
    StandInBuilder standIn(kTestReport, [&listed](FrmReport& r) {
        r.SheZhiFgrid({QStringLiteral("日期"), QStringLiteral("摘要"), QStringLiteral("数量")}, 3);
        std::vector<FrmReport::PagedItem> items{{QStringLiteral("001"), QStringLiteral("甲"), {}, QStringLiteral("个"), QStringLiteral("F01"), {}, {}},
                                                {QStringLiteral("002"), QStringLiteral("乙"), {}, QStringLiteral("个"), QStringLiteral("F03"), {}, {}},
                                                {QStringLiteral("003"), QStringLiteral("丙"), {}, QStringLiteral("箱"), QStringLiteral("F03"), {}, {}}};
        // The lister only records which item it was called for and with which method; it writes
        // nothing, so any item text found in the grid afterwards comes from the window itself.
        r.setPagedItems(items, [&listed](FrmReport&, const FrmReport::PagedItem& item) { listed << item.code + u'/' + item.method; });
    });
    auto report = reportWindow(kTestReport);
    report->InPutDataFgrid(kTestReport);
    EXPECT_TRUE(report->toolButton(QStringLiteral("ZuiHou"))->isEnabled());

    // The build has already listed 001. The first 3 goes to the last item, the second finds it
    // shown and lists nothing, and 1 steps back from 003 to 002; hence three entries for four
    // chances to list.
    report->PageItems(3);
    report->PageItems(3);
    report->PageItems(1);

    EXPECT_EQ(listed, (QStringList{QStringLiteral("001/F01"), QStringLiteral("003/F03"), QStringLiteral("002/F03")}));
    // The name row and the opening row are written by the paging, and they replace those of the
    // item shown before rather than being added below them.
    EXPECT_EQ(report->FGrid->TextMatrix(1, 0), QStringLiteral("名称:乙"));
    EXPECT_EQ(report->FGrid->TextMatrix(2, 0), QStringLiteral("期初结存"));

    // Building a report that sets no paged items must switch the paging off again, or the buttons
    // would still lead to items of the earlier report.
    report->InPutDataFgrid(QStringLiteral("无此报表"));
    EXPECT_FALSE(report->toolButton(QStringLiteral("ZuiHou"))->isEnabled());
}

TEST_F(ReportWindowTest, PrintingWithoutAPrinterSaysSoAndShowsNoPreview)
{
    // An empty list means that no printer is installed, whatever the machine running the test has;
    // TearDown takes it back.
    printing::overrideInstalledPrinters(QStringList());
    auto report = reportWindow(QStringLiteral("无此报表"));
    env.dialogs().expectMsgBox(QStringLiteral("^没有检测到可用打印机，请先安装打印机！$"), dialogs::vbOK);
    report->PrintBb();
    EXPECT_EQ(testsupport::CalledReport(), QStringLiteral("frmreport"));
}

TEST_F(ReportWindowTest, PrintingPreviewsAndExportCopiesTheGridUnderItsTitles)
{
    StandInBuilder standIn(kTestReport, [](FrmReport& r) {
        r.SheZhiFgrid({QStringLiteral("货物"), QStringLiteral("金额")}, 2);
        r.FGrid->setTextMatrix(1, 0, QStringLiteral("001"));
        r.FGrid->setTextMatrix(1, 1, QStringLiteral("1,234.50"));
        // Growing to three rows leaves a blank row below the data, which the export check at the
        // end expects to find as a record of its own.
        r.FGrid->setRows(3);
    });
    auto report = reportWindow(kTestReport);
    env.dialogs().expectModal(QStringLiteral("^PUB_Report_Preview$"), [](QDialog&) { return int(QDialog::Rejected); });
    report->PrintBb();

    QString fields;
    // The field list is read while the export dialog is open, since the dialog may be gone once
    // ExportData returns.
    env.dialogs().expectModal(QStringLiteral("^PUB_Data_Export$"), [&fields](QDialog& d) {
        fields = d.property("mstrFieldList").toString();
        return int(QDialog::Rejected);
    });
    report->InPutDataFgrid(kTestReport);
    report->ExportData();
    EXPECT_EQ(fields, QStringLiteral("[货物],[金额]"));
    // Cells are exported as the texts shown, so the amount keeps its thousands separator. The lone
    // "|" is the blank last row, and sorting by Order ID shows that the order of the grid is kept.
    EXPECT_EQ(column(QStringLiteral("SELECT [货物] & '|' & [金额] FROM [KV Temp] ORDER BY [Order ID]")),
              (QStringList{QStringLiteral("001|1,234.50"), QStringLiteral("|")}));
}

// From the module window: the query dialog, then the report, during which documents open read-only;
// a re-query that is cancelled keeps the grid, a confirmed one rebuilds without the earlier conditions.
TEST_F(ReportWindowTest, OpenedFromTheModuleWindowAndQueriedAgain)
{
    QList<JxcReportRequest> built;
    StandInBuilder standIn(QStringLiteral("客户销售汇总表"), [&built](FrmReport& r) {
        built << r.request();
        r.SheZhiFgrid({QStringLiteral("客户")}, 1);
        // The request is stored before this line, so the count starts at 1 and the cell tells
        // which build filled the grid. A query that must not rebuild is recognised by the
        // unchanged number.
        r.FGrid->setTextMatrix(1, 0, QStringLiteral("第%1次").arg(built.size()));
        r.FGrid->setRows(3);
    });
    addCustomer(QStringLiteral("K1"), QStringLiteral("甲"));
    FrmJinXiaoCun module;
    env.dialogs().expectModal(QStringLiteral("^FrmKuCunChaXun$"), [](QDialog& d) {
        auto& query = static_cast<FrmKuCunChaXun&>(d);
        EXPECT_EQ(query.Combo1->currentText(), QStringLiteral("客户销售汇总表"));
        // Dates and item codes are entered the wrong way round on purpose; Confirm has to put both
        // pairs in order, as the first request checked at the end shows.
        query.DateBegin->setDate(QDate(2024, 3, 31));
        query.DateEnd->setDate(QDate(2024, 3, 1));
        query.Text1->setText(QStringLiteral("B200"));
        query.Text2->setText(QStringLiteral("A100"));
        itemIn(QStringLiteral("A100"), QStringLiteral("01"));
        itemIn(QStringLiteral("B200"), QStringLiteral("01"));
        query.Confirm();
        return int(QDialog::Accepted);
    });
    bool readOnlyWhileShown = false;
    // Everything in this handler runs while the report is open. Each FindC opens a further dialog
    // inside the call, so its expectation is queued just before it.
    env.dialogs().expectModal(QStringLiteral("^FrmReport$"), [&](QDialog& d) {
        auto& report = static_cast<FrmReport&>(d);
        // A report kind that is not empty is the sign that documents open read-only. It is sampled
        // here and checked again after the window closes, when it must be empty.
        readOnlyWhileShown = !mdlGlobal::gstrJxcReportKind.isEmpty();
        EXPECT_EQ(report.FGrid->TextMatrix(1, 0), QStringLiteral("第1次"));
        // Re-query with a customer condition, cancelled: the grid stays.
        env.dialogs().expectModal(QStringLiteral("^FrmKuCunChaXun$"), [](QDialog& q) {
            static_cast<FrmKuCunChaXun&>(q).Cancel();
            return int(QDialog::Rejected);
        });
        report.FindC();
        EXPECT_EQ(report.FGrid->TextMatrix(1, 0), QStringLiteral("第1次"));
        // A new query dialog (the cancelled one is gone) with a condition, then one without.
        env.dialogs().expectModal(QStringLiteral("^FrmKuCunChaXun$"), [this](QDialog& q) {
            auto& query = static_cast<FrmKuCunChaXun&>(q);
            EXPECT_EQ(query.Combo1->currentText(), QStringLiteral("客户销售汇总表"));
            // This dialog opens from within the query dialog, so it is expected from inside that
            // handler. Value 0 stands for all customers, which makes value 1 the customer K1 added
            // above.
            env.dialogs().expectModal(QStringLiteral("^FrmSheZhiChaXun$"), [](QDialog& c) {
                auto& conditions = static_cast<FrmSheZhiChaXun&>(c);
                conditions.SelectCondition(0);
                conditions.ChooseValue(1);
                conditions.Confirm();
                return int(QDialog::Accepted);
            });
            query.OpenConditions();
            query.Confirm();
            return int(QDialog::Accepted);
        });
        report.FindC();
        env.dialogs().expectModal(QStringLiteral("^FrmKuCunChaXun$"), [](QDialog& q) {
            static_cast<FrmKuCunChaXun&>(q).Confirm();
            return int(QDialog::Accepted);
        });
        report.FindC();
        EXPECT_EQ(report.FGrid->TextMatrix(1, 0), QStringLiteral("第3次"));
        // Closed by its close box after an earlier OK: still not confirmed, the grid stays.
        env.dialogs().expectModal(QStringLiteral("^FrmKuCunChaXun$"), [](QDialog& q) {
            // Calls reject directly instead of Cancel, because the close box does not pass through
            // the button's method.
            q.reject();
            return int(QDialog::Rejected);
        });
        report.FindC();
        EXPECT_EQ(report.FGrid->TextMatrix(1, 0), QStringLiteral("第3次"));
        return int(QDialog::Accepted);
    });

    module.FuncSubClick(6502);

    EXPECT_TRUE(readOnlyWhileShown);
    EXPECT_TRUE(mdlGlobal::gstrJxcReportKind.isEmpty());
    // Three builds: the first query, the one with a condition and the one without. The cancelled
    // and the closed query add none. The ASSERT also protects the indexing below.
    ASSERT_EQ(built.size(), 3);
    EXPECT_EQ(built[0].periodFrom + u'~' + built[0].periodTo, QStringLiteral("2024-03-01~2024-03-31"));
    EXPECT_EQ(built[0].itemFrom + u'~' + built[0].itemTo, QStringLiteral("A100~B200"));
    // The filter ends in "and " so that it can be put in front of further conditions; with no
    // condition it is empty and the statement stays valid.
    EXPECT_EQ(built[1].partyFilter(), QStringLiteral("kehu.dm='K1' and "));
    EXPECT_EQ(built[2].partyFilter(), QString());
    EXPECT_TRUE(built[2].conditions.isEmpty());
}

TEST_F(ReportWindowTest, ADoubleClickOpensTheRowsDocumentReadOnly)
{
    auto report = reportWindow(QStringLiteral("仓库库存明细表"));
    // Columns 13 and 14 carry the document's type and number for this report, so the grid needs 15
    // columns before the row can be filled.
    report->FGrid->setCols(15);
    report->FGrid->setRows(4);
    report->FGrid->setTextMatrix(1, 13, QStringLiteral("J21"));
    report->FGrid->setTextMatrix(1, 14, QStringLiteral("7"));
    QVariant id;
    // Starts as true, so the final check fails if the document form never opens. Only one modal is
    // expected, for row 1; row 2 has neither type nor number.
    bool browsing = true;
    env.dialogs().expectModal(QStringLiteral("."), [&](QDialog& form) {
        id = form.property("IDJ21");
        browsing = !form.property("NavigationOff").toBool();
        return int(QDialog::Rejected);
    });

    report->OpenRowDocument(1);
    report->OpenRowDocument(2); // a row without a document opens nothing

    EXPECT_EQ(id.toString(), QStringLiteral("7"));
    EXPECT_FALSE(browsing);
}

TEST_F(ReportWindowTest, QueryDialogChecksAndOrdersWhatIsTyped)
{
    auto stock = queryDialog(QStringLiteral("库存报表"), QStringLiteral("仓库库存明细表"));
    // The lists start at month 1, so index 4 is May and index 2 is March. Choosing a last month
    // before the first swaps the two.
    stock->Combo2->setCurrentIndex(4);
    stock->Combo3->setCurrentIndex(2);
    stock->LastMonthChosen();
    EXPECT_EQ(stock->Combo2->currentText() + u'/' + stock->Combo3->currentText(), QStringLiteral("3 月/5 月"));
    EXPECT_FALSE(stock->Check1->isHidden());

    struct Case {
        std::function<void(FrmKuCunChaXun&)> act;
        const char* message;
    };
    const Case cases[] = {
        {[](FrmKuCunChaXun& q) { q.EnterIn(3); }, "仓库代码为三位,请重新输入!"},
        {[](FrmKuCunChaXun& q) { q.Text6->setText(QStringLiteral("99")); q.Confirm(); }, "你输入的存货类别代码错误，请重新输入！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The dialog is shared by the cases, so a category typed in one must not decide the
        // message of another.
        stock->Text6->clear();
        c.act(*stock);
        EXPECT_EQ(stock->lblInfoError->text(), QString::fromUtf8(c.message));
        EXPECT_FALSE(stock->Confirmed());
    }

    auto purchase = queryDialog(QStringLiteral("采购报表"));
    // A text typed earlier has to vanish when the chosen report does not use the field; disabling
    // it alone would leave a condition the user can no longer change.
    purchase->Text1->setText(QStringLiteral("X"));
    purchase->ChooseReport(QStringLiteral("采购订单"));
    EXPECT_EQ(purchase->Text1->text(), QString());
    EXPECT_FALSE(purchase->Text1->isEnabled());
    EXPECT_FALSE(purchase->Command7->isEnabled());
    purchase->ChooseReport(QStringLiteral("供应商供货汇总表"));
    EXPECT_TRUE(purchase->Text6->isEnabled());
}

TEST_F(ReportWindowTest, ItemPickerListsACategoryWithItsSubcategoriesAndRefreshesToItsOwn)
{
    category(QStringLiteral("01"), QString());
    category(QStringLiteral("0101"), QStringLiteral("01"));
    category(QStringLiteral("0102"), QStringLiteral("01"));
    category(QStringLiteral("02"), QString());
    itemIn(QStringLiteral("A1"), QStringLiteral("01"));
    itemIn(QStringLiteral("A2"), QStringLiteral("0101"));
    itemIn(QStringLiteral("A3"), QStringLiteral("0102"));
    itemIn(QStringLiteral("B1"), QStringLiteral("02"));
    FrmKuCunCXchdm picker(QStringLiteral("01"));
    const auto listed = [&picker] {
        QStringList codes;
        for (int i = 0; i < picker.ListView1->topLevelItemCount(); ++i)
            codes << picker.ListView1->topLevelItem(i)->text(0);
        return codes;
    };
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3")}));

    // The clicked item A2 belongs to 0101, yet Refresh goes back to the picker's own category 01,
    // this time without its subcategories, so only A1 is left. The item to confirm is then picked
    // from the new list.
    picker.ListView1->setCurrentItem(picker.ListView1->topLevelItem(1));
    picker.ItemClicked();
    picker.Refresh();
    EXPECT_EQ(listed(), QStringList{QStringLiteral("A1")});
    picker.ListView1->setCurrentItem(picker.ListView1->topLevelItem(0));
    picker.Confirm();
    EXPECT_EQ(picker.Chosen(), QStringLiteral("A1"));
}

TEST_F(ReportWindowTest, ConditionsBecomeQuotedFiltersOfTheRequest)
{
    // The apostrophe in the code would end the SQL text early if it were not doubled. The filter
    // is therefore run in a real query below, which must find exactly this supplier.
    testsupport::InsertRow(QStringLiteral("gys"), {{QStringLiteral("dm"), QStringLiteral("O'N")}, {QStringLiteral("mc"), QStringLiteral("奥")}});
    testsupport::InsertRow(QStringLiteral("gys"), {{QStringLiteral("dm"), QStringLiteral("S2")}, {QStringLiteral("mc"), QStringLiteral("乙")}});
    FrmSheZhiChaXun dialog(QStringLiteral("供应商供货明细表"));
    EXPECT_EQ(dialog.ConditionNames(), (QStringList{QStringLiteral("供应商名称"), QStringLiteral("采购单据类型")}));

    JxcReportRequest request;
    request.title = QStringLiteral("供应商供货明细表");
    dialog.Confirm();
    request.conditions = dialog.Conditions();
    // With no type chosen the filter still limits the report to its two purchase types; choosing
    // 采购退货 later narrows it to J04.
    EXPECT_EQ(request.docTypeFilter(), QStringLiteral("(jxcgczb.djlx='J02' or jxcgczb.djlx='J04') and "));

    // A supplier, then all suppliers again: the row goes; then the quoted one, and 采购退货.
    dialog.SelectCondition(0);
    dialog.ChooseValue(2);
    dialog.ChooseValue(0);
    EXPECT_EQ(dialog.FGrid1->rowCount(), 1);
    dialog.ChooseValue(1);
    dialog.SelectCondition(1);
    dialog.ChooseValue(2);
    dialog.Confirm();
    request.conditions = dialog.Conditions();
    EXPECT_EQ(request.docTypeFilter(), QStringLiteral("jxcgczb.djlx='J04' and "));
    // The filter ends in "and ", so 1=1 closes the condition.
    EXPECT_EQ(column(QStringLiteral("SELECT gys.mc FROM gys WHERE ") + request.partyFilter() + QStringLiteral("1=1")), QStringList{QStringLiteral("奥")});

    FrmSheZhiChaXun cancelled(QStringLiteral("供应商供货明细表"));
    cancelled.reject();
    EXPECT_TRUE(cancelled.Conditions().isEmpty());
}

// On opening, the value list shown is the first condition's: a value chosen there before any row is
// clicked defines that condition. Tab leaves the list of defined conditions.
TEST_F(ReportWindowTest, AValueChosenOnOpeningDefinesTheFirstConditionAndTabLeavesTheDefinedList)
{
    testsupport::InsertRow(QStringLiteral("gys"), {{QStringLiteral("dm"), QStringLiteral("S1")}, {QStringLiteral("mc"), QStringLiteral("甲")}});
    FrmSheZhiChaXun dialog(QStringLiteral("供应商供货明细表"));
    // Key presses go to the widget with the focus, which needs a window that is shown and active.
    testsupport::showActive(&dialog);
    QComboBox* shown = qobject_cast<QComboBox*>(dialog.findChild<QStackedWidget*>()->currentWidget());
    ASSERT_NE(shown, nullptr);
    shown->setFocus();
    // One step down in the value list leaves the entry for all suppliers and reaches S1. No row of
    // the conditions has been clicked, so the dialog itself must know that the list belongs to the
    // first one.
    testsupport::keyOnFocus(Qt::Key_Down);
    ASSERT_NE(dialog.FGrid1->item(0, 0), nullptr) << "the value chosen defined nothing";
    EXPECT_EQ(dialog.FGrid1->item(0, 0)->text(), QStringLiteral("供应商名称"));
    EXPECT_EQ(dialog.FGrid1->item(0, 2)->text(), QStringLiteral("S1"));
    // The arrow keys in the conditions make the next one current.
    dialog.FGrid->setFocus();
    testsupport::keyOnFocus(Qt::Key_Down);
    EXPECT_EQ(dialog.Label1->text(), QStringLiteral("采购单据类型"));

    dialog.FGrid1->setFocus();
    testsupport::keyOnFocus(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), dialog.FGrid1) << "Tab is kept in the defined conditions";
}

TEST_F(ReportWindowTest, CustomColumnsListTheTitledColumnsAndWidenTheChosenOnes)
{
    auto report = reportWindow(QStringLiteral("仓库库存明细表"));
    ui::FlexGrid& grid = *report->FGrid;
    grid.setCols(15);
    grid.setRows(3);
    grid.setFixedRows(2);
    // Two header rows form the column names: 收入 above 数量 is listed as 收入数量, while a column with
    // the same text in both rows is listed once, as 业务类型.
    const QStringList upper{"日期", "单据号", "业务类型", "收入", "收入", "收入", "发出", "发出", "发出", "结存", "结存", "结存", "摘要", "type", "id"};
    const QStringList lower{"日期", "单据号", "业务类型", "数量", "单价", "金额", "数量", "单价", "金额", "数量", "单价", "金额", "摘要", "type", "id"};
    for (int c = 0; c < 15; ++c) {
        grid.setTextMatrix(0, c, upper[c]);
        grid.setTextMatrix(1, c, lower[c]);
        grid.setColWidth(c, c < 13 ? 1500 : 0);
    }
    // The summary column is hidden but still has to be listed, unchecked. The list thus has 13
    // entries, and a width of 0 alone does not keep a column out, as it might seem from type and
    // id.
    grid.setColWidth(12, 0);
    bool shown = false;
    env.dialogs().expectModal(QStringLiteral("^Frmjxcshezhilie$"), [&](QDialog& d) {
        auto& columns = static_cast<Frmjxcshezhilie&>(d);
        shown = true;
        EXPECT_EQ(columns.List1->count(), 13);
        EXPECT_EQ(columns.List1->item(2)->text(), QStringLiteral("业务类型"));
        EXPECT_EQ(columns.List1->item(3)->text(), QStringLiteral("收入数量"));
        EXPECT_EQ(columns.List1->item(12)->checkState(), Qt::Unchecked);
        columns.ClearAll();
        // Confirming with nothing checked is refused with a message, and the grid keeps its
        // widths; otherwise every column would disappear.
        columns.Confirm();
        EXPECT_EQ(columns.lblInfoError->text(), QStringLiteral("请选择列!"));
        EXPECT_EQ(grid.ColWidth(0), 1500);
        columns.SelectAll();
        columns.List1->item(1)->setCheckState(Qt::Unchecked);
        columns.Confirm();
        return int(QDialog::Accepted);
    });

    report->DingYi();

    EXPECT_TRUE(shown);
    // Chosen columns get 2000 whatever they had before, 1500 for the first and 0 for the hidden
    // summary. The unchecked one goes to 0, and the two columns that were not offered stay at 0.
    EXPECT_EQ(grid.ColWidth(0), 2000);
    EXPECT_EQ(grid.ColWidth(1), 0);
    EXPECT_EQ(grid.ColWidth(12), 2000);
    EXPECT_EQ(grid.ColWidth(13), 0);
    EXPECT_EQ(grid.ColWidth(14), 0);
}

} // namespace
