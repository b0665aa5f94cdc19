// The inventory year change of a book holding 20,000 documents of the closed year (50,000 lines):
// orders, purchase and sales documents drawn by goods notes and settled by payments and receipts,
// and stock documents. The product's run is timed against a floor doing the same folds, deletions
// and renumbering as plain set-based SQL on SQLite directly; both results are checked. Each figure is
// the median of runs on fresh copies of one generated book. Prints a table; not part of the tests.
//
//   inventory_year_change [folder]
#include "BenchBook.h"
#include "BenchRun.h"
#include "RawSqlite.h"

#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "inventory/store/KvJxc.h"

#include <QCoreApplication>
#include <QFile>

#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

// A flow makes 6 documents on each trade side and 8 stock documents, 20 in all, with 2 × 13 + 8 ×
// 3 = 50 lines. wrongResults counts odd and even flows as equal halves, so the number must stay
// even.
const int kFlows = 1000 * benchrun::scale(); // 20 documents each
constexpr int kRuns = 3;

QString q(const QString& text) { return mdlDAO::QuoteSql(text); }

// Writes one row of jxcgczb. ydh carries the dh of the document this one draws from, which is how
// the floor finds the drawers of a source. zhj is in hundredths of the unit of wfje and zzse:
// 20000.00 stands against payments of 200.00.
void header(const QString& type, const QString& dh, int id, const QString& ydh = {}, const QString& zhj = QStringLiteral("0"))
{
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO jxcgczb (id, dh, djlx, fsrq, ydh, zhj) VALUES (%1, %2, %3, '2025-6-1', %4, %5)")
                           .arg(QString::number(id), q(dh), q(type), q(ydh), q(zhj)));
}

// Writes one row of jxcgcfb, tied to its header by djlx and dh together. Payment lines name no
// goods; they put the document they settle in yddh and the amount in zzse.
void line(const QString& type, const QString& dh, int sxh, const QString& goods, const QString& sl,
          const QString& yddh = {}, const QString& zzse = QStringLiteral("0"))
{
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO jxcgcfb (dh, djlx, sxh, hwdm, sl, yddh, zzse) VALUES (%1, %2, %3, %4, %5, %6, %7)")
                           .arg(q(dh), q(type), QString::number(sxh), q(goods), q(sl), q(yddh), q(zzse)));
}

// Codes wrap at 200: k = 199 with i = 1 gives G000. Within a document i stays between 0 and 3, so
// no goods repeats there, which the floor's sums per source and goods depend on.
QString goods(int k, int i) { return QStringLiteral("G%1").arg((k + i) % 200, 3, 10, QChar(u'0')); }

// One side of a flow: an order of four lines of 10; purchase (or sales) document a takes lines 1 and 2
// in full and is received in full, b takes 5 of lines 3 and 4 and is received in part; a is paid in
// full on odd flows.
void tradeFlow(int k, const QStringList& types, const QString& prefix)
{
    // types holds, in this order, the types of the order, the trade document, the goods note and
    // the payment. The prefix keeps purchase and sales numbers apart, as both sides run with the
    // same k.
    const QString order = prefix + QStringLiteral("D%1").arg(k);
    const QString a = prefix + QStringLiteral("A%1").arg(k), b = prefix + QStringLiteral("B%1").arg(k);
    header(types[0], order, k + 1);
    for (int i = 0; i < 4; ++i)
        line(types[0], order, i + 1, goods(k, i), QStringLiteral("10"));
    // Ids 2k+1 and 2k+2 leave no gaps in the type: 1 and 2 for flow 0, 3 and 4 for flow 1. Gaps
    // appear only when the year change removes documents.
    header(types[1], a, 2 * k + 1, order, QStringLiteral("20000.00"));
    header(types[1], b, 2 * k + 2, order, QStringLiteral("5000.00"));
    for (int i = 0; i < 2; ++i) {
        line(types[1], a, i + 1, goods(k, i), QStringLiteral("10"));
        line(types[1], b, i + 1, goods(k, i + 2), QStringLiteral("5"));
    }
    header(types[2], a + QStringLiteral("N"), 2 * k + 1, a);
    header(types[2], b + QStringLiteral("N"), 2 * k + 2, b);
    line(types[2], a + QStringLiteral("N"), 1, goods(k, 0), QStringLiteral("10"));
    line(types[2], a + QStringLiteral("N"), 2, goods(k, 1), QStringLiteral("10"));
    // The 5 of goods k+3 on b stay undrawn, so b's hx remains 0 and b outlives the year change
    // whatever was paid on it.
    line(types[2], b + QStringLiteral("N"), 1, goods(k, 2), QStringLiteral("5"));
    const QString pay = prefix + QStringLiteral("K%1").arg(k);
    header(types[3], pay, k + 1);
    // On odd flows 200.00 × 100 equals a's zhj of 20000.00, so a is settled and leaves; on even
    // flows 100.00 falls short and a stays with wfje 100.00.
    line(types[3], pay, 1, {}, QStringLiteral("0"), a, k % 2 ? QStringLiteral("200.00") : QStringLiteral("100.00"));
    line(types[3], pay, 2, {}, QStringLiteral("0"), b, QStringLiteral("10.00"));
}

