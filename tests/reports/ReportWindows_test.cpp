/*
 * Runs a report window, its page setup, preview, print and export against a test book whose ymsz
 * table holds one settings row for each report key. The row marked as called links them: the
 * fixture marks kjkm, and the windows look up that row and its grid without being handed either.
 * Print jobs go to a recording surface that the tests read back page by page. Dialog answers are
 * queued through env.dialogs() before the call that opens the dialog. Printer settings, the static
 * report string and the paging flag outlive a test, so a test that changes them puts them back.
 */
#include "core/PUB_Data_Export.h"
#include "reports/CGridPageSetup.h"
#include "reports/PUB_Report.h"
#include "reports/PUB_Report_PageSetup.h"
#include "reports/PUB_Report_Preview.h"
#include "reports/GridPrintJob.h"
#include "reports/PrintGrids.h"

#include "ReportBook.h"
#include "core/FormRegistry.h"
#include "support/FigureTyping.h"
#include "support/Keys.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/print/Printers.h"
#include "support/UnnamedPdfPrinter.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/vb.h"
#include "reports/engine/GridReportSettings.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QCheckBox>
#include <QComboBox>
#include <gtest/gtest.h>

using namespace reporttest;

namespace {

constexpr int TestCode = 90; // a code no subsystem uses

// The test report: a header row and n lines, the second column right-aligned, the third empty.
void buildLines(PUB_Report& window, int n)
{
    ui::FlexGrid& g = window.flexs();
    g.setCols(3);
    // One row more than n: row 0 is the header, so the body runs from 1 to n inclusive.
    g.setRows(n + 1);
    g.setFixedRows(1);
    g.setTextMatrix(0, 0, QStringLiteral("名称"));
    g.setTextMatrix(0, 1, QStringLiteral("金额"));
    for (int r = 1; r <= n; ++r) {
        // The two leading blanks are there for the column-fit test, which expects the indent to
        // add nothing to the width.
        g.setTextMatrix(r, 0, QStringLiteral("  行%1").arg(r));
        g.setTextMatrix(r, 1, QStringLiteral("%1.00").arg(r * 100));
    }
    g.setColAlignment(1, ui::FlexGrid::flexAlignRightCenter);
    window.setReportTitle(QStringLiteral("测试报表"));
}

// The window is constructed with the fixture but loads only in open(), so a test can first change
// lines, the settings row or the report code.
class ReportWindowTest : public ReportBookFixture {
protected:
    void SetUp() override
    {
        ReportBookFixture::SetUp();
        // The builder reads lines when it runs, not when it is registered, so a test may still set
        // lines up to open(). The count in builds shows whether an action rebuilt the report or
        // only adjusted it.
        PUB_Report::RegisterBuilder(TestCode, [this](PUB_Report& w) { ++builds; buildLines(w, lines); });
        // kjkm starts as the called row with a height of 1 cm, which the row-height and page-count
        // expectations below depend on.
        addReportRow(QStringLiteral("kjkm"), {{QStringLiteral("called"), true}, {QStringLiteral("RowHeight"), 1.0}});
        printing::SystemPrinter().setBackend(
            [](const printing::PrinterSettings&) { return std::make_unique<printing::RecordingSurface>(true); });
    }
    void TearDown() override
    {
        // The backend is set on the shared printer object and would otherwise stay in place after
        // this fixture is gone.
        printing::SystemPrinter().setBackend(nullptr);
        ReportBookFixture::TearDown();
    }
    // Null when nothing has been printed, and also when the last job is not a recording surface,
    // so tests assert on the pointer before they read pages.
    const printing::RecordingSurface* lastPrint() const
    {
        return dynamic_cast<const printing::RecordingSurface*>(printing::SystemPrinter().lastJob());
    }
    void open(int code)
    {
        // The code goes in before Load, because Load picks the builder by it.
        window.setTransdata(code);
        window.Load();
    }
    int builds = 0;
    int lines = 3; // 60 lines of 1 cm fill three A4 pages
    PUB_Report window;
};

} // namespace

TEST_F(ReportWindowTest, LoadingBuildsTheReportWithTheCalledRowsHeightAndFitsTheColumns)
{
    open(TestCode);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("测试报表"));
    // 1.0 cm is 1440 / 2.54 = 566.9 twips, rounded to 567.
    EXPECT_EQ(window.flexs().RowHeightMin(), 567);
    EXPECT_EQ(window.flexs().RowHeight(1), 567);
    const int nameWidth = window.flexs().ColWidth(0);
    EXPECT_GT(nameWidth, 100);
    EXPECT_EQ(window.flexs().ColWidth(2), 0) << "an empty column disappears";
    // Leading blanks do not count.
    EXPECT_EQ(nameWidth, PUB_Report::fittedColumnWidth({QStringLiteral("名称"), QStringLiteral("行1")}, [&](const QString& t) {
        // Measures with the grid's own live font; another face or size would give other widths and
        // break the equality.
        return printing::textWidthTwips(printing::StdFont{window.flexs().font().family(), window.flexs().font().pointSizeF()}, t);
    }));
}

