// The document list and the month print buffer on a large month: reloading the list of 5,000
// purchase documents with their expense totals, and copying 5,000 material requisitions of 20 lines
// (100,000 lines) into the print buffer. Each figure is the median of runs on one generated book; the
// results are checked. Prints a table; not part of the tests.
//
//   inventory_list_large [folder]
#include "BenchRun.h"
#include "BenchBook.h"

#include "core/FormRegistry.h"
#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/lists/JxcDocumentList.h"
#include "inventory/printing/JxcPrintBuffer.h"
#include "ledger/ledgerpage/XAccount.h"
#include "platform/app/LoadedForm.h"

#include <QApplication>

#include <cstdio>

namespace {

// Counts the purchases and the requisitions alike, so the book holds twice this many documents.
const int kDocuments = 5000 * benchrun::scale();
constexpr int kRequisitionLines = 20;
constexpr int kRuns = 3;

QString q(const QString& text) { return mdlDAO::QuoteSql(text); }

// Builds both halves of the test in one book: J02 documents for the list and J21 documents for the
// print buffer. Both lie in January 2025, the month main asks to print.
void fill()
{
    mdlDAO::Transaction transaction;
    // The requisitions carry only the codes 01 and D1. The names stored here are what the print
    // buffer has to find, and main counts its rows by the department name 生产部.
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO cangkudingyi (ckdm, ckmc) VALUES ('01', '原料库')"));
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO bumen (bmdm, bmmc) VALUES ('D1', '生产部')"));
    // G1 to G50 cover every code the document lines below use, so no line lacks its entry in
    // cunhuodaima.
    for (int g = 1; g <= 50; ++g)
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO cunhuodaima (chdm, chmc, chlb, chlbmc, chjldw, chjjfs) "
                                          "VALUES (%1, %2, '01', '原料', '个', 'F01')")
                               .arg(q(QStringLiteral("G%1").arg(g)), q(QStringLiteral("货物%1").arg(g))));
    for (int n = 1; n <= kDocuments; ++n) {
        const QString purchase = QStringLiteral("CG%1").arg(n, 6, 10, QChar(u'0'));
        // The amounts are in cents and agree with each other: 20000 + 3400 = 23400. The day 1 + n
        // % 28 stays within 1 to 28, a valid date in any month.
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO jxcgczb (id, dh, djlx, fsrq, zhj, jkhj, zzshj) "
                                          "VALUES (%1, %2, 'J02', '2025-1-%3', '23400', '20000', '3400')")
                               .arg(QString::number(n), q(purchase), QString::number(1 + n % 28)));
        // Two lines of 1.25 give each purchase an expense total of 2.50, which main expects in the
        // list as 250.
        for (int l = 1; l <= 2; ++l)
            mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO jxcgcfb (dh, djlx, sxh, hwdm, sl, cgfy) VALUES (%1, 'J02', %2, 'G1', '2', '1.25')")
                                   .arg(q(purchase), QString::number(l)));
        const QString requisition = QStringLiteral("LL%1").arg(n, 6, 10, QChar(u'0'));
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO jxcgczb (id, dh, djlx, fsrq, cka, bm) VALUES (%1, %2, 'J21', '2025-1-%3', '01', 'D1')")
                               .arg(QString::number(n), q(requisition), QString::number(1 + n % 28)));
        // 20 successive values modulo 50 never repeat, so a requisition has no good twice. For n =
        // 1 the lines run from G3 to G22.
        for (int l = 1; l <= kRequisitionLines; ++l)
            mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO jxcgcfb (dh, djlx, sxh, hwdm, sl, danjia, qian) VALUES (%1, 'J21', %2, %3, '2', '5', '10')")
                                   .arg(q(requisition), QString::number(l), q(QStringLiteral("G%1").arg(1 + (n + l) % 50))));
    }
    transaction.Commit();
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when the application object is constructed, so this has to come
    // first. With offscreen the list window needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchrun::Session session("inventory_list_large", application.arguments());
    try {
        const QString book = session.createBook(QStringLiteral("单据列表账套"), QStringLiteral("单据列表测试有限公司"));
        mdlDAO::OpenAccountBook(book);
        fill();
        benchrun::writeThrough(book);

        std::unique_ptr<QDialog> window = FormRegistry::Create(QStringLiteral("Kv_进销存"));
        // A view of the object that window owns, valid until window.reset() below.
        auto* list = qobject_cast<JxcDocumentList*>(window.get());
        // The document type is set before EnsureLoaded, so it is already in place when the form
        // loads.
        FormRegistry::SetMembers(*list, {{QStringLiteral("DocumentType"), QStringLiteral("J02")}});
        app::EnsureLoaded(*list);
        std::vector<double> reloading, buffering;
        int wrong = 0;
        for (int k = 0; k < kRuns; ++k) {
            reloading.push_back(benchrun::seconds([&] { list->NewFormJxc(); }));
            // The grid has one row more than there are documents, the heading, so row 1 is the
            // first document. Its column 10 holds the expense total, 2 * 1.25 = 2.50, in cents.
            wrong += list->XAccount1->Rows() != kDocuments + 1 || list->XAccount1->TextArray(1, 10) != QStringLiteral("250");
            // The fill reports success as 1, so 0 counts as a failure.
            int result = 0;
            buffering.push_back(benchrun::seconds([&] {
                result = Kv_Jxc::FillMonthPrintBuffer(QStringLiteral("J21"), QStringLiteral("2025"), QStringLiteral("1"), 0);
            }));
            // Expects 5,000 * 20 = 100,000 rows with the department name filled in, which tests
            // the copying and the name lookup together. The count is the same in every run, so
            // each fill must replace the rows of the one before and not add to them.
            wrong += result != 1 ||
                     mdlDAO::GetScalar(QStringLiteral("SELECT Count(*) FROM jxcgcb_bak WHERE bmmc='生产部'")).toInt() !=
                         kDocuments * kRequisitionLines;
        }
        // The window goes while the book is still open and the application object still exists.
        window.reset();
        std::printf("%-64s %10s\n", "operation", "median");
        std::printf("%-64s %9.3fs\n", "reload the list of 5,000 J02 with expense totals", benchrun::median(reloading));
        std::printf("%-64s %9.3fs\n", "month print buffer of 5,000 J21 with 100,000 lines", benchrun::median(buffering));
        std::printf("runs with a wrong result: %d\n", wrong);
        mdlDAO::CloseAccountBook();
        // Both checks of every run feed this one count, and any failure makes the exit status 1.
        return wrong == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        benchrun::fail("inventory_list_large", e.what());
    }
}
