// Saving a 199-line warehouse transfer of goods valued by batch in a book of 20,000 stock documents
// and 100,000 lines: every line's batch must have reached the issuing warehouse before the transfer
// and never the receiving one. Paired with its floor, on a copy in one transaction: one set-based query
// that makes all 398 batch tests at once, then the rows the save wrote (its header, its lines, the
// sequence counter) inserted through prepared statements. Each figure is the median of runs on fresh
// copies of one generated book; the save's result is checked. Prints a table; not part of the tests.
//
//   inventory_transfer_save [folder]
#include "BenchBook.h"
#include "BenchRun.h"
#include "RawSqlite.h"

#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "inventory/store/JxcSave.h"
#include "inventory/store/JxcSettings.h"
#include "inventory/store/Kv_JxcSaveStock.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const int kDocuments = 20000 * benchrun::scale();
constexpr int kLinesPerDocument = 5;
constexpr int kGoods = 199;
constexpr int kRuns = 7; // a save takes milliseconds: a median of three moves with every other program on the machine
constexpr const char* kProgram = "inventory_transfer_save";
const char* const kReceipts[] = {"J03", "J22", "J25"};

QString q(const QString& text) { return mdlDAO::QuoteSql(text); }
QString goodsCode(int n) { return QStringLiteral("G%1").arg(n, 3, 10, QChar(u'0')); }

// The batch that the transfer's line of goods g takes: received into 01 by the first documents.
int batchOf(int g) { return 1000 + g; }

// Receipts into 01 and 03 only (never 02), entered as sequence numbers 1 to 20,000, and one more
// (entered first) that brings the transfer's batches into 01.
void fill()
{
    JxcSettings::Settings s;
    s.voucherWord = QStringLiteral("记");
    s.beginYear = QStringLiteral("2025");
    s.beginUe = QStringLiteral("1");
    s.priceDigits = 2;
    JxcSettings::WriteNewSettings(s);
    mdlDAO::Transaction transaction;
    mdlDAO::InsertRow(QStringLiteral("zhiyuan"), {{QStringLiteral("职员代码"), QStringLiteral("E1")}, {QStringLiteral("职员姓名"), QStringLiteral("王五")}});
    for (const char* warehouse : {"01", "02", "03"})
        mdlDAO::InsertRow(QStringLiteral("cangkudingyi"), {{QStringLiteral("ckdm"), QString::fromLatin1(warehouse)},
                                                           {QStringLiteral("ckmc"), QStringLiteral("仓库") + QString::fromLatin1(warehouse)}});
    for (int g = 1; g <= kGoods; ++g)
        mdlDAO::InsertRow(QStringLiteral("cunhuodaima"),
                          {{QStringLiteral("chdm"), goodsCode(g)}, {QStringLiteral("chmc"), QStringLiteral("货物") + goodsCode(g)},
                           {QStringLiteral("chlb"), QStringLiteral("01")}, {QStringLiteral("chlbmc"), QStringLiteral("原料")},
                           {QStringLiteral("chjldw"), QStringLiteral("个")}, {QStringLiteral("chjjfs"), QStringLiteral("F05")}});
    int line = 0;
    for (int n = 1; n <= kDocuments; ++n) {
        const QString type = QString::fromLatin1(kReceipts[n % 3]);
        const QString dh = QStringLiteral("R%1").arg(n, 6, 10, QChar(u'0'));
        const QString warehouse = n % 2 ? QStringLiteral("01") : QStringLiteral("03");
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO jxcgczb (id, smallid, dh, djlx, fsrq, cka) VALUES (%1, %1, %2, %3, '2025-%4-1', %5)")
                               .arg(QString::number(n), q(dh), q(type), QString::number(1 + n % 12), q(warehouse)));
        for (int l = 1; l <= kLinesPerDocument; ++l) {
            ++line;
            const int g = 1 + line % kGoods;
            mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO jxcgcfb (dh, djlx, sxh, hwdm, sl, pc) VALUES (%1, %2, %3, %4, '5', %5)")
                                   .arg(q(dh), q(type), QString::number(l), q(goodsCode(g)), QString::number(line)));
        }
    }
    // the transfer's batches into 01, entered before it
    const int first = kDocuments + 1;
    const QString dh = QStringLiteral("RB");
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO jxcgczb (id, smallid, dh, djlx, fsrq, cka) VALUES (%1, 0, 'RB', 'J03', '2025-3-1', '01')")
                           .arg(QString::number(first)));
    for (int g = 1; g <= kGoods; ++g)
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO jxcgcfb (dh, djlx, sxh, hwdm, sl, pc) VALUES (%1, 'J03', %2, %3, '5', %4)")
                               .arg(q(dh), QString::number(g), q(goodsCode(g)), QString::number(batchOf(g))));
    // the sequence counter past every document, so the transfer comes after them all
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO kvjxc (f1, f2) VALUES ('smallid', '%1')").arg(QString::number(kDocuments + 10)));
    transaction.Commit();
}

Kv_Jxc::StockDocument transfer()
{
    Kv_Jxc::StockDocument doc;
    doc.type = QStringLiteral("J24");
    doc.date = QStringLiteral("2025-3-20");
    doc.preparer = QStringLiteral("admin");
    doc.setField(2, QStringLiteral("DB000001"));
    doc.setField(3, QStringLiteral("01"));
    doc.setField(6, QStringLiteral("调拨"));
    doc.setField(7, QStringLiteral("02"));
    doc.setField(9, QStringLiteral("E1"));
    doc.setField(11, QStringLiteral("20"));
    doc.id = QStringLiteral("1");
    for (int g = 1; g <= kGoods; ++g) {
        doc.grid.set(g, 0, QStringLiteral("货物") + goodsCode(g));
        doc.grid.set(g, 3, QStringLiteral("1"));
        doc.grid.set(g, 6, QString::number(batchOf(g)));
        doc.grid.set(g, 7, goodsCode(g));
    }
    return doc;
}

