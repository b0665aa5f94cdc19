// The cost carry-forward of each month of a year of 240,000 posted lines (20,000 a month over 3,000
// items and 200 department accounts): requisitions, other stock-outs and material returns for the
// production kind, sales stock-outs and cash sales for the sold-goods kind. Each month's two runs are
// timed against a floor on SQLite directly, in one transaction: the merged lines of both kinds from one
// pass over the month's lines (grouped once by kind and both accounts, then folded to each side), the
// rows the job wrote (its voucher lines and its two carry-forward rows) inserted through prepared
// statements, and the same documents marked. The floor's merged lines are compared with the job's
// voucher line by line. Prints a table; not part of the tests.
//
//   inventory_carry_forward [folder]
#include "BenchBook.h"
#include "BenchRun.h"
#include "RawSqlite.h"

#include "core/mdlDAO.h"
#include "inventory/posting/JxcCarryForward.h"
#include "inventory/store/JxcSettings.h"

#include <QCoreApplication>
#include <QFile>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr int kItems = 3000;
constexpr int kDepartments = 200;
constexpr int kRuns = 3;

QString q(const QString& text) { return mdlDAO::QuoteSql(text); }

void account(const QString& code, const QString& name, const QString& parent, const QString& ledger = QStringLiteral("三栏帐"))
{
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO qpyeyjlj (Facctid, kmname, zb, kmxz, fzhsxm, jd, bbhs, jldw, sjkm) "
                                      "VALUES (%1, %2, %3, '普通科目', '(无)', '借', 'no', '', %4)")
                           .arg(q(code), q(name), q(ledger), parent.isEmpty() ? QStringLiteral("Null") : q(parent)));
}

QString department(int d) { return QStringLiteral("90%1%2").arg(d / 50 + 1, 2, 10, QChar(u'0')).arg(d % 50 + 1, 2, 10, QChar(u'0')); }

// Settings, accounts and items through the product's own layer.
void setUp()
{
    JxcSettings::Settings s;
    s.voucherWord = QStringLiteral("记");
    s.beginYear = QStringLiteral("2025");
    s.beginUe = QStringLiteral("1");
    s.priceDigits = 2;
    JxcSettings::WriteNewSettings(s);
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE jxcinitialize SET SFJHZW=True"));
    if (!mdlDAO::RecordExists(QStringLiteral("jxcgczb"), QStringLiteral("djlx='进销存凭证字'")))
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO jxcgczb (djlx, dh, fsrq, pzlx) VALUES ('进销存凭证字', 'kv', '2025-1-1', '记')"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE jxcgczb SET pzlx='记' WHERE djlx='进销存凭证字'"));
    for (int p = 1; p <= 4; ++p)
        account(QStringLiteral("90%1").arg(p, 2, 10, QChar(u'0')), QStringLiteral("生产成本%1").arg(p), {});
    for (int d = 0; d < kDepartments; ++d)
        account(department(d), QStringLiteral("车间%1").arg(d), department(d).left(4));
    account(QStringLiteral("9101"), QStringLiteral("原材料"), {}, QStringLiteral("数量三栏帐"));
    account(QStringLiteral("9102"), QStringLiteral("库存商品"), {});
    account(QStringLiteral("9201"), QStringLiteral("销售成本"), {});
}

