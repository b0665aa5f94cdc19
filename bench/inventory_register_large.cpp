// The trade register of a large month: 20,000 purchase documents with 100,000 lines loaded into the
// register (headers and the lines' expenses), and every page printed to a PDF file through the
// printing window; the load is set against one grouped SELECT of the same figures. Median of runs on
// one generated book; the results are checked. Prints a table; not part of the tests.
//
//   inventory_register_large [folder]
#include "BenchRun.h"
#include "BenchBook.h"

#include "core/FormRegistry.h"
#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "inventory/store/JxcPrintSettings.h"
#include "inventory/printing/JxcRegisterPlan.h"
#include "inventory/printing/JxcRegisterPrint.h"
#include "platform/app/LoadedForm.h"
#include "platform/print/Printers.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>

#include <cstdio>

namespace {

// Has to stay a multiple of kRows: the check in main compares the page count with kDocuments /
// kRows, an integer division, and a part-filled last page would be lost in it. At scale 1 that is
// 20000 / 40 = 500.
const int kDocuments = 20000 * benchrun::scale();
constexpr int kLines = 5;
constexpr int kRows = 40; // lines of a register page
constexpr int kRuns = 3;

QString q(const QString& text) { return mdlDAO::QuoteSql(text); }

void fill()
{
    // One transaction spans every insert, 20,000 headers and 100,000 lines at scale 1, instead of
    // one for each statement.
    mdlDAO::Transaction transaction;
    for (int n = 1; n <= kDocuments; ++n) {
        // Zero-padded to six digits, so 1 gives CG000001 and 20000 gives CG020000.
        const QString number = QStringLiteral("CG%1").arg(n, 6, 10, QChar(u'0'));
        // The day 1 + n % 28 runs from 1 to 28, so each date falls in January (n = 27 gives 28, n
        // = 28 gives 1). gzbj is not set here, yet groupedSelect keeps only rows where it is 0, so
        // the count relies on the column's default.
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO jxcgczb (id, dh, djlx, fsrq, zy, pzlx, pzh, zhj, jkhj, zzshj) "
                                          "VALUES (%1, %2, 'J02', '2025-1-%3', '进货', '记', %4, '117000', '100000', '17000')")
                               .arg(QString::number(n), q(number), QString::number(1 + n % 28), q(QString::number(n))));
        // The five lines carry 2.50 of cgfy each, which makes the 12.50 that main expects for a
        // document.
        for (int l = 1; l <= kLines; ++l)
            mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO jxcgcfb (dh, djlx, sxh, hwdm, sl, qian, cgfy) "
                                              "VALUES (%1, 'J02', %2, 'G1', '2', '200.00', '2.50')")
                                   .arg(q(number), QString::number(l)));
    }
    transaction.Commit();
}

// The floor: the register's figures in one grouped SELECT.
int groupedSelect()
{
    // The join needs both djlx and dh. Grouping by the header's id folds a document's five lines
    // into one row, and the LEFT JOIN would keep a header that has no lines.
    auto rs = mdlDAO::OpenRecordset(QStringLiteral(
        "SELECT z.id, z.fsrq, z.pzlx, z.pzh, z.dh, z.zy, z.zhj, z.jkhj, z.zzshj, Sum(f.cgfy) AS fy "
        "FROM jxcgczb AS z LEFT JOIN jxcgcfb AS f ON (z.djlx=f.djlx AND z.dh=f.dh) "
        "WHERE z.djlx='J02' AND Month(z.fsrq)=1 AND Year(z.fsrq)=2025 AND z.gzbj=0 "
        "GROUP BY z.id, z.fsrq, z.pzlx, z.pzh, z.dh, z.zy, z.zhj, z.jkhj, z.zzshj ORDER BY z.id"));
    int rows = 0;
    // Walks to the end so that fetching every row is part of the measured time, not just opening
    // the query.
    for (; !rs->eof(); rs->moveNext())
        ++rows;
    return rows;
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication is constructed, since that is when Qt picks its platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchrun::Session session("inventory_register_large", application.arguments());
    try {
        const QString book = session.createBook(QStringLiteral("单据资料账套"), QStringLiteral("单据资料测试有限公司"));
        mdlDAO::OpenAccountBook(book);
        fill();
        benchrun::writeThrough(book);
        JxcPrint::EnsurePrintInfoTable();
        JxcPrint::PrintInfo settings;
        settings.textRowAmount = kRows;
        JxcPrint::SavePrintInfo(JxcPrint::LoadPrintInfo(), settings);
        // The same type and month as the WHERE clause of groupedSelect; change them together or
        // the two sides measure different rows.
        const JxcRegister::Selection selection{QStringLiteral("J02"), 1, false};
        std::vector<double> loading, floor;
        int wrong = 0;
        for (int k = 0; k < kRuns; ++k) {
            // A new object for each run, so no run starts with rows loaded by the one before.
            JxcRegister::Register reg;
            loading.push_back(benchrun::seconds([&] { reg.Load(selection); }));
            // Adds at most 1 per run however many of the three checks fail. The page count is
            // tested first, so a mismatch there skips reading the last line.
            wrong += reg.pageCount() != kDocuments / kRows || reg.line(kDocuments)[8] != QStringLiteral("12.50") ||
                     reg.line(1)[5] != QStringLiteral("1170.00");
            int rows = 0;
            floor.push_back(benchrun::seconds([&] { rows = groupedSelect(); }));
            wrong += rows != kDocuments;
        }
        // every page to PDF once through the printing window
        const QString pdf = session.path(QStringLiteral("register.pdf"));
        printing::currentPrinter().deviceName = printing::pdfPrinterName();
        printing::currentPrinter().outputFile = pdf;
        // Declared outside the block because the window is destroyed at its end, before the file
        // is examined.
        double toPdf = 0;
        {
            std::unique_ptr<QDialog> window = FormRegistry::Create(QStringLiteral("Kv_打印frame"));
            auto* print = qobject_cast<JxcRegisterPrint*>(window.get());
            FormRegistry::SetMembers(*window, {{QStringLiteral("Selection"), QVariant::fromValue(selection)}});
            // Timed once, not as a median, and covers loading the form as well as printing.
            toPdf = benchrun::seconds([&] {
                app::EnsureLoaded(*window);
                wrong += !print->Confirm();
            });
        }
        wrong += !QFileInfo(pdf).exists() || QFileInfo(pdf).size() == 0;

        std::printf("%-64s %10s\n", "operation", "median");
        std::printf("%-64s %9.3fs\n", "loading the register of 20,000 J02 with 100,000 lines", benchrun::median(loading));
        std::printf("%-64s %9.3fs\n", "one grouped SELECT of the same figures", benchrun::median(floor));
        std::printf("%-64s %9.2f\n", "loading / SELECT", benchrun::median(loading) / benchrun::median(floor));
        std::printf("%-64s %9.3fs\n", "loading and all 500 pages to PDF", toPdf);
        std::printf("runs with a wrong result: %d\n", wrong);
        benchrun::ratioLine("the trade register of 20,000 documents against one grouped SELECT", benchrun::median(loading),
                            benchrun::median(floor), 0);
        mdlDAO::CloseAccountBook();
        // Wrong results still print their timings; only the exit status and the count above tell
        // them apart.
        return wrong == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        benchrun::fail("inventory_register_large", e.what());
    }
}