// The small tables a save also writes: the module's counters and remembered texts, the summary phrases.
const std::vector<const char*> kSmallTables{"kvjxc", "qpyk"};

// Both sides of every line in one query: the batch in 01 before the sequence number, and ever in 02
// (stock documents or opening layers).
std::string batchTests(long long smallId)
{
    std::string lines;
    for (int g = 1; g <= kGoods; ++g)
        lines += (g > 1 ? ",(" : "(") + std::to_string(g) + ",'" + goodsCode(g).toStdString() + "'," + std::to_string(batchOf(g)) + ")";
    const std::string received =
        "SELECT 1 FROM jxcgcfb l JOIN jxcgczb h ON l.djlx=h.djlx AND l.dh=h.dh WHERE l.hwdm=t.goods AND l.pc=t.batch "
        "AND h.djlx IN ('J03','J15','J22','J23','J24','J25','J28','J00') AND h.cka=";
    const std::string opening = "SELECT 1 FROM jxckcgcb o WHERE o.chdm=t.goods AND CAST(o.pc AS INTEGER)=t.batch AND o.ckdm=";
    return "WITH t(row, goods, batch) AS (VALUES " + lines + ") SELECT Count(*) FROM t WHERE NOT (EXISTS(" + received +
        "'01' AND h.smallid<" + std::to_string(smallId) + ") OR EXISTS(" + opening + "'01')) OR EXISTS(" + received +
        "'02') OR EXISTS(" + opening + "'02')";
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchrun::Session session(kProgram, application.arguments());
    const QString& folder = session.folder();
    try {
        const QString master = session.createBook(QStringLiteral("调拨账套"), QStringLiteral("进销存测试有限公司"));
        mdlDAO::OpenAccountBook(master);
        fill();
        mdlDAO::CloseAccountBook();

        std::vector<double> saving, floor;
        int wrong = 0;
        const QString copy = folder + QStringLiteral("/run.qpl");
        const QString floorCopy = folder + QStringLiteral("/floor.qpl");
        for (int k = 0; k < kRuns; ++k) {
            benchrun::copyBook(master, copy);
            mdlDAO::OpenAccountBook(copy);
            Kv_Jxc::StockDocument doc = transfer();
            int result = -1;
            saving.push_back(benchrun::seconds([&] { result = Kv_Jxc::SaveTransfer(doc); }));
            if (result != 0)
                std::fprintf(stderr, "the save refused with %d: %s\n", result, qPrintable(JxcSave::LastError().detail));
            wrong += result != 0
                || mdlDAO::GetScalar(QStringLiteral("SELECT Count(*) FROM jxcgcfb WHERE djlx='J24' AND pc IS NOT NULL")).toInt() != kGoods;
            const long long smallId = doc.smallId.toLongLong();
            mdlDAO::CloseAccountBook();

            sqlite3* saved = rawsqlite::open(copy, SQLITE_OPEN_READONLY);
            const auto header = rawsqlite::readRows(saved, "SELECT * FROM jxcgczb WHERE djlx='J24'");
            const auto lines = rawsqlite::readRows(saved, "SELECT * FROM jxcgcfb WHERE djlx='J24'");
            // the counters and the remembered texts the save moved, as it wrote them
            sqlite3* before = rawsqlite::open(master, SQLITE_OPEN_READONLY);
            const auto counters = rawsqlite::smallChanges(saved, before, kSmallTables);
            sqlite3_close(before);
            sqlite3_close(saved);
            benchrun::copyBook(master, floorCopy);
            sqlite3* db = rawsqlite::open(floorCopy);
            long long refused = -1;
            const std::string sql = batchTests(smallId);
            floor.push_back(benchrun::seconds([&] {
                rawsqlite::exec(db, "BEGIN");
                sqlite3_stmt* s = nullptr;
                if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
                    refused = sqlite3_column_int64(s, 0);
                sqlite3_finalize(s);
                rawsqlite::insertRows(db, "jxcgczb", header);
                rawsqlite::insertRows(db, "jxcgcfb", lines);
                rawsqlite::applyChanges(db, counters);
                rawsqlite::exec(db, "COMMIT");
            }));
            sqlite3_close(db);
            wrong += refused != 0 || header.size() != 1 || lines.size() != size_t(kGoods);
            // the floor's book as the job's: the transfer's rows and the small tables whole
            const std::vector<const char*> compared{"jxcgczb", "jxcgcfb", "kvjxc", "qpyk"};
            const auto jobRows = rawsqlite::wholeTables(copy, compared), floorRows = rawsqlite::wholeTables(floorCopy, compared);
            for (size_t t = 0; t < compared.size(); ++t)
                if (!rawsqlite::sameRows(jobRows[t], floorRows[t])) {
                    std::fprintf(stderr, "the floor's %s differs from the job's\n", compared[t]);
                    ++wrong;
                }
        }
        const double job = benchrun::median(saving), base = benchrun::median(floor);
        std::printf("%-64s %10s\n", "operation", "median");
        std::printf("%-64s %9.3fs\n", "save a 199-line batch transfer among 20,000 documents", job);
        std::printf("%-64s %9.3fs\n", "floor: all 398 batch tests in one query, the same rows written", base);
        std::printf("%-64s %9.1fx\n", "ratio", base > 0 ? job / base : 0.0);
        std::printf("runs with a wrong result: %d\n", wrong);
        benchrun::ratioLine("batch transfer save against its set-based SQL", job, base, 1.5);
        return wrong == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        benchrun::fail(kProgram, e.what());
    }
}
