// The print control on a book: starting a job, turning pages and sheets, the checks of the page
// range, printing a range at full size, and the preview window around it.
#include "inventory/printing/JxcPrintControl.h"
#include "inventory/printing/JxcPrintPreview.h"

#include "InventoryBook.h"
#include "platform/print/Printers.h"
#include "platform/print/Surface.h"
#include "support/UnnamedPdfPrinter.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using namespace JxcPrint;

// Runs the tests on a fixed paper size, so that sheet and page counts can be worked out by hand.
// The printer settings are shared by the whole process and are therefore put back after each test.
class PrintControlTest : public inventorytest::InventoryBookTest {
protected:
    void SetUp() override
    {
        InventoryBookTest::SetUp();
        // Copied before the lines below change the shared settings; a later copy would restore the
        // test paper instead.
        saved_ = printing::currentPrinter();
        printing::currentPrinter().orientation = 1;
        // A twip is 1/1440 inch, so 11339 / 1440 * 25.4 gives 200 mm.
        printing::currentPrinter().widthTwips = 11339;  // 200 mm
        printing::currentPrinter().heightTwips = 16271; // 287 mm: a sheet of 200 by 263
        EnsurePrintInfoTable();
    }
    void TearDown() override
    {
        printing::currentPrinter() = saved_;
        InventoryBookTest::TearDown();
    }
    // Writes documents D1, D2 and so on, each with the given number of lines. The day of the date
    // equals the document number, so the printed date tells which document was drawn: document 5
    // appears as 2024 年 3 月 5 日. The count must stay within the 31 days of March, or the date is
    // no date and the job fails to start.
    static void documents(int count, int lines = 1)
    {
        for (int d = 1; d <= count; ++d)
            for (int t = 1; t <= lines; ++t)
                testsupport::InsertRow(QStringLiteral("jxcgcb_bak"),
                                       {{QStringLiteral("dh"), QStringLiteral("D%1").arg(d)}, {QStringLiteral("id"), QString::number(d)},
                                        {QStringLiteral("sxh"), QString::number(t)}, {QStringLiteral("hwmc"), QStringLiteral("货")},
                                        {QStringLiteral("qian"), QStringLiteral("2.50")},
                                        {QStringLiteral("fsrq"), QStringLiteral("2024-3-%1").arg(d)}});
    }
    // The change is applied to default settings, not to the stored ones, so nothing from an
    // earlier call carries over and each call describes the full deviation from the defaults.
    static void settings(const std::function<void(PrintInfo&)>& change)
    {
        PrintInfo info;
        change(info);
        SavePrintInfo(LoadPrintInfo(), info);
    }
    // The range 1 to 99 is wide enough to take in all documents these tests write.
    static ColumnSet requisitions()
    {
        return BuildColumnSet(QStringLiteral("J21"), QStringLiteral("领料单"), 0, QStringLiteral("1"), QStringLiteral("99"));
    }

private:
    printing::PrinterSettings saved_;
};

TEST_F(PrintControlTest, AJobStartsOnItsFirstPage)
{
    documents(3);
    PrintControl control;
    control.set = requisitions();
    // Start returns a failure or nothing, so a false result means that the job has started.
    ASSERT_FALSE(control.Start());
    EXPECT_EQ(control.PageLabel(), QStringLiteral("第1页(共3页)"));
    EXPECT_FALSE(control.previousEnabled());
    EXPECT_TRUE(control.nextEnabled());
    EXPECT_FALSE(control.fullScale());
    control.NextPage();
    control.NextPage();
    // Two steps from page 1 reach page 3 of 3, where only the way back is left.
    EXPECT_EQ(control.currentPage(), 3);
    EXPECT_TRUE(control.previousEnabled());
    EXPECT_FALSE(control.nextEnabled());
}