TEST_F(ReportWindowTest, CodeWithoutABuilderOpensEmptyAndRefreshOnlyRefits)
{
    // No builder is registered for 77, so Load leaves the grid without rows and Refresh has
    // nothing to run. The zero in builds shows that the builder of TestCode is not used in its
    // place.
    open(77);
    EXPECT_EQ(window.flexs().Rows(), 0);
    window.Refresh();
    EXPECT_EQ(window.flexs().Rows(), 0);
    EXPECT_EQ(builds, 0);
}

TEST_F(ReportWindowTest, PayrollSheetsHideFilterAndRefresh)
{
    // The sheet's own builder needs the payroll work table; a stand-in counts the builds instead.
    static int sheetBuilds = 0;
    // The counter is static and the lambda captures nothing, so the registered builder stays valid
    // after the test body ends.
    PUB_Report::RegisterBuilder(20, [](PUB_Report&) { ++sheetBuilds; });
    open(20);
    EXPECT_FALSE(window.toolbarButton(4)->isVisible());
    EXPECT_FALSE(window.toolbarButton(6)->isVisible());
    // Hidden buttons are not the only barrier: called directly, Refresh leaves the count at the
    // one build from Load, and Filter opens no dialog.
    window.Refresh();
    EXPECT_EQ(sheetBuilds, 1);
    window.Filter();
    EXPECT_TRUE(env.dialogs().recorded().isEmpty());
}

TEST_F(ReportWindowTest, GridFontIsStoredOnTheCalledRowAndWithoutOneOnlyShown)
{
    open(TestCode);
    env.dialogs().answerFont([](const QFont&) -> std::optional<QFont> {
        QFont f(QStringLiteral("黑体"));
        f.setPointSizeF(16);
        return f;
    });
    window.ChooseGridFont();
    EXPECT_EQ(mdlDAO::GetScalar(QStringLiteral("SELECT fontsize FROM ymsz WHERE name='kjkm'")).toDouble(), 16);
    // One build comes from Load, the second from the font choice.
    EXPECT_EQ(builds, 2) << "the report is built again";

    // With no row marked as called there is nowhere to store a font: 20 reaches the grid alone,
    // and kjkm keeps the 16 stored before.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE ymsz SET called=false"));
    env.dialogs().answerFont([](const QFont&) -> std::optional<QFont> {
        QFont f(QStringLiteral("黑体"));
        f.setPointSizeF(20);
        return f;
    });
    window.ChooseGridFont();
    EXPECT_EQ(window.flexs().font().pointSizeF(), 20);
    EXPECT_EQ(mdlDAO::GetScalar(QStringLiteral("SELECT fontsize FROM ymsz WHERE name='kjkm'")).toDouble(), 16);
}

TEST_F(ReportWindowTest, FitCheckFailureShowsItsMessageAndNothingIsPrinted)
{
    open(TestCode);
    // 10.6 + 10.6 = 21.2 cm is more than the 21.0 cm width of an A4 sheet. The margins change
    // after the window has loaded, so the check has to read the row again when printing.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE ymsz SET [left]=10.6, [right]=10.6"));
    env.dialogs().expectMsgBox(QStringLiteral("^左右边界超出页面设置大小！$"), dialogs::vbOK);
    window.Print();
    const auto& box = env.dialogs().recorded().back();
    EXPECT_EQ(box.title, QStringLiteral("提示："));
    EXPECT_EQ(box.icon, dialogs::vbInformation);
    // The check comes before the job is started, so the printer has no last job at all.
    EXPECT_EQ(lastPrint(), nullptr);
}

