// Several print runs to the PDF printer: alone each run replaces the file, in a batch they make one
// document with a sheet per run.
#include "platform/print/Printers.h"

#include "support/ScriptedDialogs.h"
#include "support/UnnamedPdfPrinter.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

int pdfPages(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QString bytes = QString::fromLatin1(file.readAll());
    return static_cast<int>(bytes.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

void printRun(const QString& text)
{
    printing::PrinterSurface& printer = printing::SystemPrinter();
    printer.currentX = 1440;
    printer.currentY = 1440;
    printer.print(text);
    printer.endDoc();
}

TEST(PrinterBatch, RunsOfABatchShareOneDocument)
{
    QTemporaryDir folder;
    const printing::PrinterSettings saved = printing::currentPrinter();
    printing::currentPrinter().deviceName = printing::pdfPrinterName();
    printing::currentPrinter().outputFile = folder.filePath(QStringLiteral("runs.pdf"));

    printRun(QStringLiteral("第一"));
    printRun(QStringLiteral("第二"));
    EXPECT_EQ(pdfPages(printing::currentPrinter().outputFile), 1); // the second job replaced the first

    {
        const printing::PrintBatch batch;
        printRun(QStringLiteral("第一"));
        printRun(QStringLiteral("第二"));
        printRun(QStringLiteral("第三"));
    }
    EXPECT_EQ(pdfPages(printing::currentPrinter().outputFile), 3);
    printing::currentPrinter() = saved;
}

TEST(PrinterBatch, ARunStartingWithItsOwnPageBreakGetsNoBlankSheet)
{
    printing::SystemPrinter().setBackend(
        [](const printing::PrinterSettings&) { return std::make_unique<printing::RecordingSurface>(true); });
    {
        const printing::PrintBatch batch;
        printRun(QStringLiteral("一"));
        printing::SystemPrinter().newPage();
        printRun(QStringLiteral("二"));
    }
    const auto* paper = dynamic_cast<const printing::RecordingSurface*>(printing::SystemPrinter().lastJob());
    ASSERT_NE(paper, nullptr);
    EXPECT_EQ(paper->pageCount(), 2);
    EXPECT_EQ(paper->texts(2), QStringList{QStringLiteral("二")});
    printing::SystemPrinter().setBackend(nullptr);
}

// Cancelling the choice of the PDF file ends the print without a word: the batch's later runs do not
// ask again, nothing is written, and the next print asks afresh.
TEST(PrinterBatch, ACancelledFileChoiceEndsThePrintQuietly)
{
    QTemporaryDir folder;
    const testsupport::UnnamedPdfPrinter pdf;
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectFile(std::nullopt);
        {
            const printing::PrintBatch batch;
            printRun(QStringLiteral("第一"));
            printRun(QStringLiteral("第二"));
        }
        EXPECT_EQ(dialogs.recorded().size(), 1);
        EXPECT_FALSE(printing::SystemPrinter().jobOpen());
    }
    testsupport::ScriptedDialogs dialogs;
    const QString file = folder.filePath(QStringLiteral("again.pdf"));
    dialogs.expectFile(std::nullopt).expectFile(file);
    printRun(QStringLiteral("取消"));
    printRun(QStringLiteral("再打"));
    EXPECT_EQ(pdfPages(file), 1);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("again.pdf")});
}

} // namespace