// An area of 100 by 120 mm fits twice across 200 mm and twice down 263 mm, with 23 mm left over.
// That makes four documents to a sheet, so five documents need two sheets.
TEST_F(PrintControlTest, ArrangedAreasFillSheetsAcrossThenDown)
{
    documents(5);
    settings([](PrintInfo& i) {
        i.isAutoArrange = 1;
        i.isUsePaperAvailableIn = 0;
        i.specificWidth = 100;
        i.specificHeight = 120;
    });
    PrintControl control;
    control.set = requisitions();
    ASSERT_FALSE(control.Start());
    EXPECT_EQ(control.sheetCols(), 2);
    EXPECT_EQ(control.sheetRows(), 2);
    EXPECT_EQ(control.sheetCount(), 2);
    EXPECT_EQ(control.PageLabel(), QStringLiteral("第1页(共2页)"));
    control.NextPage();
    // currentPage counts documents while the label counts sheets: turning one sheet of four moves
    // from page 1 to page 5, which the label calls sheet 2.
    EXPECT_EQ(control.currentPage(), 5);
    EXPECT_EQ(control.PageLabel(), QStringLiteral("第2页(共2页)"));
    EXPECT_FALSE(control.nextEnabled());
    printing::RecordingSurface sheet(false);
    control.DrawView(sheet);
    int titles = 0;
    for (const QString& t : sheet.texts())
        titles += t == QStringLiteral("领 料 单");
    // The second sheet holds the fifth document alone. More titles would mean that documents of
    // the first sheet were drawn again or that empty areas were filled.
    EXPECT_EQ(titles, 1);
    EXPECT_TRUE(sheet.texts().contains(QStringLiteral("2024 年 3 月 5 日")));
}

// The job has three pages. The order of the checks shows in the cases: 1 to 0 is also a reversed
// range but is reported as a zero page. The number returned with the message tells which box to go
// back to, 0 for the start and 1 for the end.
TEST_F(PrintControlTest, TheRangePanelRefusesRangesOutsideTheJob)
{
    documents(3);
    PrintControl control;
    control.set = requisitions();
    ASSERT_FALSE(control.Start());
    const struct {
        const char* from;
        const char* to;
        const char* message;
        int focus;
    } cases[] = {
        {"0", "2", "页码不能为零！", 0},       {"1", "0", "页码不能为零！", 1},
        {"5", "3", "起始页码不能大于终止页码！", 0}, {"1", "4", "终止页码不在页码有效范围之内！", 1},
        {"", "2", "请输入一个数值！", 0},      {"1", "x", "请输入一个数值！", 1},
    };
    for (const auto& c : cases) {
        const auto refused = control.CheckRange(QString::fromLatin1(c.from), QString::fromLatin1(c.to));
        // The result is dereferenced below, so a range that was not refused has to end the test
        // here.
        ASSERT_TRUE(refused) << c.from << "-" << c.to;
        EXPECT_EQ(refused->first, QString::fromUtf8(c.message));
        EXPECT_EQ(refused->second, c.focus);
    }
    EXPECT_FALSE(control.CheckRange(QStringLiteral("2"), QStringLiteral("3")));
}

TEST_F(PrintControlTest, PrintingARangeDrawsFullSizeAndTheViewStaysReduced)
{
    documents(3);
    PrintControl control;
    control.set = requisitions();
    ASSERT_FALSE(control.Start());
    printing::RecordingSurface paper;
    // Both ends are included: 2 to 2 prints one page, the second document, recognised by its date.
    control.PrintRange(paper, 2, 2);
    EXPECT_EQ(paper.pageCount(), 1);
    EXPECT_TRUE(paper.texts().contains(QStringLiteral("2024 年 3 月 2 日")));
    // Stays 0 if the title is not drawn at all, so the size check below also proves that the title
    // was found.
    double titleSize = 0;
    for (const auto& op : paper.ops)
        if (op.kind == printing::RecordingSurface::Op::Text && op.text == QStringLiteral("领 料 单"))
            titleSize = op.font.Size;
    EXPECT_EQ(titleSize, 11);
    // Printing at full size must leave the view's layout at its reduced scale, or the preview
    // would be drawn too large afterwards.
    EXPECT_EQ(control.layout().s, kReducedScale);

    printing::RecordingSurface all;
    control.PrintRange(all, 1, 3);
    EXPECT_EQ(all.pageCount(), 3);
}