TEST_F(ReportWindowTest, PrintingPrintsTheChosenRangeWithTitleCompanyAndTwoDigitMonth)
{
    // Has to precede open(), since the builder takes its line count while loading.
    lines = 60;
    open(TestCode);
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE ymsz SET check1=true, check3=true"));
    env.dialogs().answerPrint([](const dialogs::PrintRequest& req) -> std::optional<dialogs::PrintRequest> {
        EXPECT_EQ(req.fromPage, 1);
        // An A4 sheet of 29.7 cm less two margins of 1.27 cm leaves 27.16 cm, so a page holds at
        // most 27 rows of 1 cm and 60 rows need three pages.
        EXPECT_EQ(req.toPage, 3);
        dialogs::PrintRequest chosen = req;
        chosen.allPages = false;
        chosen.fromPage = 2;
        chosen.toPage = 3;
        chosen.copies = 2;
        // Two pages in two copies make four printed pages. Collated, they come as 2, 3, 2, 3;
        // without collating, the order would be 2, 2, 3, 3.
        chosen.collate = true;
        return chosen;
    });
    window.Print();
    const printing::RecordingSurface* printed = lastPrint();
    ASSERT_NE(printed, nullptr);
    ASSERT_EQ(printed->pageCount(), 4);
    const QStringList pageNumbers = {QStringLiteral("第 2 页"), QStringLiteral("第 3 页"), QStringLiteral("第 2 页"),
                                     QStringLiteral("第 3 页")};
    // The surface counts pages from 1 while the list starts at 0, hence p - 1.
    for (int p = 1; p <= 4; ++p) {
        const QStringList texts = printed->texts(p);
        EXPECT_TRUE(texts.contains(pageNumbers[p - 1])) << p;
        EXPECT_TRUE(texts.contains(QStringLiteral("kjkm表")));
        EXPECT_TRUE(texts.contains(QStringLiteral("制表单位：测试单位")));
        EXPECT_TRUE(texts.contains(QStringLiteral("制表日期：2005年03月")));
        EXPECT_TRUE(texts.contains(QStringLiteral("名称"))) << "header rows on every page";
    }
}

// The printer chosen in the print dialog is the one the report goes to, and stays current.
TEST_F(ReportWindowTest, PrintingGoesToThePrinterChosenInThePrintDialog)
{
    open(TestCode);
    // A copy, not a reference, so that the last line can put back what the test and the dialog
    // change.
    const printing::PrinterSettings saved = printing::currentPrinter();
    printing::overrideInstalledPrinters(QStringList{QStringLiteral("Office"), printing::pdfPrinterName()});
    printing::currentPrinter().deviceName = printing::pdfPrinterName();
    QString usedPrinter;
    // Replaces the fixture's backend to catch the settings a job really starts with. It holds
    // usedPrinter by reference, so no job may start once the test body has ended.
    printing::SystemPrinter().setBackend([&](const printing::PrinterSettings& settings) {
        usedPrinter = settings.deviceName;
        return std::make_unique<printing::RecordingSurface>(true);
    });
    env.dialogs().answerPrint([](const dialogs::PrintRequest& req) -> std::optional<dialogs::PrintRequest> {
        EXPECT_EQ(req.printerName, printing::pdfPrinterName());
        dialogs::PrintRequest chosen = req;
        // Written in lower case on purpose: the name is matched to the installed printers without
        // regard to case, and the settings take the installed spelling, Office.
        chosen.printerName = QStringLiteral("office");
        return chosen;
    });
    window.Print();
    EXPECT_EQ(usedPrinter, QStringLiteral("Office"));
    EXPECT_EQ(printing::currentPrinter().deviceName, QStringLiteral("Office"));
    // Lifts the override, or later tests would go on seeing these two printers as the installed
    // ones.
    printing::overrideInstalledPrinters(std::nullopt);
    printing::currentPrinter() = saved;
}

// The report to the PDF printer whose file choice is cancelled: no box follows.
TEST_F(ReportWindowTest, ACancelledPdfFileEndsThePrintQuietly)
{
    lines = 60;
    open(TestCode);
    // Needs a name: an unnamed temporary would be destroyed at the end of this statement, before
    // Print runs.
    const testsupport::UnnamedPdfPrinter pdf;
    env.dialogs().answerPrint([](const dialogs::PrintRequest& req) -> std::optional<dialogs::PrintRequest> { return req; });
    env.dialogs().expectFile(std::nullopt);
    window.Print();
    EXPECT_EQ(env.dialogs().recorded().size(), 2); // the print dialog and the file
    // Cancelling the file must also close the job, not just suppress the message.
    EXPECT_FALSE(printing::SystemPrinter().jobOpen());
}

