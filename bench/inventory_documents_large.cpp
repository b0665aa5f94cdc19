// The inventory document store on a large year: deleting one material requisition among 30,000 (the
// type's ids renumbered, its counter reset) and refreshing the open quantities of a 199-line purchase
// document drawn by 500 goods-in notes. Each figure is the median of runs on fresh copies of one
// generated book; the results are checked. Prints a table; not part of the tests.
//
//   inventory_documents_large [folder]
#include "BenchRun.h"
#include "BenchBook.h"

#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/store/KvJxc.h"
#include "inventory/store/Kv_Jxc.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace {

// Must stay above 10,000, because main deletes LL010000 and then looks up LL010001.
const int kRequisitions = 30000 * benchrun::scale();
constexpr int kSourceLines = 199;
constexpr int kNotes = 500;
constexpr int kRuns = 3;

QString q(const QString& text) { return mdlDAO::QuoteSql(text); }

// Fills the master book once; main copies it for each run. At scale 1 this makes 125,700 inserts,
// which one transaction spares from being committed one by one.
void fill()
{
    mdlDAO::Transaction transaction;
    for (int n = 1; n <= kRequisitions; ++n) {
        // Padding to six digits turns n = 10000 into LL010000, the number main deletes.
        const QString dh = QStringLiteral("LL%1").arg(n, 6, 10, QChar(u'0'));
        // The repeated %1 gives id and smallid the same value n, so before the deletion LL010001
        // has id 10001. The month cycles through 1 to 12: n = 10000 leaves 4 and falls in month 5.
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO jxcgczb (id, smallid, dh, djlx, fsrq, cka) VALUES (%1, %1, %2, 'J21', '2025-%3-1', '01')")
                               .arg(QString::number(n), q(dh), QString::number(1 + n % 12)));
        for (int l = 1; l <= 3; ++l)
            mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO jxcgcfb (dh, djlx, sxh, hwdm, sl, dj, je) VALUES (%1, 'J21', %2, %3, '2', '5', '10')")
                                   .arg(q(dh), QString::number(l), q(QStringLiteral("G%1").arg(l + n % 50))));
    }
    // Id 1 is also taken by the first J21 and the first J03, as ids count separately within each
    // djlx. Lookups by id therefore need the type as well.
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO jxcgczb (id, dh, djlx, fsrq) VALUES (1, 'CG1', 'J02', '2025-3-1')"));
    // Each line has its own good, G1 to G199, so a note line matches exactly one source line by
    // hwdm.
    for (int l = 1; l <= kSourceLines; ++l)
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO jxcgcfb (dh, djlx, sxh, hwdm, sl) VALUES ('CG1', 'J02', %1, %2, '1000')")
                               .arg(QString::number(l), q(QStringLiteral("G%1").arg(l))));
    for (int n = 1; n <= kNotes; ++n) {
        const QString dh = QStringLiteral("CR%1").arg(n, 4, 10, QChar(u'0'));
        // ydh names CG1 as the source, which ties all the notes to the one purchase document.
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO jxcgczb (id, dh, djlx, fsrq, ydh) VALUES (%1, %2, 'J03', '2025-3-2', 'CG1')")
                               .arg(QString::number(n), q(dh)));
        // n * 10 + l runs without gaps from 10 to 5009, so the note lines spread evenly over the
        // goods. 5,000 = 25 * 199 + 25, so G11 to G35 are drawn 26 times and the others 25 times,
        // one unit each.
        for (int l = 0; l < 10; ++l)
            mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO jxcgcfb (dh, djlx, sxh, hwdm, sl, sh) VALUES (%1, 'J03', %2, %3, '1', '0')")
                                   .arg(q(dh), QString::number(l + 1), q(QStringLiteral("G%1").arg(1 + (n * 10 + l) % kSourceLines))));
    }
    transaction.Commit();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchrun::Session session("inventory_documents_large", application.arguments());
    const QString& folder = session.folder();
    try {
        const QString master = session.createBook(QStringLiteral("进销存账套"), QStringLiteral("进销存测试有限公司"));
        mdlDAO::OpenAccountBook(master);
        fill();
        // The master is closed before its file is copied, so no connection holds it open while
        // copyBook reads it.
        mdlDAO::CloseAccountBook();

        std::vector<double> deleting, refreshing;
        int wrong = 0;
        const QString copy = folder + QStringLiteral("/run.qpl");
        for (int k = 0; k < kRuns; ++k) {
            // The deletion changes the book, so a second run on the same file would find LL010000
            // gone and ids already shifted. The copies share one path, which the close at the end
            // of the loop releases for the next run.
            benchrun::copyBook(master, copy);
            mdlDAO::OpenAccountBook(copy);
            // A successful deletion returns 0, so the starting -1 cannot pass for one.
            int result = -1;
            deleting.push_back(benchrun::seconds([&] {
                result = Kv_Jxc::DeleteDocument(QStringLiteral("J21"), {}, {}, {}, QStringLiteral("LL010000"));
            }));
            // After the deletion the highest id drops from 30,000 to 29,999, LL010001 moves from
            // id 10001 to 10000, and the next counter is 30,000 again. The joined test adds at
            // most 1 to wrong however many of its parts fail.
            wrong += result != 0 ||
                     mdlDAO::GetScalar(QStringLiteral("SELECT Max(id) FROM jxcgczb WHERE djlx='J21'")).toLongLong() != kRequisitions - 1 ||
                     mdlDAO::GetScalar(QStringLiteral("SELECT id FROM jxcgczb WHERE dh='LL010001'")).toLongLong() != 10000 ||
                     Kv_Jxc::GetNextCounter(QStringLiteral("J21")) != QString::number(kRequisitions);
            // Starts as true because the expected answer is false: at most 26 of the 1,000 units
            // on a line are drawn, so the source is not complete.
            bool done = true;
            refreshing.push_back(benchrun::seconds([&] {
                done = KvJxc::UpdateOpenQuantities(QStringLiteral("J02"), QStringLiteral("J03"), QStringLiteral("CG1"), {});
            }));
            // 5,000 note lines over 199 lines of 1,000 each: every line stays open.
            wrong += done || mdlDAO::GetScalar(QStringLiteral("SELECT Count(*) FROM jxcgcfb WHERE djlx='J02' AND ydhsl='0'")).toInt() != 0;
            mdlDAO::CloseAccountBook();
        }
        std::printf("%-64s %10s\n", "operation", "median");
        std::printf("%-64s %9.3fs\n", "delete one J21 among 30,000 (ids renumbered)", benchrun::median(deleting));
        std::printf("%-64s %9.3fs\n", "open quantities of a 199-line source drawn by 500 notes", benchrun::median(refreshing));
        std::printf("runs with a wrong result: %d\n", wrong);
        // A failed check also shows in the exit status, so a script need not read the table.
        return wrong == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        benchrun::fail("inventory_documents_large", e.what());
    }
}