// A figure too wide for its printed cell is "#" across the cell, not drawn over the next cell's rule;
// with the font shrunk to fit, it is printed whole.
TEST_F(PrintControlTest, AFigureTooWideForItsCellIsPrintedWholeOrAsHashes)
{
    // Inserted directly because documents() writes a fixed amount of 2.50, which fits its cell.
    testsupport::InsertRow(QStringLiteral("jxcgcb_bak"),
                           {{QStringLiteral("dh"), QStringLiteral("D1")}, {QStringLiteral("id"), QStringLiteral("1")},
                            {QStringLiteral("sxh"), QStringLiteral("1")}, {QStringLiteral("hwmc"), QStringLiteral("货")},
                            {QStringLiteral("qian"), QStringLiteral("1234567890123.45")},
                            {QStringLiteral("fsrq"), QStringLiteral("2024-3-1")}});
    for (const int shrink : {0, 1}) {
        SCOPED_TRACE(shrink);
        settings([&](PrintInfo& info) { info.isAutoShrinkFont = shrink; });
        PrintControl control;
        control.set = requisitions();
        ASSERT_FALSE(control.Start());
        printing::RecordingSurface paper;
        control.PrintRange(paper, 1, 1);
        QStringList figures, hashes;
        for (const QString& text : paper.texts()) {
            // Collects the figure whether it is whole or cut: thousands separators are removed
            // before looking for the leading digits, and the ending 23.45 catches a tail drawn by
            // itself. The loop below then fails on a piece that lacks the full number.
            if (QString(text).remove(u',').contains(QStringLiteral("1234567890")) || text.endsWith(QStringLiteral("23.45")))
                figures << text;
            // An empty text has zero "#" and size zero and would pass the comparison, so it is
            // excluded first.
            if (!text.isEmpty() && text.count(u'#') == text.size())
                hashes << text;
        }
        for (const QString& figure : figures)
            EXPECT_TRUE(QString(figure).remove(u',').contains(QStringLiteral("1234567890123.45"))) << figure.toStdString();
        // Without shrinking there must be hashes and no figure; with shrinking, the figure and no
        // hashes. Checking both lists also catches a cell that is simply left blank.
        EXPECT_EQ(figures.isEmpty(), !shrink) << figures.join(u' ').toStdString();
        EXPECT_EQ(hashes.isEmpty(), bool(shrink)) << hashes.join(u' ').toStdString();
    }
}

// Two faults the user can put right in the settings: the automatic row count of -1, which
// documents cannot use, and an area 250 mm wide on a sheet of 200 mm.
TEST_F(PrintControlTest, SettingsThatCannotPaginateFailTheStart)
{
    documents(1);
    const std::function<void(PrintInfo&)> faults[] = {
        [](PrintInfo& i) { i.textRowAmount = -1; },
        [](PrintInfo& i) {
            i.isUsePaperAvailableIn = 0;
            i.specificWidth = 250;
        },
    };
    for (const auto& fault : faults) {
        settings(fault);
        PrintControl control;
        control.set = requisitions();
        const auto failure = control.Start();
        ASSERT_TRUE(failure);
        // This flag tells the two sorts of failure apart: when it is set, changing the print
        // settings can help.
        EXPECT_TRUE(failure->settingsCause);
    }
}

// Rows too narrow to read on paper fail the start for the settings and say why; the preview shows the
// reason in its settings box and opens the settings.
TEST_F(PrintControlTest, IllegibleSettingsFailTheStartAndTheBoxSaysWhy)
{
    documents(1);
    // Even the full 263 mm of the sheet would give 9999 rows less than 0.03 mm each.
    settings([](PrintInfo& i) { i.textRowAmount = 9999; });
    PrintControl control;
    control.set = requisitions();
    const auto failure = control.Start();
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->settingsCause);
    EXPECT_TRUE(failure->reason.startsWith(QStringLiteral("正文每行只有"))) << failure->reason.toStdString();

    JxcPrintPreview preview(requisitions());
    // The expectations are queued before StartView, because the message and the settings window
    // come up while it runs.
    env.dialogs().expectMsgBox(QStringLiteral("^打印设置有误！请先调整\\.\\.\\.\n正文每行只有"), dialogs::vbOK);
    env.dialogs().expectModal(QStringLiteral("fmVPrintSetting"), [](QDialog&) {
        settings([](PrintInfo& i) { i.textRowAmount = 5; });
        return int(QDialog::Rejected);
    });
    // The settings window returned Rejected and the start still succeeds: what counts is the
    // stored settings, read again after the window closes, not how it was closed.
    EXPECT_TRUE(preview.StartView());
}

TEST_F(PrintControlTest, ADateThatIsNoDateFailsTheStartForAnotherCause)
{
    documents(2);
    // One bad date in the second document is enough to stop the job, although the first could be
    // printed.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgcb_bak] SET [fsrq]='二月' WHERE [dh]='D2'"));
    PrintControl control;
    control.set = requisitions();
    const auto failure = control.Start();
    ASSERT_TRUE(failure);
    // Changing the settings cannot mend a date, so the failure must not be blamed on them.
    EXPECT_FALSE(failure->settingsCause);
}