TEST_F(ReportWindowTest, ExportHandsTheGridToTheExportWindow)
{
    open(TestCode);
    env.dialogs().expectModal(QStringLiteral("PUB_Data_Export"), [](QDialog& form) {
        // The third column has no heading and is left out of the field list.
        EXPECT_EQ(form.property("mstrFieldList").toString(), QStringLiteral("[名称],[金额]"));
        EXPECT_EQ(form.property("mstrDeptName").toString(), QStringLiteral("报表输出"));
        return int(QDialog::Rejected);
    });
    window.Export();
    // The export window was rejected, yet the table holds the three body lines: the report window
    // fills it itself. The header row is not counted among them.
    EXPECT_EQ(mdlDAO::GetScalar(QStringLiteral("SELECT COUNT(*) FROM [KV Temp]")).toInt(), 3);
}

TEST_F(ReportWindowTest, PayrollExportGetsTheReportNameTheDepartmentAndTheBracketedCaptions)
{
    // Only the code is set and Load is not called, so no builder runs and the grid is filled by
    // hand below.
    window.setTransdata(20);
    window.strReportNameT = QStringLiteral("工资发放表");
    ui::FlexGrid& g = window.flexs();
    g.setCols(2);
    g.setRows(1);
    g.setTextMatrix(0, 0, QStringLiteral("职员姓名"));
    g.setTextMatrix(0, 1, QStringLiteral("基本工资"));
    window.payrollDepartments = {QStringLiteral("财务部"), QStringLiteral("车间")};
    // The index counts from 0, so 1 selects 车间.
    window.payrollDeptIndex = 1;
    const struct {
        bool paging;
        const char* switchCaption; // nullptr: the switch is hidden
        QString department;
    } cases[] = {{false, nullptr, {}}, {true, nullptr, {}}, {true, "A", QStringLiteral("ALL DEPT.")}, {true, "S", QStringLiteral("车间")}};
    // The department stays empty unless paging is on and the switch is shown. Then the caption
    // decides: A sends the text for all departments, S the one at payrollDeptIndex.
    for (const auto& c : cases) {
        mdlGlobal::gblnPayDeptPaging = c.paging;
        window.cmdFlipSwitch()->setVisible(c.switchCaption != nullptr);
        window.cmdFlipSwitch()->setText(QString::fromLatin1(c.switchCaption ? c.switchCaption : "?"));
        // Capturing c by reference is sound because Export, later in the same pass, opens the form
        // and uses up this expectation.
        env.dialogs().expectModal(QStringLiteral("PAY_Data_Export"), [&c](QDialog& form) {
            EXPECT_EQ(form.property("pstrReportName").toString(), QStringLiteral("工资发放表"));
            EXPECT_EQ(form.property("pstrDeptName").toString(), c.department);
            // The payroll form gets its captions separated by a comma and a blank; the general
            // export window gets them without the blank.
            EXPECT_EQ(form.property("pstrFieldList").toString(), QStringLiteral("[职员姓名], [基本工资]"));
            return int(QDialog::Rejected);
        });
        window.Export();
    }
    mdlGlobal::gblnPayDeptPaging = false;
}

TEST_F(ReportWindowTest, PreviewPagesTheReportWindowsGridFromPageOne)
{
    lines = 60;
    open(TestCode);
    // The preview is given no window or grid. It finds the grid through the called row, so the
    // report window has to be loaded first.
    PUB_Report_Preview preview;
    preview.Load();
    EXPECT_EQ(preview.title(), QStringLiteral("kjkm表"));
    EXPECT_EQ(preview.pageCount(), 3);
    EXPECT_EQ(preview.zoom(), 2.5);
    EXPECT_FALSE(preview.previousEnabled());
    EXPECT_TRUE(preview.nextEnabled());
    preview.NextPage();
    preview.NextPage();
    EXPECT_EQ(preview.currentPage(), 3);
    EXPECT_FALSE(preview.nextEnabled());
    // Toggling goes from 2.5 to 1 and must keep the page, here the third, instead of starting
    // again at the first.
    preview.ToggleZoom();
    EXPECT_EQ(preview.currentPage(), 3);
    EXPECT_EQ(preview.zoom(), 1);
    EXPECT_TRUE(preview.shownPage().find(QStringLiteral("第 3 页")) == nullptr) << "no page numbers unless asked";

    env.dialogs().answerPrint([](const dialogs::PrintRequest& req) -> std::optional<dialogs::PrintRequest> {
        dialogs::PrintRequest chosen = req;
        chosen.allPages = false;
        chosen.fromPage = 1;
        chosen.toPage = 2;
        return chosen;
    });
    preview.PrintRange();
    ASSERT_NE(lastPrint(), nullptr);
    EXPECT_EQ(lastPrint()->pageCount(), 2);
    // Printing pages 1 to 2 leaves the preview on the page it was showing.
    EXPECT_EQ(preview.currentPage(), 3);
    // The job carries the month with one digit; the two-digit form, 03月, appears on the printed
    // page.
    EXPECT_TRUE(preview.job().date == QStringLiteral("2005年3月"));
}

