/*
 * Checks how printers, paper and paper sources are chosen and what each choice leaves in the
 * current printer's settings. Every test starts from the PDF printer, upright on A4.
 * ShowPrinterSetup() turns the current settings into a request, a scripted answer returns the
 * changed request or nothing for a cancel, and the result is written back to the same shared
 * settings. jobOptions() then derives from such settings what is sent with a print job. Lists of
 * printers, sources and driver files can be overridden for the process, so a test that does so
 * resets them with nullopt at its end.
 */
#include "print/basPrinter.h"

#include "platform/dialogs/PrinterSetupDialog.h"
#include "platform/print/Printers.h"
#include "print/engine/mdlPPPublic.h"
#include "support/Keys.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Saves the shared printer settings and sets fixed ones, so that no test depends on the machine's
// default printer or on the test before it.
class PrinterSetupTest : public testsupport::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        saved = printing::currentPrinter();
        printing::currentPrinter().deviceName = printing::pdfPrinterName();
        printing::currentPrinter().orientation = 1;
        // Paper size 9 is what the set-up request names as A4.
        printing::currentPrinter().paperSize = 9;
    }
    void TearDown() override
    {
        printing::currentPrinter() = saved;
        AppFixture::TearDown();
    }
    printing::PrinterSettings saved;
};

} // namespace

TEST_F(PrinterSetupTest, ThePdfPrinterAlwaysCounts)
{
    testsupport::ScriptedDialogs boxes; // no warning expected
    EXPECT_GE(basPrinter::CountPrinters(1), 1);
    // The PDF printer is in the list itself, so the count reaches 1 even on a machine with no
    // printer installed.
    EXPECT_TRUE(printing::installedPrinters().contains(printing::pdfPrinterName()));
}

TEST_F(PrinterSetupTest, CancellingKeepsThePrinterButStopsFollowingTheDefault)
{
    testsupport::ScriptedDialogs boxes;
    // No answer is scripted for the dialog, which counts as cancelling it.
    basPrinter::ShowPrinterSetup(nullptr);
    // An ASSERT, because the next line reads the first record and must not run on an empty list.
    ASSERT_EQ(boxes.recorded().size(), 1);
    EXPECT_EQ(boxes.recorded()[0].kind, QStringLiteral("PageSetup"));
    EXPECT_EQ(printing::currentPrinter().orientation, 1);
    EXPECT_EQ(printing::currentPrinter().paperSize, 9);
    // The one thing a cancel does change: opening the set-up is enough to stop following the
    // system's default printer.
    EXPECT_FALSE(printing::currentPrinter().trackDefault);
}

TEST_F(PrinterSetupTest, TheChoiceIsAppliedToTheCurrentPrinter)
{
    testsupport::ScriptedDialogs boxes;
    boxes.answerPageSetup([](const dialogs::PageSetupRequest& req) {
        EXPECT_EQ(req.printerName, printing::pdfPrinterName());
        EXPECT_EQ(req.paperName, QStringLiteral("A4"));
        // Starting from a copy keeps the printer and every other field as offered; only
        // orientation and paper differ.
        dialogs::PageSetupRequest out = req;
        out.landscape = true;
        out.paperName = QStringLiteral("A3");
        return std::optional(out);
    });
    basPrinter::ShowPrinterSetup(nullptr);
    EXPECT_EQ(printing::currentPrinter().deviceName, printing::pdfPrinterName());
    // Landscape is stored as orientation 2, and the paper name A3 is turned back into size 8.
    EXPECT_EQ(printing::currentPrinter().orientation, 2);
    EXPECT_EQ(printing::currentPrinter().paperSize, 8);
}

TEST_F(PrinterSetupTest, PrintersAreSelectedByNameInAnyCase)
{
    // Starts on a name that is neither printer asked for, so a successful selection is visible.
    printing::currentPrinter().deviceName = QStringLiteral("elsewhere");
    mdlPPPublic::SelectPrinterByName(QStringLiteral("pdf 文件"));
    EXPECT_EQ(printing::currentPrinter().deviceName, printing::pdfPrinterName());
    // An unknown name leaves the selection made just before in place.
    mdlPPPublic::SelectPrinterByName(QStringLiteral("no such printer"));
    EXPECT_EQ(printing::currentPrinter().deviceName, printing::pdfPrinterName());
}