// The year's documents, written straight into the closed book in one transaction.
void fill(const QString& path)
{
    sqlite3* db = rawsqlite::open(path);
    rawsqlite::exec(db, "BEGIN");
    for (int i = 0; i < kItems; ++i) {
        char sql[400];
        std::snprintf(sql, sizeof sql,
                      "INSERT INTO cunhuodaima (chdm, chmc, chlb, chlbmc, chjldw, chjjfs, CHLBDYKM, chxscbkm) "
                      "VALUES ('G%04d', '货物%d', '01', '原料', '个', 'F01', '%s', '9201')",
                      i, i, i % 2 ? "9102" : "9101");
        rawsqlite::exec(db, sql);
    }
    sqlite3_stmt* header = nullptr;
    sqlite3_stmt* line = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO jxcgczb (djlx, dh, id, fsrq, smallid, gzbj, cka, kjkm, hvlv) VALUES (?1, ?2, ?3, ?4, ?5, -1, 'A', ?6, ?7)",
                       -1, &header, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO jxcgcfb (djlx, dh, sxh, hwdm, sl, je, qian) VALUES (?1, ?2, ?3, ?4, '2', ?5, ?6)", -1, &line, nullptr);
    struct Kind {
        const char* type;
        int documents; // a month
        int lines;     // each
    };
    const int s = benchrun::scale();
    const Kind kinds[] = {{"J21", 2000 * s, 5}, {"J26", 250 * s, 4}, {"J22", 500 * s, 4}, {"J13", 1000 * s, 5}, {"J17", 500 * s, 4}};
    int id = 0;
    for (int month = 1; month <= 12; ++month) {
        const std::string date = "2025-" + std::to_string(month) + "-15";
        int order = 0;
        for (const Kind& k : kinds) {
            const bool production = k.type[1] == '2';
            for (int d = 0; d < k.documents; ++d) {
                const std::string dh = std::string(k.type) + "-" + std::to_string(month) + "-" + std::to_string(d);
                const std::string account = production ? department(d % kDepartments).toStdString() : std::string();
                const std::string cash = std::string(k.type) == "J17" ? "1001" : "";
                sqlite3_bind_text(header, 1, k.type, -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(header, 2, dh.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_int(header, 3, ++id);
                sqlite3_bind_text(header, 4, date.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_int(header, 5, ++order);
                sqlite3_bind_text(header, 6, account.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(header, 7, cash.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_step(header);
                sqlite3_reset(header);
                for (int l = 0; l < k.lines; ++l) {
                    const int n = (d * 7 + l * 13 + month) % kItems;
                    char item[16];
                    std::snprintf(item, sizeof item, "G%04d", n);
                    const std::string amount = std::to_string(10 + n % 90) + "." + std::to_string(10 + l * 17 % 90);
                    const bool isReturn = std::string(k.type) == "J22";
                    sqlite3_bind_text(line, 1, k.type, -1, SQLITE_TRANSIENT);
                    sqlite3_bind_text(line, 2, dh.c_str(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_int(line, 3, l + 1);
                    sqlite3_bind_text(line, 4, item, -1, SQLITE_TRANSIENT);
                    sqlite3_bind_text(line, 5, isReturn ? amount.c_str() : "", -1, SQLITE_TRANSIENT);
                    sqlite3_bind_text(line, 6, isReturn ? "" : amount.c_str(), -1, SQLITE_TRANSIENT);
                    sqlite3_step(line);
                    sqlite3_reset(line);
                }
            }
        }
    }
    sqlite3_finalize(header);
    sqlite3_finalize(line);
    rawsqlite::exec(db, "COMMIT");
    sqlite3_close(db);
}

// Both kinds of one month through the product: the lines, then voucher, marks and row; the seconds
// they took.
double productMonth(int month)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET ue='%1'").arg(month));
    double seconds = 0;
    for (auto kind : {JxcCarryForward::Kind::ProductionCost, JxcCarryForward::Kind::SoldGoods}) {
        seconds += benchrun::seconds([&] {
            JxcCarryForward::BuiltFrom carried;
            auto lines = JxcCarryForward::BuildCarryForwardVoucher(kind, QStringLiteral("结转成本"), &carried);
            if (!lines)
                throw std::runtime_error("a line could not be built");
            JxcCarryForward::Options options;
            options.date = QDate(2025, month, 28);
            options.summary = QStringLiteral("结转成本");
            if (JxcCarryForward::WriteCarryForwardVoucher(kind, QStringLiteral("记"), options, *lines, carried) >= 0)
                throw std::runtime_error("the writer refused the voucher");
        });
    }
    return seconds;
}

// What the job wrote for one month: its voucher lines and its carry-forward rows, and the voucher
// number of each kind, which the month's documents of the kind are marked with.
struct Written {
    std::vector<rawsqlite::Row> voucher, documents;
    std::string productionNumber, soldNumber;
};

std::string monthOf(const char* dateColumn)
{
    return std::string("CAST(substr(") + dateColumn + ",6,instr(substr(" + dateColumn + ",6),'-')-1) AS INT)";
}

Written readWritten(const QString& path, int month)
{
    sqlite3* db = rawsqlite::open(path, SQLITE_OPEN_READONLY);
    const std::string m = std::to_string(month);
    Written w{rawsqlite::readRows(db, "SELECT * FROM xpzk WHERE ue='" + m + "' ORDER BY rowid"),
              rawsqlite::readRows(db, "SELECT * FROM jxcgczb WHERE djlx IN ('结转存货成本','进销存销售成品') AND " + monthOf("fsrq") +
                                          "=" + m + " ORDER BY rowid"), {}, {}};
    for (const auto& row : rawsqlite::readRows(db, "SELECT djlx, pzh FROM jxcgczb WHERE djlx IN ('结转存货成本','进销存销售成品') AND " +
                                                       monthOf("fsrq") + "=" + m))
        (row.values[0].second == "进销存销售成品" ? w.soldNumber : w.productionNumber) = row.values[1].second;
    sqlite3_close(db);
    return w;
}

// Both kinds of one month: the merged lines from one pass into a work table, the job's rows written,
// the same documents marked.
void floorMonth(sqlite3* db, int month, const Written& written)
{
    const std::string m = std::to_string(month);
    const std::string taken = "h.gzbj<>0 AND substr(h.fsrq,1,5)='2025-' AND " + monthOf("h.fsrq") + "=" + m + " AND IFNULL(h.numJzcb,'')=''";
    rawsqlite::exec(db, "BEGIN");
    rawsqlite::exec(db, "CREATE TEMP TABLE IF NOT EXISTS merged (month INT, kind TEXT, account TEXT, side TEXT, cents INT)");
    rawsqlite::exec(db,
                    "WITH pairs AS MATERIALIZED (SELECT k, debit, credit, SUM(c) AS c FROM ("
                    "SELECT CASE WHEN h.djlx IN ('J13','J17') THEN 'S' ELSE 'P' END AS k, "
                    "CASE WHEN h.djlx IN ('J13','J17') THEN g.chxscbkm ELSE h.kjkm END AS debit, g.CHLBDYKM AS credit, "
                    "CASE WHEN h.djlx='J22' THEN -ROUND(CAST(l.je AS REAL)*100) ELSE ROUND(CAST(l.qian AS REAL)*100) END AS c "
                    "FROM jxcgczb h JOIN jxcgcfb l ON l.djlx=h.djlx AND l.dh=h.dh JOIN cunhuodaima g ON g.chdm=l.hwdm WHERE " + taken +
                    " AND (h.djlx IN ('J13','J21','J22','J26') OR (h.djlx='J17' AND IFNULL(h.hvlv,'') NOT IN ('','0')))"
                    ") GROUP BY k, debit, credit) "
                    "INSERT INTO merged SELECT " + m + ", k, debit, 'D', SUM(c) FROM pairs GROUP BY k, debit "
                    "UNION ALL SELECT " + m + ", k, credit, 'C', SUM(c) FROM pairs GROUP BY k, credit");
    rawsqlite::insertRows(db, "xpzk", written.voucher);
    rawsqlite::insertRows(db, "jxcgczb", written.documents);
    // each kind's documents marked with its own voucher's number, as the job marks them
    const std::string sold = "(h.djlx='J13' OR (h.djlx='J17' AND IFNULL(h.hvlv,'') NOT IN ('','0')))";
    const std::string production = "(h.djlx IN ('J05','J27') OR (h.djlx IN ('J21','J22','J26','J29') AND IFNULL(h.kjkm,'')<>''))";
    sqlite3_stmt* mark = nullptr;
    const std::string sql = "UPDATE jxcgczb AS h SET numJzcb=CASE WHEN " + sold + " THEN ?1 ELSE ?2 END WHERE (" + sold + " OR " +
                            production + ") AND " + taken;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &mark, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    sqlite3_bind_text(mark, 1, written.soldNumber.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(mark, 2, written.productionNumber.c_str(), -1, SQLITE_STATIC);
    const int stepped = sqlite3_step(mark);
    sqlite3_finalize(mark);
    if (stepped != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(db));
    rawsqlite::exec(db, "COMMIT");
}

// The month's lines as account, side and cents, sorted: the floor's merged lines and the job's voucher.
std::vector<std::string> sortedLines(sqlite3* db, const std::string& sql)
{
    std::vector<std::string> lines;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    while (sqlite3_step(s) == SQLITE_ROW)
        lines.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) + " " +
                        reinterpret_cast<const char*>(sqlite3_column_text(s, 1)) + " " + std::to_string(sqlite3_column_int64(s, 2)));
    sqlite3_finalize(s);
    std::sort(lines.begin(), lines.end());
    return lines;
}

bool sameLines(sqlite3* floorDb, const QString& jobBook, int month)
{
    const std::string m = std::to_string(month);
    const auto floorLines = sortedLines(floorDb, "SELECT account, side, cents FROM temp.merged WHERE cents<>0 AND month=" + m);
    sqlite3* job = rawsqlite::open(jobBook, SQLITE_OPEN_READONLY);
    const auto jobLines = sortedLines(job, "SELECT facctid, CASE WHEN ROUND(CAST(Fdebit AS REAL)*100)<>0 THEN 'D' ELSE 'C' END, "
                                           "ROUND(CAST(Fdebit AS REAL)*100)+ROUND(CAST(Fcredit AS REAL)*100) FROM xpzk WHERE ue='" + m + "'");
    sqlite3_close(job);
    return floorLines == jobLines;
}

// Documents whose carry-forward mark (the voucher number) differs between the job's book and the floor's.
long long markDifferences(const QString& jobBook, const QString& floorBook)
{
    const long long count = rawsqlite::scalar(jobBook,
                                              "SELECT (SELECT count(*) FROM jxcgczb a JOIN f.jxcgczb b ON a.rowid=b.rowid WHERE "
                                              "IFNULL(a.numJzcb,'') <> IFNULL(b.numJzcb,'') OR a.djlx IS NOT b.djlx) + "
                                              "abs((SELECT count(*) FROM jxcgczb) - (SELECT count(*) FROM f.jxcgczb))",
                                              floorBook);
    if (count != 0)
        std::fprintf(stderr, "documents marked otherwise than the job marked them: %lld\n", count);
    return count;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchrun::Session session("inventory_carry_forward", application.arguments());
    const QString& folder = session.folder();
    try {
        const QString master = session.createBook(QStringLiteral("结转账套"), QStringLiteral("结转测试有限公司"));
        mdlDAO::OpenAccountBook(master);
        setUp();
        mdlDAO::CloseAccountBook();
        fill(master);

        std::vector<double> product, floor;
        int wrong = 0;
        const QString copy = folder + QStringLiteral("/run.qpl");
        const QString plain = folder + QStringLiteral("/floor.qpl");
        for (int k = 0; k < kRuns; ++k) {
            benchrun::copyBook(master, copy);
            benchrun::copyBook(master, plain);
            mdlDAO::OpenAccountBook(copy);
            sqlite3* db = rawsqlite::open(plain);
            // Month by month, the job and then its floor: the disk's moods last seconds, and a
            // twelve-month run of either side would meet one the other never sees.
            std::vector<double> jobMonths, floorMonths;
            for (int month = 1; month <= 12; ++month) {
                jobMonths.push_back(productMonth(month));
                const Written written = readWritten(copy, month);
                floorMonths.push_back(benchrun::seconds([&] { floorMonth(db, month, written); }));
                wrong += written.documents.size() != 2 || !sameLines(db, copy, month);
            }
            sqlite3_close(db);
            mdlDAO::CloseAccountBook();
            wrong += markDifferences(copy, plain) != 0;
            product.push_back(benchrun::median(jobMonths));
            floor.push_back(benchrun::median(floorMonths));
            wrong += rawsqlite::scalar(copy, "SELECT COUNT(*) FROM jxcgczb WHERE djlx IN ('结转存货成本','进销存销售成品')") != 24;
        }
        const double p = benchrun::median(product), f = benchrun::median(floor);
        std::printf("%-52s %10s %10s %8s\n", "operation", "time", "floor", "ratio");
        std::printf("%-52s %9.3fs %9.3fs %7.1fx\n", "carry-forward of a month of 20,000 lines, both kinds", p, f, p / f);
        std::printf("wrong results: %d\n", wrong);
        benchrun::ratioLine("carry-forward of a month of 20,000 lines against set-based SQL", p, f, 1.5);
        return wrong == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        benchrun::fail("inventory_carry_forward", e.what());
    }
}
