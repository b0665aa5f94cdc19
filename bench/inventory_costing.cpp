// Inventory costing on a month of 20,000 documents (100,000 lines) over 3,000 items and 20
// warehouses: posting once per method and once with the methods mixed, timed against a floor that
// does the same sums per item and warehouse as set-based SQL on SQLite directly; then the reverse
// posting of that month and the year roll of 3,000 items × 20 warehouses. Each figure is the median
// of runs on fresh copies of one generated book. Prints a table; not part of the tests.
//
//   inventory_costing [folder]
#include "BenchBook.h"
#include "BenchRun.h"
#include "RawSqlite.h"

#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "inventory/costing/JxcCosting.h"
#include "inventory/store/JxcResetPosting.h"
#include "inventory/store/JxcSettings.h"
#include "inventory/costing/mdlJXCPublic.h"

#include <QCoreApplication>
#include <QFile>

#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

constexpr int kItems = 3000;
constexpr int kWarehouses = 20;
const int kDocuments = 20000 * benchrun::scale();
constexpr int kLines = 5;
constexpr int kRuns = 3;

QString q(const QString& text) { return mdlDAO::QuoteSql(text); }
QString item(int i) { return QStringLiteral("I%1").arg(i, 4, 10, QChar(u'0')); }
QString warehouse(int w) { return QStringLiteral("W%1").arg(w, 2, 10, QChar(u'0')); }

// Every item holds 100 units at 10.00 in each warehouse; a fifth of the documents are receipts,
// the rest issues, in posting order.
void fill(const QString& method)
{
    mdlDAO::Transaction transaction;
    JxcSettings::Settings settings;
    settings.voucherWord = QStringLiteral("记");
    settings.beginYear = QStringLiteral("2024");
    settings.beginUe = QStringLiteral("1");
    settings.qtyDigits = 2;
    settings.priceDigits = 2;
    JxcSettings::WriteNewSettings(settings);
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE jxcinitialize SET sfqyjxc=True"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET ij='2024', ue='3'"));
    static const char* methods[] = {"F01", "F02", "F03", "F04", "F05"};
    for (int w = 0; w < kWarehouses; ++w)
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO cangkudingyi (ckdm, ckmc) VALUES (%1, %1)").arg(q(warehouse(w))));
    for (int i = 0; i < kItems; ++i) {
        const QString code = method.isEmpty() ? QString::fromLatin1(methods[i % 5]) : method;
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO cunhuodaima (chdm, chmc, chlb, chlbmc, chjldw, chjjfs) VALUES (%1, %1, '01', '01', 'pc', %2)")
                               .arg(q(item(i)), q(code)));
        for (int w = 0; w < kWarehouses; ++w) {
            mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO jxckcgcb (chdm, ckdm, sl, dj, je, pc, fsrq) "
                                              "VALUES (%1, %2, '100', '10', '1000.00', '1', '3')")
                                   .arg(q(item(i)), q(warehouse(w))));
        }
    }
    for (int d = 0; d < kDocuments; ++d) {
        const bool receipt = d % 5 == 0;
        const QString type = receipt ? QStringLiteral("J03") : QStringLiteral("J13");
        const QString dh = QStringLiteral("D%1").arg(d);
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO jxcgczb (id, dh, djlx, fsrq, smallid, cka, gzbj) VALUES (%1, %2, %3, '2024-3-%4', %1, %5, 0)")
                               .arg(QString::number(d + 1), q(dh), q(type), QString::number(d % 28 + 1), q(warehouse(d % kWarehouses))));
        for (int l = 0; l < kLines; ++l) {
            mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO jxcgcfb (dh, djlx, sxh, hwdm, sl, dj, je, pc) VALUES (%1, %2, %3, %4, %5, %6, %7, '1')")
                                   .arg(q(dh), q(type), QString::number(l + 1), q(item((d * kLines + l) % kItems)),
                                        receipt ? QStringLiteral("'4'") : QStringLiteral("'1'"),
                                        receipt ? QStringLiteral("'12'") : QStringLiteral("'0'"),
                                        receipt ? QStringLiteral("'48.00'") : QStringLiteral("'0'")));
        }
    }
    transaction.Commit();
}

using rawsqlite::exec;

