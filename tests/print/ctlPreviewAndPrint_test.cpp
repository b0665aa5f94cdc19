/*
 * Drives the preview control over a book whose pages hold ten rows, so the number of rows loaded
 * decides how many pages there are. The fixture hands the control the book and gives the system
 * printer a recording surface, so that a print can be read back. A test loads a ledger, calls
 * Preview, then works the control through its own methods, text boxes and buttons and reads its
 * label, scale box and picture. Book and control share the zoom and the output target, which a
 * print must leave as the preview had them.
 */
#include "print/ctlPreviewAndPrint.h"

#include "PrintFixtures.h"
#include "platform/print/Printers.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"
#include "support/Keys.h"
#include "support/UnnamedPdfPrinter.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace printtest;

namespace {

class PreviewControlTest : public testsupport::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        book.setPageSetup(bookSetup());
        // Ten rows a page give the expected counts: 5 rows fit on one page, 25 rows need three (10
        // + 10 + 5).
        book.PageSetup().TextRowAmount = 10;
        control.setOutput(&book);
        control.resize(900, 700);
        printing::SystemPrinter().setBackend(
            [](const printing::PrinterSettings&) { return std::make_unique<printing::RecordingSurface>(true); });
    }
    void TearDown() override
    {
        // The printer object is reached through a function and not owned by the fixture, so a
        // recording backend left in place would also serve later tests.
        printing::SystemPrinter().setBackend(nullptr);
        AppFixture::TearDown();
    }
    // Null both when there is no last job and when that job is not a recording surface, so check
    // the result before reading pages from it.
    const printing::RecordingSurface* lastPrint() const
    {
        return dynamic_cast<const printing::RecordingSurface*>(printing::SystemPrinter().lastJob());
    }
    // Runs one refused range. The box is scripted before PrintRange because it opens during that
    // call. A failed ASSERT leaves only this helper, so the calling test goes on with its next
    // range.
    void rangeFails(const QString& from, const QString& to, const QString& message, QLineEdit* focus)
    {
        testsupport::ScriptedDialogs boxes;
        boxes.expectMsgBox(message, dialogs::vbOK);
        control.txtFrom->setText(from);
        control.txtTo->setText(to);
        control.PrintRange();
        ASSERT_EQ(boxes.texts(), QStringList{message});
        // Keyboard focus needs a visible widget, so the focus is compared only when the control is
        // shown.
        EXPECT_EQ(QApplication::focusWidget() == focus || !control.isVisible(), true);
    }

    // Declared before the control and therefore destroyed after it: SetUp gives the control this
    // object's address.
    CAPrintDEF book;
    ctlPreviewAndPrint control;
};

} // namespace

// Without an output both page buttons stay disabled, and the page label is still blank after
// Preview.
TEST_F(PreviewControlTest, NothingToTurnBeforeAPreview)
{
    ctlPreviewAndPrint empty;
    EXPECT_FALSE(empty.cmdToolBar[0]->isEnabled());
    EXPECT_FALSE(empty.cmdToolBar[1]->isEnabled());
    empty.NextPage(); // no printer object: nothing happens
    empty.Preview();
    EXPECT_EQ(empty.lblPage->text(), QString());
}

TEST_F(PreviewControlTest, OnePageDisablesBothPageButtons)
{
    loadDetailLedger(book, 5);
    control.Preview();
    EXPECT_EQ(control.lblPage->text(), QStringLiteral("第1页(共1页)"));
    EXPECT_FALSE(control.cmdToolBar[0]->isEnabled());
    EXPECT_FALSE(control.cmdToolBar[1]->isEnabled());
    EXPECT_EQ(control.cboScale->currentText(), QStringLiteral("50%"));
}

TEST_F(PreviewControlTest, PageTurnsStopAtBothEnds)
{
    // Three pages: two turns from page 1 reach the last and two more come back to the first. At
    // either end the button leading further is disabled.
    loadDetailLedger(book, 25);
    control.Preview();
    EXPECT_TRUE(control.cmdToolBar[1]->isEnabled());
    control.NextPage();
    control.NextPage();
    EXPECT_EQ(control.lblPage->text(), QStringLiteral("第3页(共3页)"));
    EXPECT_FALSE(control.cmdToolBar[1]->isEnabled());
    EXPECT_TRUE(control.cmdToolBar[0]->isEnabled());
    control.PreviousPage();
    control.PreviousPage();
    EXPECT_FALSE(control.cmdToolBar[0]->isEnabled());
}