void fill()
{
    mdlDAO::Transaction transaction;
    const QStringList stock{QStringLiteral("J21"), QStringLiteral("J21"), QStringLiteral("J21"), QStringLiteral("J21"),
                            QStringLiteral("J23"), QStringLiteral("J23"), QStringLiteral("J26"), QStringLiteral("J27")};
    for (int k = 0; k < kFlows; ++k) {
        tradeFlow(k, {QStringLiteral("J01"), QStringLiteral("J02"), QStringLiteral("J03"), QStringLiteral("J06")}, QStringLiteral("C"));
        tradeFlow(k, {QStringLiteral("J11"), QStringLiteral("J12"), QStringLiteral("J13"), QStringLiteral("J16")}, QStringLiteral("X"));
        for (int s = 0; s < stock.size(); ++s) {
            const QString dh = QStringLiteral("S%1-%2").arg(k).arg(s);
            header(stock[s], dh, k * 8 + s + 1);
            for (int i = 0; i < 3; ++i)
                line(stock[s], dh, i + 1, goods(k, i), QStringLiteral("2"));
        }
    }
    transaction.Commit();
}

using rawsqlite::exec;

// The same work as set-based SQL: sums per source and goods instead of shares per line (the
// generated sources hold each goods once), whole cents compared after rounding.
void floorYearChange(const QString& path)
{
    sqlite3* db = rawsqlite::open(path);
    // Maps a source's type to the type of the documents that draw on it; the ELSE serves J14. The
    // %s is replaced by the table whose djlx is tested.
    const std::string drawnTypeOf = "(CASE %s.djlx WHEN 'J01' THEN 'J02' WHEN 'J02' THEN 'J03' WHEN 'J04' THEN 'J05' "
                                    "WHEN 'J11' THEN 'J12' WHEN 'J12' THEN 'J13' ELSE 'J15' END)";
    auto drawnType = [&](const char* table) {
        std::string s = drawnTypeOf;
        s.replace(s.find("%s"), 2, table);
        return s;
    };
    // Folds what was drawn into the sources of the given types. hx becomes 0 when some line has
    // more than its oldsl plus everything drawn of its goods, otherwise -1. That test reads all of
    // dr, while oldsl takes only what oldslFrom supplies.
    auto fold = [&](const std::string& sources, const std::string& oldslFrom) {
        exec(db, "UPDATE jxcgczb SET hx = CASE WHEN EXISTS (SELECT 1 FROM jxcgcfb AS l WHERE l.djlx=jxcgczb.djlx AND "
                 "l.dh=jxcgczb.dh AND CAST(l.sl AS REAL) > CAST(l.oldsl AS REAL) + IFNULL((SELECT SUM(q) FROM dr WHERE dr.t=" +
                     drawnType("jxcgczb") + " AND dr.s=l.dh AND dr.g=l.hwdm), 0)) THEN 0 ELSE -1 END "
                 "WHERE djlx IN (" + sources + ") AND ddzz=0");
        // Must follow the hx update, which adds dr to oldsl itself and would otherwise count the
        // same quantity twice. The EXISTS spares lines nobody drew on: their SUM is NULL and would
        // wipe oldsl.
        exec(db, "UPDATE jxcgcfb SET oldsl = CAST(oldsl AS REAL) + (SELECT SUM(q) FROM " + oldslFrom + " WHERE dr.t=" +
                     drawnType("jxcgcfb") + " AND dr.s=jxcgcfb.dh AND dr.g=jxcgcfb.hwdm) WHERE djlx IN (" + sources +
                     ") AND EXISTS (SELECT 1 FROM " + oldslFrom + " WHERE dr.t=" + drawnType("jxcgcfb") +
                     " AND dr.s=jxcgcfb.dh AND dr.g=jxcgcfb.hwdm)");
    };
    exec(db, "BEGIN");
    // One row per drawing document, source and goods. It is taken before the deletions below,
    // which remove most of the drawing types.
    exec(db, "CREATE TEMP TABLE dr AS SELECT h.djlx AS t, h.ydh AS s, h.dh AS d, l.hwdm AS g, SUM(CAST(l.sl AS REAL)) AS q "
             "FROM jxcgcfb AS l JOIN jxcgczb AS h ON l.djlx=h.djlx AND l.dh=h.dh "
             "WHERE h.djlx IN ('J02','J03','J05','J12','J13','J15') GROUP BY 1, 2, 3, 4");
    exec(db, "CREATE INDEX temp.dr_key ON dr(t, s, g)");
    // Trade documents and returns are folded before the orders, because their hx helps decide
    // which trade documents leave, and only those move quantity into the orders' oldsl.
    fold("'J02','J04','J12','J14'", "dr");
    exec(db, "CREATE TEMP TABLE pay AS SELECT djlx AS t, yddh AS d, SUM(CAST(zzse AS REAL)) AS a FROM jxcgcfb "
             "WHERE djlx IN ('J06','J16') GROUP BY 1, 2");
    exec(db, "CREATE INDEX temp.pay_key ON pay(t, d)");
    // Documents without payments are skipped by the EXISTS, since adding a NULL sum would lose the
    // wfje they already hold.
    exec(db, "UPDATE jxcgczb SET wfje = printf('%.2f', CAST(wfje AS REAL) + (SELECT a FROM pay WHERE pay.t=(CASE jxcgczb.djlx "
             "WHEN 'J02' THEN 'J06' ELSE 'J16' END) AND pay.d=jxcgczb.dh)) WHERE djlx IN ('J02','J12') AND ddzz=0 AND EXISTS "
             "(SELECT 1 FROM pay WHERE pay.t=(CASE jxcgczb.djlx WHEN 'J02' THEN 'J06' ELSE 'J16' END) AND pay.d=jxcgczb.dh)");
    // A trade document leaves when ddzz is set, or when it is both fully drawn and fully paid.
    // This needs the hx and wfje written just above.
    exec(db, "CREATE TEMP TABLE gone AS SELECT djlx, dh FROM jxcgczb WHERE djlx IN ('J02','J12') AND (ddzz<>0 OR "
             "(hx<>0 AND ROUND(CAST(wfje AS REAL)*100)=ROUND(CAST(zhj AS REAL))))");
    exec(db, "CREATE INDEX temp.gone_key ON gone(djlx, dh)");
    fold("'J01','J11'", "dr JOIN gone ON gone.djlx=dr.t AND gone.dh=dr.d");
    const std::string cleared = "'J00','J03','J05','J06','J13','J15','J16','J17','J21','J22','J23','J24','J25','J26','J27','J28','J29'";
    exec(db, "DELETE FROM jxcgcfb WHERE djlx IN (" + cleared + ")");
    exec(db, "DELETE FROM jxcgczb WHERE djlx IN (" + cleared + ", '结转存货成本', '进销存销售成品')");
    // Orders and returns leave on ddzz or hx alone, with no payment test, so both folds must have
    // run.
    exec(db, "INSERT INTO gone SELECT djlx, dh FROM jxcgczb WHERE djlx IN ('J01','J11','J04','J14') AND (ddzz<>0 OR hx<>0)");
    exec(db, "DELETE FROM jxcgcfb WHERE (djlx, dh) IN (SELECT djlx, dh FROM gone)");
    exec(db, "DELETE FROM jxcgczb WHERE (djlx, dh) IN (SELECT djlx, dh FROM gone)");
    // Closes the gaps per type in the old id order, rowid breaking ties. For J02, flows 0 and 1
    // lose id 3, and ids 1, 2, 4 become 1, 2, 3.
    exec(db, "UPDATE jxcgczb SET id = r.n FROM (SELECT rowid AS k, ROW_NUMBER() OVER (PARTITION BY djlx ORDER BY id, rowid) AS n "
             "FROM jxcgczb WHERE djlx IN ('J01','J02','J04','J11','J12','J14')) AS r WHERE jxcgczb.rowid=r.k");
    // With ids now 1 to n, the count is also the last id used. Emptied types get 0, as do the two
    // names that match no djlx.
    exec(db, "UPDATE kvjxc SET f2 = CAST((SELECT COUNT(*) FROM jxcgczb WHERE jxcgczb.djlx=kvjxc.f1) AS TEXT) "
             "WHERE f1 IN ('J01','J02','J03','J04','J05','J06','J11','J12','J13','J14','J15','J16','J17','J21','J22','J23',"
             "'J24','J25','J26','J27','J28','J29','smallid','进销存业务流')");
    exec(db, "COMMIT");
    sqlite3_close(db);
}