TEST_F(ReportWindowTest, PreviewOfAOnePageReportHasBothPageCommandsOff)
{
    open(TestCode);
    PUB_Report::strGDZCkjqj = QStringLiteral("3月份");
    PUB_Report_Preview preview;
    preview.Load();
    // The string is static and would be added to the titles of later tests. Clearing it here also
    // shows that the preview took it during Load, as the title still ends in it.
    PUB_Report::strGDZCkjqj.clear();
    EXPECT_EQ(preview.title(), QStringLiteral("kjkm表3月份"));
    EXPECT_EQ(preview.pageCount(), 1);
    EXPECT_FALSE(preview.previousEnabled());
    EXPECT_FALSE(preview.nextEnabled());
}

TEST_F(ReportWindowTest, PreviewPrintsTheGridOfTheWindowThatMarkedItsKey)
{
    ui::FlexGrid stock;
    fillGrid(stock, {QStringLiteral("货品"), QStringLiteral("螺丝")});
    // Ties the settings key to this grid. The function supplies the title, which replaces the
    // table name stored in the row, 分仓库存表.
    reports::GridLink link(QStringLiteral("分仓库存"), stock, [] { return QStringLiteral("原料库--仓库的库存量"); });
    addReportRow(QStringLiteral("分仓库存"));
    reports::MarkCalled(QStringLiteral("分仓库存"));
    // Loading another report after the mark must not take the mark over: the preview still shows
    // the stock grid, not the test report.
    open(TestCode);
    PUB_Report_Preview preview;
    preview.Load();
    EXPECT_EQ(preview.title(), QStringLiteral("原料库--仓库的库存量"));
    EXPECT_TRUE(preview.shownPage().find(QStringLiteral("螺丝")));
}

TEST_F(ReportWindowTest, PageSetupEditsTheCalledRowAndTheLiveGrid)
{
    open(TestCode);
    // Switches the row to inches and removes its height. Page setup then falls back to 0.61 cm,
    // shown as 0.61 / 2.54 = 0.24, and the margin of 1.27 cm appears as 0.50.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE ymsz SET optcminch=false, RowHeight=Null"));
    // Width 0 is how a hidden column is kept. It is set before Load, which reads the widths from
    // the live grid.
    window.flexs().setColWidth(1, 0);
    PUB_Report_PageSetup setup;
    setup.Load();
    EXPECT_FALSE(setup.centimetres());
    EXPECT_EQ(setup.txtleft->text(), QStringLiteral("0.50"));
    EXPECT_EQ(setup.txtHeight->text(), QStringLiteral("0.24"));
    ASSERT_EQ(setup.columnCount(), 3);
    EXPECT_EQ(setup.columnCaption(0), QStringLiteral("名称"));
    EXPECT_EQ(setup.columnWidthText(1), QString()) << "a hidden column shows no width";

    setup.setCentimetres(true);
    EXPECT_EQ(setup.txtleft->text(), QStringLiteral("1.27"));
    EXPECT_EQ(setup.txtHeight->text(), QStringLiteral("0.61"));
    setup.setCentimetres(false);
    EXPECT_EQ(setup.txtleft->text(), QStringLiteral("0.50"));

    setup.setColumnWidthText(0, QStringLiteral("0.30"));
    EXPECT_EQ(setup.columnWidthText(0), QString()) << "below half a unit hides the column";
    // Gives the hidden column a width again, in inches: Confirm turns 1.00 into 1440 twips and the
    // column reappears.
    setup.setColumnWidthText(1, QStringLiteral("1.00"));
    setup.txtleft->setText(QStringLiteral("1.00"));
    setup.txtgdname->setText(QStringLiteral("科目表  "));
    setup.Confirm();

    EXPECT_EQ(window.flexs().ColWidth(0), 0);
    EXPECT_EQ(window.flexs().ColWidth(1), 1440);
    // 0.61 cm is 0.61 / 2.54 * 1440 = 345.8 twips, rounded to 346.
    EXPECT_EQ(window.flexs().RowHeightMin(), 346);
    const auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM ymsz WHERE name='kjkm'"));
    // The row holds centimetres whatever unit is shown, so 1.00 inch is stored as 2.54.
    EXPECT_NEAR(rs->field(QStringLiteral("left")).toDouble(), 2.54, 1e-6);
    EXPECT_NEAR(rs->field(QStringLiteral("right")).toDouble(), 1.27, 1e-6);
    // 0.24 inch is 0.6096 cm; the tolerance of 1e-6 passes only if that is rounded to 0.61 before
    // it is stored.
    EXPECT_NEAR(rs->field(QStringLiteral("RowHeight")).toDouble(), 0.61, 1e-6);
    // The two trailing blanks typed after the name are not stored.
    EXPECT_EQ(rs->field(QStringLiteral("tablename")).toString(), QStringLiteral("科目表"));
    EXPECT_EQ(rs->field(QStringLiteral("optcminch")).toInt(), 0);
}