TEST_F(PrinterSetupTest, PaperSourcesAreOfferedForTheirOwnPrinterOnly)
{
    printing::overrideInstalledPrinters(QStringList{QStringLiteral("Office"), printing::pdfPrinterName()});
    printing::overridePaperSources(QMap<QString, QList<printing::PaperSource>>{
        {QStringLiteral("Office"), {{QStringLiteral("tray-1"), QStringLiteral("Tray 1")}, {QStringLiteral("tray-2"), QStringLiteral("Tray 2")}}}});
    // The PDF printer is still current, so this source does not belong to it, and accepting the
    // dialog unchanged must drop it.
    printing::currentPrinter().paperSource = QStringLiteral("tray-2");
    testsupport::ScriptedDialogs boxes;
    // The PDF printer has none to offer; a source the new printer does not offer is not kept.
    boxes.answerPageSetup([](const dialogs::PageSetupRequest& req) {
        EXPECT_TRUE(req.paperSources.isEmpty());
        // The request also knows the sources of the printers not selected, so the dialog can
        // change its list when another one is picked.
        EXPECT_EQ(req.sourcesOf(QStringLiteral("Office")).size(), 2);
        return std::optional(req);
    });
    basPrinter::ShowPrinterSetup(nullptr);
    EXPECT_TRUE(printing::currentPrinter().paperSource.isEmpty());
    boxes.answerPageSetup([](const dialogs::PageSetupRequest& req) {
        dialogs::PageSetupRequest out = req;
        out.printerName = QStringLiteral("Office");
        // Office offers only tray-1 and tray-2. The change of printer is accepted, but the unknown
        // source ends up empty.
        out.paperSource = QStringLiteral("manual");
        return std::optional(out);
    });
    basPrinter::ShowPrinterSetup(nullptr);
    EXPECT_EQ(printing::currentPrinter().deviceName, QStringLiteral("Office"));
    EXPECT_TRUE(printing::currentPrinter().paperSource.isEmpty());
    printing::overridePaperSources(std::nullopt);
    printing::overrideInstalledPrinters(std::nullopt);
}

