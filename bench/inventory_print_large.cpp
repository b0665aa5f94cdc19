// Printing a large month of single documents: the month copy of 5,000 material requisitions of 10
// lines into the print buffer, the gathering of the job into pages, and every page to a PDF file; the
// gathering is set against one read of the whole buffer in document and line order. Median of runs
// on one generated book; the results are checked. Prints a table; not part of the tests.
//
//   inventory_print_large [folder]
#include "BenchRun.h"
#include "BenchBook.h"

#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "inventory/printing/JxcPrintBuffer.h"
#include "inventory/printing/JxcPrintColumns.h"
#include "inventory/printing/JxcPrintControl.h"
#include "inventory/printing/JxcPrintGathering.h"
#include "inventory/store/JxcPrintSettings.h"
#include "platform/print/Printers.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>

namespace {

// Also the number of pages expected, since each document fills one page.
const int kDocuments = 5000 * benchrun::scale();
// Serves both as the lines of a document and as the text rows of a page. With the two equal, 5,000
// documents make exactly 5,000 pages; changing only one of them would break the page count checked
// in main.
constexpr int kLines = 10;
constexpr int kRuns = 3;

QString q(const QString& text) { return mdlDAO::QuoteSql(text); }

// Writes one month of J21 documents with the warehouse, department and goods they refer to. The
// line amounts are chosen so that a page total can be checked by hand.
void fill()
{
    mdlDAO::Transaction transaction;
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO cangkudingyi (ckdm, ckmc) VALUES ('01', '原料库')"));
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO bumen (bmdm, bmmc) VALUES ('D1', '生产部')"));
    for (int g = 1; g <= 50; ++g)
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO cunhuodaima (chdm, chmc, chlb, chlbmc, chjldw, chjjfs) "
                                          "VALUES (%1, %2, '01', '原料', '个', 'F01')")
                               .arg(q(QStringLiteral("G%1").arg(g)), q(QStringLiteral("货物%1").arg(g))));
    for (int n = 1; n <= kDocuments; ++n) {
        const QString number = QStringLiteral("LL%1").arg(n, 6, 10, QChar(u'0'));
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO jxcgczb (id, dh, djlx, fsrq, cka, bm) VALUES (%1, %2, 'J21', '2025-1-%3', '01', 'D1')")
                               .arg(QString::number(n), q(number), QString::number(1 + n % 28)));
        // Ten lines of 10.05 make 100.50 for each document, the total main looks for. The cents
        // show up a total that was rounded to whole units.
        for (int l = 1; l <= kLines; ++l)
            mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO jxcgcfb (dh, djlx, sxh, hwdm, sl, danjia, qian) VALUES (%1, 'J21', %2, %3, '2', '5', '10.05')")
                                   .arg(q(number), QString::number(l), q(QStringLiteral("G%1").arg(1 + (n + l) % 50))));
    }
    transaction.Commit();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchrun::Session session("inventory_print_large", application.arguments());
    try {
        const QString book = session.createBook(QStringLiteral("单据打印账套"), QStringLiteral("单据打印测试有限公司"));
        mdlDAO::OpenAccountBook(book);
        fill();
        benchrun::writeThrough(book);
        // The table has to exist before the settings are loaded and saved just below.
        JxcPrint::EnsurePrintInfoTable();
        JxcPrint::PrintInfo settings;
        settings.textRowAmount = kLines;
        // The first argument is the settings as stored now, the second the ones to store. Saving
        // the row count keeps the settings in line with the kLines that GatherPages is given
        // directly.
        JxcPrint::SavePrintInfo(JxcPrint::LoadPrintInfo(), settings);
        // The range 1 to kDocuments takes in the ids of the whole month, as fill numbers the
        // requisitions from 1 without gaps.
        const JxcPrint::ColumnSet set = JxcPrint::BuildColumnSet(QStringLiteral("J21"), QStringLiteral("领料单"), 0,
                                                                 QStringLiteral("1"), QString::number(kDocuments));
        std::vector<double> copying, gathering, reading, toPdf;
        int wrong = 0;
        for (int k = 0; k < kRuns; ++k) {
            int result = 0;
            // This comes first in each run because the gathering and the plain read both work on
            // the buffer it fills.
            copying.push_back(benchrun::seconds([&] {
                result = Kv_Jxc::FillMonthPrintBuffer(QStringLiteral("J21"), QStringLiteral("2025"), QStringLiteral("1"), 0);
            }));
            wrong += result != 1;
            JxcPrint::PagePlan plan;
            gathering.push_back(benchrun::seconds([&] { plan = JxcPrint::GatherPages(set, kLines); }));
            // One page per document is expected, and slot 10 must carry the total of ten lines in
            // column 5: 10 * 10.05 = 100.50.
            wrong += plan.pageCount != kDocuments || plan.slot(kLines).totals.value(5) != QStringLiteral("100.50");
            int rows = 0;
            // The yardstick for the gathering: it steps through all columns of every row in page
            // order but builds nothing from them, so the ratio shows what the gathering costs
            // beyond the reading.
            reading.push_back(benchrun::seconds([&] {
                auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM jxcgcb_bak ORDER BY id, sxh"));
                for (; !rs->eof(); rs->moveNext())
                    ++rows;
            }));
            // 5,000 * 10 = 50,000 rows; more would mean that an earlier run's rows were left in
            // the buffer.
            wrong += rows != kDocuments * kLines;
        }
        // every page to PDF once: the job is large, one run tells enough
        const QString pdf = session.path(QStringLiteral("month.pdf"));
        // Printer name and output file are set before SystemPrinter is used below, so the job goes
        // to the PDF file without asking for a path.
        printing::currentPrinter().deviceName = printing::pdfPrinterName();
        printing::currentPrinter().outputFile = pdf;
        JxcPrint::PrintControl control;
        control.set = set;
        double starting = 0;
        // Start returns an optional that holds a value only when something went wrong, so
        // has_value() adds 1 to the count on failure.
        starting = benchrun::seconds([&] { wrong += control.Start().has_value(); });
        // pageCount() is read after Start, which gathers the pages. toPdf gets this single figure,
        // so its median is the figure itself.
        toPdf.push_back(benchrun::seconds([&] { control.PrintRange(printing::SystemPrinter(), 1, control.pageCount()); }));
        // Checks only that a file with some content was written; the pages themselves are not read
        // back.
        wrong += !QFileInfo(pdf).exists() || QFileInfo(pdf).size() == 0;

        // Medians are compared rather than single runs, so one slow run out of three does not
        // distort the ratio.
        const double ratio = benchrun::median(gathering) / benchrun::median(reading);
        std::printf("%-64s %10s\n", "operation", "median");
        std::printf("%-64s %9.3fs\n", "month print buffer of 5,000 J21 with 50,000 lines", benchrun::median(copying));
        std::printf("%-64s %9.3fs\n", "gathering the job into 5,000 pages", benchrun::median(gathering));
        std::printf("%-64s %9.3fs\n", "one SELECT of the buffer ordered by id, sxh", benchrun::median(reading));
        std::printf("%-64s %9.2f\n", "gathering / SELECT", ratio);
        std::printf("%-64s %9.3fs\n", "starting the preview (gathering, dates checked)", starting);
        std::printf("%-64s %9.3fs\n", "all 5,000 pages to PDF", benchrun::median(toPdf));
        std::printf("runs with a wrong result: %d\n", wrong);
        benchrun::ratioLine("gathering 5,000 documents against one SELECT of the buffer", benchrun::median(gathering),
                            benchrun::median(reading), 0);
        mdlDAO::CloseAccountBook();
        return wrong == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        benchrun::fail("inventory_print_large", e.what());
    }
}