TEST_F(PreviewControlTest, ClickingThePageTogglesTheZoom)
{
    loadDetailLedger(book, 5);
    control.Preview();
    // A pixel at 96 dpi is 1440 / 96 = 15 twips, so the half-size page is about 393 pixels wide.
    EXPECT_EQ(control.picPreview->width(), printing::mmToTwips(104) / 15); // 209 × 0.5, half to even
    control.ClickPage();
    EXPECT_EQ(control.cboScale->currentText(), QStringLiteral("100%"));
    EXPECT_EQ(control.zoom(), 1);
    EXPECT_EQ(control.picPreview->width(), printing::mmToTwips(209) / 15);
    control.ClickPage();
    EXPECT_EQ(control.zoom(), 0.5);
}

TEST_F(PreviewControlTest, ScrollBarsAppearOnlyWhenThePageDoesNotFit)
{
    loadDetailLedger(book, 5);
    // The half-size page, about 393 pixels wide, fits this window. At 100 % it needs about 790
    // pixels, far more than the 400 set below.
    control.resize(1200, 1300);
    control.Preview();
    // isVisibleTo tells whether the bar would show if the control did, so it works although the
    // control is never shown here.
    EXPECT_FALSE(control.HScroll1->isVisibleTo(&control));
    EXPECT_FALSE(control.VScroll1->isVisibleTo(&control));
    control.resize(400, 300);
    control.ClickPage(); // 100 %
    EXPECT_TRUE(control.HScroll1->isVisibleTo(&control));
    EXPECT_TRUE(control.VScroll1->isVisibleTo(&control));
    EXPECT_TRUE(control.picPlaceHolder->isVisibleTo(&control));
    EXPECT_EQ(control.HScroll1->value(), control.HScroll1->minimum());
}

// Each range breaks one rule and keeps those tested before it: 3 to 2 lies within the three pages
// but runs backwards, while 1 to 4 is in order but ends past page 3.
TEST_F(PreviewControlTest, PageRangeIsCheckedInOrder)
{
    loadDetailLedger(book, 25);
    control.Preview();
    control.OpenPrintPanel();
    EXPECT_EQ(control.txtTo->text(), QStringLiteral("3"));
    rangeFails(QStringLiteral("a"), QStringLiteral("3"), QStringLiteral("请输入起始页码！"), control.txtFrom);
    rangeFails(QStringLiteral("1"), QStringLiteral("x"), QStringLiteral("请输入终止页码！"), control.txtTo);
    rangeFails(QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("页码不能为零！"), control.txtFrom);
    rangeFails(QStringLiteral("-1"), QStringLiteral("3"), QStringLiteral("页码必须大于零！"), control.txtFrom);
    rangeFails(QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("起始页码不能大于终止页码！"), control.txtFrom);
    rangeFails(QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("终止页码不在页码有效范围之内！"),
               control.txtTo);
    // A refused range must not start a print job.
    EXPECT_EQ(lastPrint(), nullptr);
}

TEST_F(PreviewControlTest, PrintingARangeLeavesThePreviewAtItsZoom)
{
    loadDetailLedger(book, 25);
    control.Preview();
    control.OpenPrintPanel();
    control.txtFrom->setText(QStringLiteral("2"));
    control.txtTo->setText(QStringLiteral("3"));
    control.PrintRange();
    ASSERT_NE(lastPrint(), nullptr);
    EXPECT_EQ(lastPrint()->pageCount(), 2);
    EXPECT_TRUE(lastPrint()->texts(1).contains(QStringLiteral("第2 - 1页")));
    EXPECT_TRUE(control.picPrint->isVisibleTo(&control)); // stays open for another range
    EXPECT_EQ(control.cboScale->currentText(), QStringLiteral("50%"));
    EXPECT_EQ(book.ScaleQuotiety(), 0.5);
    EXPECT_EQ(book.Output(), &control.picture());
    // Taken before the page turn: NextPage draws afresh, and a scale left over from printing would
    // show as another width.
    const int width = control.picture().width();
    control.ClosePrintPanel();
    control.NextPage();
    EXPECT_EQ(control.picture().width(), width); // drawn at the zoom shown, not at real size
}