// The same sums as set-based SQL: the average of each item's opening and receipts, the issue cost of
// every line at it, the layers' quantity and value per item and warehouse, the totals and the marks.
void floorPosting(const QString& path)
{
    sqlite3* db = rawsqlite::open(path);
    exec(db, "BEGIN");
    exec(db, "CREATE TEMP TABLE avg AS SELECT chdm AS c, SUM(CAST(je AS REAL)) / SUM(CAST(sl AS REAL)) AS a FROM "
             "(SELECT chdm, sl, je FROM jxckcgcb WHERE fsrq='3' UNION ALL SELECT b.hwdm, b.sl, b.je FROM jxcgcfb AS b "
             "WHERE b.djlx='J03') GROUP BY chdm");
    exec(db, "CREATE INDEX temp.avg_key ON avg(c)");
    exec(db, "UPDATE jxcgcfb SET danjia = printf('%.2f', (SELECT a FROM avg WHERE c=hwdm)), "
             "qian = printf('%.2f', CAST(sl AS REAL) * (SELECT a FROM avg WHERE c=hwdm)) WHERE djlx='J13'");
    exec(db, "CREATE TEMP TABLE mv AS SELECT b.hwdm AS c, h.cka AS w, SUM(CASE b.djlx WHEN 'J03' THEN CAST(b.sl AS REAL) "
             "ELSE -CAST(b.sl AS REAL) END) AS s, SUM(CASE b.djlx WHEN 'J03' THEN CAST(b.je AS REAL) ELSE -CAST(b.qian AS REAL) END) AS v "
             "FROM jxcgcfb AS b JOIN jxcgczb AS h ON h.djlx=b.djlx AND h.dh=b.dh GROUP BY 1, 2");
    exec(db, "CREATE INDEX temp.mv_key ON mv(c, w)");
    exec(db, "UPDATE jxckcgcb SET sl = printf('%.2f', CAST(sl AS REAL) + m.s), je = printf('%.2f', CAST(je AS REAL) + m.v) "
             "FROM mv AS m WHERE fsrq='3' AND m.c=jxckcgcb.chdm AND m.w=jxckcgcb.ckdm");
    exec(db, "UPDATE jxcgczb SET zhj = (SELECT printf('%d', CAST(ROUND(SUM(CAST(qian AS REAL)) * 100) AS INTEGER)) FROM jxcgcfb AS b "
             "WHERE b.djlx=jxcgczb.djlx AND b.dh=jxcgczb.dh) WHERE djlx='J13'");
    exec(db, "UPDATE jxcgczb SET gzbj=-1 WHERE djlx GLOB 'J[0-2][0-9]'");
    exec(db, "COMMIT");
    sqlite3_close(db);
}

// Every issue line costed, every document posted, the layers' quantity what came in less what went out.
int wrongResults(const QString& path)
{
    int wrong = 0;
    wrong += rawsqlite::scalar(path, "SELECT COUNT(*) FROM jxcgcfb WHERE djlx='J13' AND IFNULL(qian,'') IN ('','0')") != 0;
    wrong += rawsqlite::scalar(path, "SELECT COUNT(*) FROM jxcgczb WHERE djlx GLOB 'J[0-2][0-9]' AND gzbj=0") != 0;
    const long long expected = (100LL * kItems * kWarehouses + 4LL * kLines * kDocuments / 5 - 1LL * kLines * kDocuments * 4 / 5);
    wrong += rawsqlite::scalar(path, "SELECT CAST(ROUND(SUM(CAST(sl AS REAL))) AS INTEGER) FROM jxckcgcb WHERE fsrq='3'") != expected;
    return wrong;
}

struct Figure {
    double product = 0, floor = 0;
};

Figure postingRuns(const QString& folder, const QString& master, int& wrong)
{
    std::vector<double> product, floor;
    const QString copy = folder + QStringLiteral("/run.qpl");
    const QString plain = folder + QStringLiteral("/floor.qpl");
    for (int k = 0; k < kRuns; ++k) {
        QFile::remove(copy);
        QFile::copy(master, copy);
        mdlDAO::OpenAccountBook(copy);
        product.push_back(benchrun::seconds([] { JxcCosting::PostMonth(2024, 3); }));
        mdlDAO::CloseAccountBook();
        wrong += wrongResults(copy);
        QFile::remove(plain);
        QFile::copy(master, plain);
        floor.push_back(benchrun::seconds([&] { floorPosting(plain); }));
        wrong += wrongResults(plain);
    }
    return {benchrun::median(product), benchrun::median(floor)};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchrun::Session session("inventory_costing", application.arguments());
    const QString& folder = session.folder();
    try {
        int wrong = 0;
        std::printf("%-52s %10s %10s %8s\n", "operation", "time", "floor", "ratio");
        for (const char* method : {"F01", "F02", "F03", "F04", "F05", ""}) {
            const QString name = QString::fromLatin1(method);
            const QString master = benchrun::createBook(folder, QStringLiteral("成本%1").arg(name), QStringLiteral("成本测试有限公司"), 2,
                                                        {4, 2, 0, 0, 0, 0});
            mdlDAO::OpenAccountBook(master);
            fill(name);
            mdlDAO::CloseAccountBook();
            const Figure f = postingRuns(folder, master, wrong);
            const std::string label = "posting 20,000 documents, " + (name.isEmpty() ? std::string("mixed methods") : name.toStdString());
            std::printf("%-52s %9.3fs %9.3fs %7.1fx\n", label.c_str(), f.product, f.floor, f.product / f.floor);
            benchrun::ratioLine(label.c_str(), f.product, f.floor, 1.5);
            if (!name.isEmpty())
                continue;
            const QString copy = folder + QStringLiteral("/undo.qpl");
            QFile::remove(copy);
            QFile::copy(master, copy);
            mdlDAO::OpenAccountBook(copy);
            JxcCosting::PostMonth(2024, 3);
            const double undo = benchrun::seconds([] { Kv_Jxc::ResetPosting(2024, 3, false); });
            std::printf("%-52s %9.3fs\n", "reverse posting of that month", undo);
            mdlDAO::CloseAccountBook();
            QFile::remove(copy);
            QFile::copy(master, copy);
            mdlDAO::OpenAccountBook(copy);
            JxcCosting::PostMonth(2024, 3);
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE jxckcgcb SET fsrq='12'"));
            const double roll = benchrun::seconds([] {
                mdlDAO::Transaction transaction;
                mdlJXCPublic::RollCostLayersToNewYear(QStringLiteral("2024"));
                transaction.Commit();
            });
            std::printf("%-52s %9.3fs\n", "year roll of 3,000 items x 20 warehouses", roll);
            mdlDAO::CloseAccountBook();
        }
        std::printf("wrong results: %d\n", wrong);
        return wrong == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        benchrun::fail("inventory_costing", e.what());
    }
}