// The settings window opens after every failed start until the settings can print; a book without
// the settings table fails the start and gets the table from the settings window.
TEST_F(PrintControlTest, AFailedStartSendsToTheSettingsUntilItStarts)
{
    // The settings stay wrong through two visits and are mended on the third, so the start has to
    // be tried again after each visit. Three pairs of message and window are queued to match.
    documents(1);
    settings([](PrintInfo& i) { i.textRowAmount = -1; });
    JxcPrintPreview preview(requisitions());
    int visits = 0;
    for (int i = 0; i < 3; ++i) {
        env.dialogs().expectMsgBox(QStringLiteral("^打印设置有误！请先调整\\.\\.\\.\n正文行数为“自动”"), dialogs::vbOK);
        env.dialogs().expectModal(QStringLiteral("fmVPrintSetting"), [&](QDialog&) {
            if (++visits == 3)
                settings([](PrintInfo& p) { p.textRowAmount = 5; });
            return int(QDialog::Rejected);
        });
    }
    EXPECT_TRUE(preview.StartView());
    EXPECT_EQ(visits, 3);
    EXPECT_EQ(preview.lblPage->text(), QStringLiteral("第1页(共1页)"));

    // A new preview is used for the second half, since the first has already started its job.
    mdlDAO::ExecuteSql(QStringLiteral("DROP TABLE [VPrintInfo]"));
    JxcPrintPreview fresh(requisitions());
    env.dialogs().expectMsgBox(QStringLiteral("^打印设置有误！请先调整\\.\\.\\."), dialogs::vbOK);
    env.dialogs().expectModal(QStringLiteral("fmVPrintSetting"), [](QDialog& d) {
        d.show(); // the window makes the table as it opens
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(fresh.StartView());
    EXPECT_TRUE(mdlDAO::TableExists(QStringLiteral("VPrintInfo")));
}

// The range panel printing to the PDF printer whose file choice is cancelled: no box, the view stays.
TEST_F(PrintControlTest, ACancelledPdfFileEndsTheRangePrintQuietly)
{
    documents(2);
    JxcPrintPreview preview(requisitions());
    ASSERT_TRUE(preview.StartView());
    const testsupport::UnnamedPdfPrinter pdf;
    preview.txtFrom->setText(QStringLiteral("1"));
    preview.txtTo->setText(QStringLiteral("2"));
    // An empty choice stands for the user cancelling the file window.
    env.dialogs().expectFile(std::nullopt);
    preview.ConfirmRangeClicked();
    // The one entry is the file window itself; an error box after the cancel would be a second.
    EXPECT_EQ(env.dialogs().recorded().size(), 1);
    EXPECT_FALSE(printing::SystemPrinter().jobOpen());
    EXPECT_EQ(preview.result(), 0) << "the preview stays open";
}

// Button 0 turns back and button 1 turns forward. While the range panel is open the page, the zoom
// and turning forward are locked, so the view cannot change under the range being typed.
TEST_F(PrintControlTest, TheRangePanelBlocksThePageAndTheZoomUntilCancelled)
{
    documents(2);
    JxcPrintPreview preview(requisitions());
    ASSERT_TRUE(preview.StartView());
    EXPECT_EQ(preview.lblPage->text(), QStringLiteral("第1页(共2页)"));
    EXPECT_FALSE(preview.cmdPreview[0]->isEnabled());
    EXPECT_TRUE(preview.cmdPreview[1]->isEnabled());
    preview.PrintFormClicked();
    EXPECT_FALSE(preview.cboScale->isEnabled());
    EXPECT_FALSE(preview.Picture1->isEnabled());
    EXPECT_FALSE(preview.cmdPreview[1]->isEnabled());
    preview.CancelRangeClicked();
    EXPECT_TRUE(preview.cboScale->isEnabled());
    EXPECT_TRUE(preview.Picture1->isEnabled());
    EXPECT_TRUE(preview.cmdPreview[1]->isEnabled());
    // Cancelling restores the buttons according to the current page rather than enabling them all:
    // on page 1 there is still nothing to go back to.
    EXPECT_FALSE(preview.cmdPreview[0]->isEnabled());
}

// The view is 200 by 104. A page 3 wider gets no scroll bar and one 6 wider does, so the tolerance
// lies between the two. The directions are judged separately: 200 by 110 scrolls down only.
TEST(PrintPreviewSurface, APageOnlyAFewMillimetresTooLargeIsNotScrolled)
{
    const struct {
        QSizeF page;
        bool horizontal, vertical;
    } cases[] = {{{203, 100}, false, false}, {{206, 100}, true, false}, {{200, 110}, false, true}, {{210, 110}, true, true}};
    for (const auto& c : cases) {
        const ScrollBars bars = ArrangeScrollBars(c.page, QSizeF(200, 104), 1);
        EXPECT_EQ(bars.horizontal, c.horizontal) << c.page.width();
        EXPECT_EQ(bars.vertical, c.vertical) << c.page.height();
    }
}

} // namespace