// The set-up the user sees: another printer is chosen with the keys, its own sources are offered in
// place of the first printer's, and the choice becomes the current printer's.
TEST_F(PrinterSetupTest, AnotherPrinterAndItsSourceAreChosenWithTheKeys)
{
    // The order matters: one press of Down moves from Office to Front.
    printing::overrideInstalledPrinters(QStringList{QStringLiteral("Office"), QStringLiteral("Front"), printing::pdfPrinterName()});
    printing::overridePaperSources(QMap<QString, QList<printing::PaperSource>>{
        {QStringLiteral("Office"), {{QStringLiteral("tray-1"), QStringLiteral("Tray 1")}, {QStringLiteral("tray-2"), QStringLiteral("Tray 2")}}},
        {QStringLiteral("Front"), {{QStringLiteral("Manual"), QStringLiteral("手动进纸"), QStringLiteral("InputSlot")}}}});
    printing::currentPrinter().deviceName = QStringLiteral("Office");
    printing::currentPrinter().paperSource = QStringLiteral("tray-2");
    testsupport::ScriptedDialogs boxes;
    QStringList offeredOnFront;
    boxes.answerPageSetup([&](const dialogs::PageSetupRequest& req) {
        // A real dialog is built from the request inside the answer, so the keys go through its
        // own widgets and focus order.
        dialogs::PrinterSetupDialog dlg(req);
        testsupport::showActive(&dlg);
        dlg.cboPrinter->setFocus();
        EXPECT_EQ(dlg.cboPaperSource->currentText(), QStringLiteral("Tray 2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_EQ(dlg.cboPrinter->currentText(), QStringLiteral("Front"));
        // Collected here and compared after the set-up has returned.
        for (int i = 0; i < dlg.cboPaperSource->count(); ++i)
            offeredOnFront << dlg.cboPaperSource->itemText(i);
        // Two Tabs lead from the printer box to the source box, past one control between them.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), dlg.cboPaperSource);
        // Changing the printer put the source list back on its first entry, so one Down reaches
        // the manual feed.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        return std::optional(dlg.chosen());
    });
    basPrinter::ShowPrinterSetup(nullptr);
    // The automatic entry comes first, and none of Office's trays remain.
    EXPECT_EQ(offeredOnFront, (QStringList{QStringLiteral("自动选择"), QStringLiteral("手动进纸")}));
    EXPECT_EQ(printing::currentPrinter().deviceName, QStringLiteral("Front"));
    EXPECT_EQ(printing::currentPrinter().paperSource, QStringLiteral("Manual"));
    // The options are a name followed by its value; the name is the InputSlot given with the
    // source.
    EXPECT_EQ(printing::jobOptions(printing::currentPrinter()), (QStringList{QStringLiteral("InputSlot"), QStringLiteral("Manual")}));
    printing::overridePaperSources(std::nullopt);
    printing::overrideInstalledPrinters(std::nullopt);
}

// A queue set up from a driver file obeys its own InputSlot and ignores media-source; a queue
// without one is sent media-source.
TEST_F(PrinterSetupTest, ADriverQueueIsSentItsOwnInputSlot)
{
    const QString ppd = env.path(QStringLiteral("office.ppd"));
    QFile file(ppd);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The slot is declared with three choices, Auto, Upper and Manual, but only the last two are
    // expected as sources, since choosing Auto is the same as choosing none.
    file.write("*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
               "*LanguageEncoding: ISOLatin1\n*PCFileName: \"OFFICE.PPD\"\n*Manufacturer: \"Test\"\n*Product: \"(Office)\"\n"
               "*ModelName: \"Office\"\n*ShortNickName: \"Office\"\n*NickName: \"Office\"\n*PSVersion: \"(3010.000) 0\"\n"
               "*OpenUI *InputSlot/Media Source: PickOne\n*OrderDependency: 20 AnySetup *InputSlot\n*DefaultInputSlot: Auto\n"
               "*InputSlot Auto/Automatic: \"\"\n*InputSlot Upper/Upper Tray: \"<</MediaPosition 0>>setpagedevice\"\n"
               "*InputSlot Manual/Manual Feed: \"<</ManualFeed true>>setpagedevice\"\n*CloseUI: *InputSlot\n");
    // Closing writes the buffered text to disk before the file is read as a driver file.
    file.close();
    // With no source list overridden, the sources have to come from the driver file.
    printing::overridePaperSources(std::nullopt);
    printing::overrideDriverFiles(QMap<QString, QString>{{QStringLiteral("Office"), ppd}});
    // In each entry the identifier is the word before the slash, the display name is the text
    // after it, and the option name is InputSlot.
    const QList<printing::PaperSource> expected{{QStringLiteral("Upper"), QStringLiteral("Upper Tray"), QStringLiteral("InputSlot")},
                                                {QStringLiteral("Manual"), QStringLiteral("Manual Feed"), QStringLiteral("InputSlot")}};
    EXPECT_EQ(printing::paperSources(QStringLiteral("Office")), expected);
    EXPECT_TRUE(printing::paperSources(QStringLiteral("Elsewhere")).isEmpty());

    printing::PrinterSettings settings;
    settings.deviceName = QStringLiteral("Office");
    settings.paperSource = QStringLiteral("Manual");
    EXPECT_EQ(printing::jobOptions(settings), (QStringList{QStringLiteral("InputSlot"), QStringLiteral("Manual")}));
    settings.paperSource.clear();
    // With no source chosen no option is sent, which leaves the choice to the queue.
    EXPECT_TRUE(printing::jobOptions(settings).isEmpty());
    printing::overrideDriverFiles(std::nullopt);

    printing::overridePaperSources(QMap<QString, QList<printing::PaperSource>>{
        {QStringLiteral("Lobby"), {{QStringLiteral("tray-1"), QStringLiteral("Tray 1")}}}});
    settings.deviceName = QStringLiteral("Lobby");
    settings.paperSource = QStringLiteral("tray-1");
    // Lobby's source was given without an option name, so it goes out under media-source.
    EXPECT_EQ(printing::jobOptions(settings), (QStringList{QStringLiteral("media-source"), QStringLiteral("tray-1")}));
    printing::overridePaperSources(std::nullopt);
}
