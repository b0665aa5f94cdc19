#include "print/basPrinter.h"

#include "platform/print/Printers.h"
#include "print/engine/mdlPPPublic.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

class PrinterSetupTest : public testsupport::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        saved = printing::currentPrinter();
        printing::currentPrinter().deviceName = printing::pdfPrinterName();
        printing::currentPrinter().orientation = 1;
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
    EXPECT_TRUE(printing::installedPrinters().contains(printing::pdfPrinterName()));
}

TEST_F(PrinterSetupTest, CancellingKeepsThePrinterButStopsFollowingTheDefault)
{
    testsupport::ScriptedDialogs boxes;
    basPrinter::ShowPrinterSetup(nullptr);
    ASSERT_EQ(boxes.recorded().size(), 1);
    EXPECT_EQ(boxes.recorded()[0].kind, QStringLiteral("PageSetup"));
    EXPECT_EQ(printing::currentPrinter().orientation, 1);
    EXPECT_EQ(printing::currentPrinter().paperSize, 9);
    EXPECT_FALSE(printing::currentPrinter().trackDefault);
}

TEST_F(PrinterSetupTest, TheChoiceIsAppliedToTheCurrentPrinter)
{
    testsupport::ScriptedDialogs boxes;
    boxes.answerPageSetup([](const dialogs::PageSetupRequest& req) {
        EXPECT_EQ(req.printerName, printing::pdfPrinterName());
        EXPECT_EQ(req.paperName, QStringLiteral("A4"));
        dialogs::PageSetupRequest out = req;
        out.landscape = true;
        out.paperName = QStringLiteral("A3");
        return std::optional(out);
    });
    basPrinter::ShowPrinterSetup(nullptr);
    EXPECT_EQ(printing::currentPrinter().deviceName, printing::pdfPrinterName());
    EXPECT_EQ(printing::currentPrinter().orientation, 2);
    EXPECT_EQ(printing::currentPrinter().paperSize, 8);
}

TEST_F(PrinterSetupTest, PrintersAreSelectedByNameInAnyCase)
{
    printing::currentPrinter().deviceName = QStringLiteral("elsewhere");
    mdlPPPublic::SelectPrinterByName(QStringLiteral("pdf 文件"));
    EXPECT_EQ(printing::currentPrinter().deviceName, printing::pdfPrinterName());
    mdlPPPublic::SelectPrinterByName(QStringLiteral("no such printer"));
    EXPECT_EQ(printing::currentPrinter().deviceName, printing::pdfPrinterName());
}

TEST_F(PrinterSetupTest, PaperSourcesAreOfferedForTheirOwnPrinterOnly)
{
    printing::overrideInstalledPrinters(QStringList{QStringLiteral("Office"), printing::pdfPrinterName()});
    printing::overridePaperSources(QMap<QString, QList<printing::PaperSource>>{
        {QStringLiteral("Office"), {{QStringLiteral("tray-1"), QStringLiteral("Tray 1")}, {QStringLiteral("tray-2"), QStringLiteral("Tray 2")}}}});
    printing::currentPrinter().paperSource = QStringLiteral("tray-2");
    testsupport::ScriptedDialogs boxes;
    // The PDF printer has none to offer; a source chosen for another printer does not follow a change of printer.
    boxes.answerPageSetup([](const dialogs::PageSetupRequest& req) {
        EXPECT_TRUE(req.paperSources.isEmpty());
        return std::optional(req);
    });
    basPrinter::ShowPrinterSetup(nullptr);
    EXPECT_TRUE(printing::currentPrinter().paperSource.isEmpty());
    printing::currentPrinter().paperSource = QStringLiteral("tray-2");
    boxes.answerPageSetup([](const dialogs::PageSetupRequest& req) {
        dialogs::PageSetupRequest out = req;
        out.printerName = QStringLiteral("Office");
        return std::optional(out);
    });
    basPrinter::ShowPrinterSetup(nullptr);
    EXPECT_EQ(printing::currentPrinter().deviceName, QStringLiteral("Office"));
    EXPECT_TRUE(printing::currentPrinter().paperSource.isEmpty());
    printing::overridePaperSources(std::nullopt);
    printing::overrideInstalledPrinters(std::nullopt);
}