TEST_F(ReportWindowTest, PageSetupListsTwoRowHeadingsJoined)
{
    ui::FlexGrid grid;
    // With two fixed rows, differing headings join, A over B giving AB, while equal ones count
    // once, E over E giving E.
    fillGrid(grid, {QStringLiteral("A\tE"), QStringLiteral("B\tE"), QStringLiteral("1\t2")}, 2);
    reports::GridLink link(QStringLiteral("cssj"), grid);
    addReportRow(QStringLiteral("cssj"));
    reports::MarkCalled(QStringLiteral("cssj"));
    PUB_Report_PageSetup setup;
    setup.Load();
    ASSERT_EQ(setup.columnCount(), 2);
    EXPECT_EQ(setup.columnCaption(0), QStringLiteral("AB"));
    EXPECT_EQ(setup.columnCaption(1), QStringLiteral("E"));
}

// The keys a user gives the page setup opened by name: the arrows passing through a width below
// half a unit empty it, and a paste puts no text but a length into a margin or row-height box.
TEST_F(ReportWindowTest, PageSetupKeysTidyPassedWidthsAndPasteKeepsLengths)
{
    open(TestCode);
    // 170 twips are 170 / 1440 * 2.54 = 0.2999 cm, shown as 0.30 and so below the half unit at
    // which a column is hidden.
    window.flexs().setColWidth(1, 170); // 0.30 cm
    std::unique_ptr<QDialog> form = FormRegistry::Create(QStringLiteral("PUB_Report_PageSetup"));
    // A borrowed pointer: form keeps ownership and has to outlive every use of setup.
    auto* setup = qobject_cast<PUB_Report_PageSetup*>(form.get());
    ASSERT_TRUE(setup);
    testsupport::showActive(setup);
    ASSERT_TRUE(setup->centimetres());
    ASSERT_EQ(setup->columnWidthText(1), QStringLiteral("0.30"));
    setup->FlexGrid1->setFocus();
    // Row 1 lists report column 0. Down moves to column 1, Right to its width cell, and the second
    // Down leaves that cell, which is the moment its 0.30 is emptied.
    setup->FlexGrid1->setRow(1);
    setup->FlexGrid1->setCol(1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(setup->columnWidthText(1), QString()) << "passed through, the width hides its column";

    // A paste, a cut and Delete go through the box's rules: a length in "###0.00", or the paste refused.
    const struct {
        const char* pasted;
        const char* shown;
    } pastes[] = {{"abc", "1.27"}, {"-1", "1.27"}, {"1.2.3", "1.27"}, {"2.50", "2.50"}, {"5", "5.00"}, {" 3.5 ", "3.50"}};
    for (const auto& c : pastes) {
        SCOPED_TRACE(c.pasted);
        QApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
        // The casts give both boxes one pointer type, which the braced list needs to deduce its
        // element type.
        for (QLineEdit* box : {static_cast<QLineEdit*>(setup->txtleft), static_cast<QLineEdit*>(setup->txtHeight)}) {
            // Each paste starts from 1.27 again, so a refused paste shows as 1.27 and an accepted
            // one can't pass on the result of the case before.
            box->setText(QStringLiteral("1.27"));
            box->setFocus();
            box->selectAll();
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(box->text(), QString::fromLatin1(c.shown));
        }
    }
    setup->txtleft->setText(QStringLiteral("1.27"));
    // Selects the two decimals; cutting them leaves zeros in their places, not a shorter text.
    setup->txtleft->setSelection(2, 2);
    QTest::keyClick(setup->txtleft, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(setup->txtleft->text(), QStringLiteral("1.00"));
    setup->txtleft->selectAll();
    QTest::keyClick(setup->txtleft, Qt::Key_Delete);
    EXPECT_EQ(setup->txtleft->text(), QStringLiteral("0.00"));
}

// A margin typed or pasted after any way into its box is the margin 确定 stores, in centimetres: the
// box takes two integer digits.
TEST_F(ReportWindowTest, AMarginTypedAfterAnyWayIntoItsBoxIsTheMarginStored)
{
    open(TestCode);
    for (const testsupport::Entry entry : testsupport::allEntries()) {
        for (const testsupport::TypedFigure& figure : testsupport::typedFigures()) {
            SCOPED_TRACE(std::string(testsupport::entryName(entry)) + ": " + figure.text.toStdString());
            // A new form for each figure reads the row as the previous pass stored it, so no
            // focus, cursor or selection carries over.
            std::unique_ptr<QDialog> form = FormRegistry::Create(QStringLiteral("PUB_Report_PageSetup"));
            auto* setup = qobject_cast<PUB_Report_PageSetup*>(form.get());
            ASSERT_TRUE(setup);
            testsupport::showActive(setup);
            ASSERT_TRUE(setup->centimetres());
            setup->txtgdname->setFocus(); // the focus comes from elsewhere
            testsupport::enterBox(setup->txtleft, entry);
            testsupport::typeFigure(figure);
            setup->Confirm();
            // Reads the stored row, not the box, so the figure is followed through Confirm as well
            // as through typing.
            const auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [left] FROM ymsz WHERE name='kjkm'"));
            EXPECT_EQ(testsupport::canonicalFigure(QString::number(rs->field(0).toDouble(), 'f', 2)),
                      testsupport::expectedFigure(figure, {2, 2, false}));
        }
    }
}

// Enter in a margin box, on the column list and in the width box opened on it ends no more than the
// editing: 确定 is not pressed and the row stays as stored.
TEST_F(ReportWindowTest, PageSetupEnterPressesNoButton)
{
    open(TestCode);
    std::unique_ptr<QDialog> form = FormRegistry::Create(QStringLiteral("PUB_Report_PageSetup"));
    auto* setup = qobject_cast<PUB_Report_PageSetup*>(form.get());
    ASSERT_TRUE(setup);
    testsupport::showActive(setup);
    setup->txtleft->setFocus();
    // With the cursor in front of 1.27 the typed 5 is inserted, giving 51.27. The box then differs
    // from the row, so an unwanted Confirm would show in the last check.
    setup->txtleft->setCursorPosition(0);
    testsupport::typeOnFocus(QStringLiteral("5"));
    testsupport::keyOnFocus(Qt::Key_Return);
    EXPECT_TRUE(setup->isVisible());
    EXPECT_EQ(setup->txtleft->text(), QStringLiteral("51.27"));

    setup->FlexGrid1->setFocus();
    setup->FlexGrid1->setRow(1);
    setup->FlexGrid1->setCol(2);
    testsupport::keyOnFocus(Qt::Key_Return); // opens the width box
    // Focus must have moved to the width box; otherwise the 3 typed next would go to the list
    // itself.
    ASSERT_NE(QApplication::focusWidget(), setup->FlexGrid1);
    testsupport::typeOnFocus(QStringLiteral("3"));
    // The keypad's Enter is a different key code from Return, so both are tried.
    testsupport::keyOnFocus(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(setup->isVisible());
    EXPECT_EQ(setup->columnWidthText(0), QStringLiteral("3.00"));
    const auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM ymsz WHERE name='kjkm'"));
    EXPECT_NEAR(rs->field(QStringLiteral("left")).toDouble(), 1.27, 1e-6);
}

// Two page setups of the called report; A confirms a change, then B, still showing the old row,
// confirms another: B is refused with a 提示 and stays open, nothing of it is written, A's change
// stays. A font stored or the report marked meanwhile is no change to what the page setup writes.
TEST_F(ReportWindowTest, APageSetupOverARowAnotherSavedIsRefused)
{
    open(TestCode);
    PUB_Report_PageSetup a;
    a.Load();
    PUB_Report_PageSetup b;
    // Both forms load before either confirms, so they start from the same stored row.
    b.Load();
    // This write and the mark fall between A's Load and its Confirm. A must still be accepted, so
    // neither may count as a conflict.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE ymsz SET fontsize=20 WHERE name='kjkm'"));
    reports::MarkCalled(QStringLiteral("kjkm"));
    a.txtgdname->setText(QStringLiteral("科目表A"));
    a.Confirm();
    ASSERT_EQ(a.result(), QDialog::Accepted);
    EXPECT_EQ(mdlDAO::GetScalar(QStringLiteral("SELECT fontsize FROM ymsz WHERE name='kjkm'")).toDouble(), 20)
        << "the page setup writes no font";

    b.Check3->setChecked(!b.Check3->isChecked());
    env.dialogs().expectMsgBox(QStringLiteral("^此记录已被其他用户修改，请重新打开后再修改！$"), dialogs::vbOK);
    b.Confirm();
    EXPECT_EQ(env.dialogs().recorded().back().icon, dialogs::vbExclamation);
    EXPECT_EQ(env.dialogs().recorded().back().title, QStringLiteral("提示"));
    EXPECT_NE(b.result(), QDialog::Accepted);
    const auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT tablename, check3 FROM ymsz WHERE name='kjkm'"));
    EXPECT_EQ(rs->field(0).toString(), QStringLiteral("科目表A"));
    // B flipped its tick after loading, so the stored value must be the opposite of what B shows
    // now.
    EXPECT_EQ(vb::Val(rs->field(1)) != 0, !b.Check3->isChecked()) << "B's tick is not written";
}

// The font dialog presets the stored font; while it is open another operator stores a new size.
// The choice of another face writes the face alone: his size stays.
TEST_F(ReportWindowTest, AGridFontWritesOnlyWhatTheChoiceChanged)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE ymsz SET fontname='宋体', fontsize=10, fontbold=False WHERE name='kjkm'"));
    env.dialogs().answerFont([](const QFont& preset) -> std::optional<QFont> {
        // Runs while the dialog is open, after the preset was read and before the choice is
        // stored, so that writing the whole font back would overwrite 16 with the preset's 10.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE ymsz SET fontsize=16 WHERE name='kjkm'"));
        QFont chosen = preset;
        chosen.setFamily(QStringLiteral("黑体"));
        return chosen;
    });
    // Called with the key alone; no report window is loaded in this test.
    ASSERT_TRUE(GridPageSetup::ChooseGridFont(QStringLiteral("kjkm")));
    const auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT fontname, fontsize, fontbold FROM ymsz WHERE name='kjkm'"));
    EXPECT_EQ(rs->field(0).toString(), QStringLiteral("黑体"));
    EXPECT_EQ(vb::Val(rs->field(1)), 16);
    EXPECT_EQ(vb::Val(rs->field(2)), 0);
}

// The voucher list checks the printer's printable area, every other report the full sheet: a column
// that fits an A4 sheet but not a printable width of 180 mm fails only for the voucher list.
TEST_F(ReportWindowTest, TheVoucherListsFitCheckMeasuresThePrintableArea)
{
    const printing::PrinterSettings saved = printing::currentPrinter();
    // A reference to the live settings: the assignments below take effect at once, and the last
    // line restores them through it.
    printing::PrinterSettings& printer = printing::currentPrinter();
    printer.paperSize = 9;
    printer.orientation = 1;
    printer.widthTwips = static_cast<int>(180 * reports::TwipsPerMm);
    printer.heightTwips = static_cast<int>(270 * reports::TwipsPerMm);
    ui::FlexGrid grid;
    grid.setCols(1);
    grid.setRows(2);
    grid.setFixedRows(1);
    grid.setColWidth(0, static_cast<int>(195 * reports::TwipsPerMm));
    reports::GridReportSettings settings;
    // Margins of 0.5 cm a side bring the 195 mm column to 205 mm: within the 210 mm of an A4
    // sheet, but beyond the 180 mm printable width.
    settings.left = settings.right = settings.up = settings.down = 0.5;
    const struct {
        const char* key;
        // An empty text means that the report fits.
        QString expected;
    } cases[] = {{"kjkm", QString()}, {"kjflb", QStringLiteral("页面宽度太窄！")}};
    for (const auto& c : cases) {
        settings.name = QString::fromLatin1(c.key);
        EXPECT_EQ(reports::pageFitProblem(grid, settings), c.expected) << c.key;
    }
    printer = saved;
}

// Ctrl+A in a margin box selects its length, so that the figure typed next replaces it.
TEST_F(ReportWindowTest, CtrlASelectsAMarginSoThatTypingReplacesIt)
{
    open(TestCode);
    std::unique_ptr<QDialog> form = FormRegistry::Create(QStringLiteral("PUB_Report_PageSetup"));
    auto* setup = qobject_cast<PUB_Report_PageSetup*>(form.get());
    ASSERT_TRUE(setup);
    testsupport::showActive(setup);
    ASSERT_EQ(setup->txtleft->text(), QStringLiteral("1.27"));
    setup->txtleft->setFocus();
    // End drops any selection that came with the focus, so the one checked below can only come
    // from Ctrl+A.
    QTest::keyClick(setup->txtleft, Qt::Key_End);
    QTest::keyClick(setup->txtleft, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(setup->txtleft->selectedText(), QStringLiteral("1.27"));
    QTest::keyClick(setup->txtleft, Qt::Key_2);
    EXPECT_EQ(setup->txtleft->text(), QStringLiteral("2.00"));
}