// What both runs must leave: all orders (none is fully drawn), the b documents and the a documents
// of even flows, ids 1 … n, the orders' oldsl from the a documents that left, nothing else.
int wrongResults(const QString& path)
{
    // Each failed check adds one, so 0 means the book is as expected.
    int wrong = 0;
    wrong += rawsqlite::scalar(path, "SELECT COUNT(*) FROM jxcgczb WHERE djlx IN ('J01','J11')") != 2 * kFlows;
    wrong += rawsqlite::scalar(path, "SELECT COUNT(*) FROM jxcgczb WHERE djlx IN ('J02','J12')") != 3 * kFlows;
    // J02 keeps three documents per two flows, 1,500 of 1,000 flows; a higher maximum would mean
    // the ids were not closed up.
    wrong += rawsqlite::scalar(path, "SELECT MAX(id) FROM jxcgczb WHERE djlx='J02'") != 3 * kFlows / 2;
    wrong += rawsqlite::scalar(path, "SELECT COUNT(*) FROM jxcgczb WHERE djlx GLOB 'J[0-9][0-9]' AND djlx NOT IN ('J01','J02','J11','J12')") != 0;
    // Half the flows, two sides, and 10 + 10 drawn by the departed a: 20,000 for 1,000 flows.
    wrong += rawsqlite::scalar(path, "SELECT SUM(CAST(oldsl AS REAL)) FROM jxcgcfb WHERE djlx IN ('J01','J11')") != 2LL * (kFlows / 2) * 20;
    wrong += rawsqlite::scalar(path, "SELECT COUNT(*) FROM jxcgczb WHERE djlx='J02' AND CAST(wfje AS REAL)=100") != kFlows / 2;
    return wrong;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchrun::Session session("inventory_year_change", application.arguments());
    const QString& folder = session.folder();
    try {
        const QString master = session.createBook(QStringLiteral("年结账套"), QStringLiteral("年结测试有限公司"));
        mdlDAO::OpenAccountBook(master);
        fill();
        mdlDAO::CloseAccountBook();

        std::vector<double> product, floor;
        int wrong = 0;
        const QString copy = folder + QStringLiteral("/run.qpl");
        const QString plain = folder + QStringLiteral("/floor.qpl");
        for (int k = 0; k < kRuns; ++k) {
            // The year change alters the book, so product and floor each start every run from a
            // new copy of the master.
            benchrun::copyBook(master, copy);
            mdlDAO::OpenAccountBook(copy);
            // The transaction and its commit are inside the timing, as the floor's BEGIN and
            // COMMIT are.
            product.push_back(benchrun::seconds([] {
                mdlDAO::Transaction transaction;
                KvJxc::CarryOverOpenDocuments();
                transaction.Commit();
            }));
            // The book is closed before wrongResults reads the file by its path.
            mdlDAO::CloseAccountBook();
            wrong += wrongResults(copy);

            benchrun::copyBook(master, plain);
            // The floor's time also covers opening and closing its connection, while the product's
            // book is opened and closed outside its timing.
            floor.push_back(benchrun::seconds([&] { floorYearChange(plain); }));
            wrong += wrongResults(plain);
        }
        const double p = benchrun::median(product), f = benchrun::median(floor);
        std::printf("%-52s %10s %10s %8s\n", "operation", "time", "floor", "ratio");
        std::printf("%-52s %9.3fs %9.3fs %7.1fx\n", "year change of 20,000 documents (50,000 lines)", p, f, p / f);
        std::printf("wrong results: %d\n", wrong);
        benchrun::ratioLine("year change of 20,000 documents against set-based SQL", p, f, 0);
        return wrong == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        benchrun::fail("inventory_year_change", e.what());
    }
}