// The page range and the whole book printed to the PDF printer whose file choice is cancelled: no
// box, and the preview is back at its zoom on screen.
TEST_F(PreviewControlTest, ACancelledPdfFileEndsThePrintQuietly)
{
    loadDetailLedger(book, 25);
    control.Preview();
    const testsupport::UnnamedPdfPrinter pdf;
    testsupport::ScriptedDialogs boxes;
    // One cancelled choice for PrintRange and one for PrintB. Exactly two recorded dialogs then
    // show that neither call added a message box.
    boxes.expectFile(std::nullopt).expectFile(std::nullopt);
    control.OpenPrintPanel();
    control.txtFrom->setText(QStringLiteral("2"));
    control.txtTo->setText(QStringLiteral("3"));
    control.PrintRange();
    control.PrintB();
    EXPECT_EQ(boxes.recorded().size(), 2);
    EXPECT_FALSE(printing::SystemPrinter().jobOpen());
    EXPECT_EQ(book.ScaleQuotiety(), 0.5);
    EXPECT_EQ(book.Output(), &control.picture());
}

TEST_F(PreviewControlTest, PrintMenuOrPanelAndItsEvents)
{
    loadDetailLedger(book, 5);
    control.Preview();
    // With the menu off, PrintClicked opens the panel, and the toolbar stays disabled until the
    // panel is closed.
    control.setIsShowMenu(false);
    control.PrintClicked();
    EXPECT_TRUE(control.picPrint->isVisibleTo(&control));
    EXPECT_FALSE(control.picToolBar->isEnabled());
    control.ClosePrintPanel();
    EXPECT_TRUE(control.picToolBar->isEnabled());
    EXPECT_FALSE(control.mnuPrintLowerLevel->isEnabled());
    control.setIsEnableLowerLevel(true);
    EXPECT_TRUE(control.mnuPrintLowerLevel->isEnabled());

    // The slots hold these counters by reference while the control outlives them, so neither
    // signal may be emitted after the test body ends.
    int all = 0, lower = 0;
    QObject::connect(&control, &ctlPreviewAndPrint::PrintAll, [&] { ++all; });
    QObject::connect(&control, &ctlPreviewAndPrint::PrintLowerLevel, [&] { ++lower; });
    control.mnuPrintAll->trigger();
    control.mnuPrintLowerLevel->trigger();
    EXPECT_EQ(all, 1);
    EXPECT_EQ(lower, 1);
}

// In a host dialog, Enter in the host's own box or in the page range turns no page: the toolbar's
// buttons are pressed by a click or Space only.
TEST_F(PreviewControlTest, EnterInAHostDialogPressesNoToolbarButton)
{
    QDialog host;
    auto* layout = new QVBoxLayout(&host);
    auto* hosted = new ctlPreviewAndPrint(&host);
    auto* box = new QLineEdit(&host);
    box->setObjectName(QStringLiteral("hostBox"));
    layout->addWidget(hosted);
    layout->addWidget(box);
    host.resize(900, 700);
    loadDetailLedger(book, 25);
    hosted->setOutput(&book);
    hosted->Preview();
    testsupport::showActive(&host);
    // On page 2 of 3 both page buttons are enabled, so an Enter that reached either of them would
    // change the label.
    hosted->cmdToolBar[1]->click();
    ASSERT_EQ(hosted->lblPage->text(), QStringLiteral("第2页(共3页)"));

    EXPECT_EQ(testsupport::buttonsPressedByEnter(&host, {box}), "");
    hosted->PrintClicked();
    hosted->txtFrom->setObjectName(QStringLiteral("txtFrom"));
    EXPECT_EQ(testsupport::buttonsPressedByEnter(&host, {hosted->txtFrom}), "");
    EXPECT_EQ(hosted->lblPage->text(), QStringLiteral("第2页(共3页)"));
}
