// Posting a large month against a set-based SQL floor: 50,000 voucher lines over 5,000 accounts of
// four levels and 20,000 item sub-accounts. The posting runs through the product's own code on one
// copy of the book; the floor does the same sums, closing balances and roll-ups as plain SQLite
// statements on another copy, in the same run. Each figure is the median of pairs; the two copies
// are compared afterwards, so a fast wrong posting cannot pass. Prints a table; not part of the tests.
//
// With CORVANE_BENCH_ENGINE=postgresql the same book is posted on the server CORVANE_BENCH_PG names,
// beside the same set-based statements sent to the server through libpq (ServerBench.h).
//
//   posting_large [folder]
#include "BenchBook.h"
#include "BenchRun.h"
#include "BenchSql.h"
#include "RawSqlite.h"
#include "ServerBench.h"

#include "core/mdlDAO.h"
#include "vouchers/store/PostingRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <sqlite3.h>

#ifdef __linux__
#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

const int kAccounts = 5000 * benchrun::scale();
constexpr int kItemAccounts = 200;  // leaf accounts kept by customer
constexpr int kItemsPerAccount = 100;
const int kLines = 50000 * benchrun::scale();
constexpr int kPairs = 8; // the machine is often shared: a median of eight pairs holds still where three do not

void fail(const char* what) { benchrun::fail("posting_large", what); }

// A count with its thousands apart ("200,000").
std::string thousands(long long n)
{
    std::string digits = std::to_string(n);
    for (int at = int(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(size_t(at), ",");
    return digits;
}

std::string sizes()
{
    return thousands(kLines) + " lines, " + thousands(kAccounts + kItemAccounts * kItemsPerAccount) + " accounts";
}

// The figures' name gives the run's own sizes; run_all.sh finds a line again at 4n and 16n by its
// name without its figures.
std::string postingCaption() { return "posting a month (" + sizes() + ")"; }

using benchrun::exec;

sqlite3* openRaw(const QString& path) { return rawsqlite::open(path); }

class Inserter {
public:
    Inserter(sqlite3* db, const std::string& sql) { sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr); }
    ~Inserter() { sqlite3_finalize(stmt_); }
    void row(const std::vector<std::string>& values)
    {
        for (size_t i = 0; i < values.size(); ++i)
            sqlite3_bind_text(stmt_, int(i + 1), values[i].c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(stmt_) != SQLITE_DONE)
            fail("insert failed");
        sqlite3_reset(stmt_);
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

std::string two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }
std::string amount(long long cents) { return std::to_string(cents / 100) + "." + two(int(cents % 100)); }

// 4-2-2-2: 50 top accounts, 450 below them, 1500 below those, the rest at the fourth level.
std::vector<std::string> chartCodes()
{
    std::vector<std::string> codes;
    for (int a = 0; a < 50; ++a)
        codes.push_back(std::to_string(1001 + a * 20));
    for (int a = 0; a < 450; ++a)
        codes.push_back(codes[size_t(a % 50)] + two(a / 50 + 1));
    for (int a = 0; a < 1500; ++a)
        codes.push_back(codes[size_t(50 + a % 450)] + two(a / 450 + 1));
    for (int a = 0; int(codes.size()) < kAccounts; ++a)
        codes.push_back(codes[size_t(500 + a % 1500)] + two(a / 1500 + 1));
    return codes;
}

// The book: the chart, opening balances, the sub-accounts and one month of audited vouchers.
void fill(const QString& path)
{
    sqlite3* db = openRaw(path);
    exec(db, "PRAGMA synchronous=OFF");
    exec(db, "BEGIN");
    exec(db, "DELETE FROM qpyeyjlj");
    exec(db, "DELETE FROM xpzk");
    exec(db, "UPDATE qpls SET ue='1', idpass=-1, slxsws=2");
    const auto codes = chartCodes();
    std::vector<std::string> postable; // leaves and sub-accounts
    {
        Inserter chart(db, "INSERT INTO qpyeyjlj (Facctid, kmname, sjkm, jd, fzhsxm, z13) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
        for (size_t k = 0; k < codes.size(); ++k) {
            const std::string& code = codes[k];
            const bool leaf = code.size() == 10;
            const bool items = leaf && k % 15 == 0;
            const std::string parent = code.size() > 4 ? code.substr(0, code.size() - 2) : std::string();
            chart.row({code, "科目" + code, parent, k % 3 ? "借" : "贷", items ? "客户" : "(无)", amount(qint64(k) * 137)});
        }
        int itemAccounts = 0;
        for (size_t k = 0; k < codes.size(); ++k) {
            const std::string& code = codes[k];
            if (code.size() != 10)
                continue;
            if (int(k) % 15 == 0 && itemAccounts < kItemAccounts) {
                ++itemAccounts;
                for (int i = 1; i <= kItemsPerAccount; ++i) {
                    const std::string sub = code + "-C" + std::to_string(10000 + i);
                    chart.row({sub, "科目" + code + "-客户" + std::to_string(i), code, k % 3 ? "借" : "贷",
                               "", amount(qint64(i) * 311)});
                    postable.push_back(sub);
                }
            } else {
                postable.push_back(code);
            }
        }
        exec(db, "UPDATE qpyeyjlj SET fzhsxm='(无)' WHERE fzhsxm='客户' AND Facctid NOT IN "
                 "(SELECT DISTINCT sjkm FROM qpyeyjlj WHERE Facctid LIKE '%-%')");
    }
    Inserter lines(db, "INSERT INTO xpzk (fdate, fperiod, ue, fgroup, fnum, fcash, facctid, facctid1, fdebit, fcredit, "
                       "sdebit, fchecker, fpreparer, fposted) VALUES (?1, '202501', '1', '记', ?2, ?3, ?4, ?5, ?6, ?7, ?8, "
                       "'王主管', '张会计', 0)");
    for (int k = 0; k < kLines; ++k) {
        const std::string& account = postable[size_t((qint64(k) * 7919) % qint64(postable.size()))];
        const std::string value = amount(100 + (qint64(k / 2) * 104729) % 10000000);
        const bool debit = k % 2 == 0;
        lines.row({"2025-01-15 00:00:00", std::to_string(k / 2 + 1), std::to_string(k % 2 + 1),
                   account.substr(0, account.find('-')), account, debit ? value : "", debit ? "" : value,
                   k % 7 == 0 ? std::to_string(k % 13) + ".5" : ""});
    }
    exec(db, "COMMIT");
    sqlite3_close(db);
    std::fprintf(stderr, "book: %zu accounts and sub-accounts, %d lines\n", codes.size() + size_t(kItemAccounts * kItemsPerAccount), kLines);
}

long long scalar(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* s = nullptr;
    long long value = -1;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        value = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    return value;
}

// The month's unposted lines, chosen as the posting chooses them: by the month number of ue.
const char* const kMonthLines = "fposted=0 AND CAST(ue AS INTEGER)=1";

// The same work as plain SQL: sums per posting account, closing by direction, marking, items, parents.
// The chart is written once for the carry and the sums together (an outer join of the chart to the
// sums, by row number).
void floorPosting(const QString& path)
{
    const std::string lines = kMonthLines;
    sqlite3* db = openRaw(path);
    const char* cols[] = {"fydebit1", "sydebit1", "ywdebit1", "fycredit1", "sycredit1", "ywcredit1", "fdebit1", "sdebit1",
                          "wdebit1", "fcredit1", "scredit1", "wcredit1"};
    // The month's unposted lines read once into memory, with what the checks and the sums take of them.
    exec(db, "CREATE TEMP TABLE m (g TEXT COLLATE NOCASE, n INTEGER, a TEXT COLLATE NOCASE, c TEXT, d REAL, cr REAL, "
             "qd REAL, qc REAL, wd REAL, wc REAL)");
    exec(db, "INSERT INTO m SELECT fgroup, CAST(fnum AS INTEGER), facctid1, fchecker, round(CAST(fdebit AS REAL), 2), "
             "round(CAST(fcredit AS REAL), 2), round(CAST(sdebit AS REAL), 2), round(CAST(scredit AS REAL), 2), "
             "round(CAST(ffcyamtborrow AS REAL), 2), round(CAST(ffcyamtlend AS REAL), 2) "
             "FROM xpzk WHERE " + lines);
    // The posting's refusals, as the product tests them before its transaction: unaudited lines (the
    // generated book asks for audit), a word's numbers that do not follow on, and accounts without a
    // balance row. The generated month passes all three.
    if (scalar(db, "SELECT (SELECT count(*) FROM m WHERE trim(IFNULL(c, '')) = '') "
                   "+ (SELECT count(*) FROM (SELECT n, lag(n) OVER (PARTITION BY g ORDER BY n) AS p "
                   "   FROM (SELECT DISTINCT g, n FROM m)) WHERE n <> p + 1) "
                   "+ (SELECT count(*) FROM (SELECT DISTINCT a FROM m) WHERE a NOT IN (SELECT Facctid FROM qpyeyjlj))")
        != 0)
        fail("the floor's checks refused the month");
    exec(db, "BEGIN");
    exec(db, "CREATE TEMP TABLE sums AS SELECT a AS k, TOTAL(d) AS d, TOTAL(cr) AS c, TOTAL(qd) AS qd, TOTAL(qc) AS qc, "
             "TOTAL(wd) AS wd, TOTAL(wc) AS wc FROM m GROUP BY a");
    // the previous closing carried (a Null stored as '' in both months) and the sums added where the
    // account has lines, in one pass over the wide chart
    auto add = [](const char* column, const char* value) {
        return std::string(column) + "=CASE WHEN x.k IS NULL THEN " + column + " ELSE printf('%.2f', IFNULL(CAST(" + column
               + " AS REAL),0)+x." + value + ") END";
    };
    auto carry = [](const char* column, const char* opening, const char* value) {
        return std::string(column) + "=CASE WHEN x.k IS NULL THEN IFNULL(" + opening + ",'') ELSE printf('%.2f', IFNULL(CAST("
               + opening + " AS REAL),0)+CASE jd WHEN '借' THEN " + value + " ELSE -(" + value + ") END) END";
    };
    exec(db, "UPDATE qpyeyjlj SET z13=IFNULL(z13,''), s13=IFNULL(s13,''), w13=IFNULL(w13,''), " + add("fydebit1", "d") + ","
                 + add("fdebit1", "d") + "," + add("fycredit1", "c") + "," + add("fcredit1", "c") + "," + add("sydebit1", "qd") + ","
                 + add("sdebit1", "qd") + "," + add("sycredit1", "qc") + "," + add("scredit1", "qc") + "," + add("ywdebit1", "wd")
                 + "," + add("wdebit1", "wd") + "," + add("ywcredit1", "wc") + "," + add("wcredit1", "wc") + ","
                 + carry("z1", "z13", "x.d-x.c") + "," + carry("s1", "s13", "x.qd-x.qc") + "," + carry("w1", "w13", "x.wd-x.wc")
                 + " FROM (SELECT a.rowid AS r, s.* FROM qpyeyjlj a LEFT JOIN sums s ON s.k = a.Facctid) x"
                   " WHERE x.r = qpyeyjlj.rowid");
    exec(db, "UPDATE xpzk SET fposted=-1 WHERE " + lines);
    auto rollUp = [&](const std::string& childFilter, bool signedByDirection) {
        std::string select = "SELECT ch.sjkm AS p";
        std::string set;
        for (const char* column : cols) {
            select += std::string(", SUM(IFNULL(CAST(ch.") + column + " AS REAL),0)) AS " + column;
            set += std::string(set.empty() ? "" : ", ") + column + "=printf('%.2f', r." + column + ")";
        }
        for (const char* column : {"z1", "s1", "w1"}) {
            select += std::string(", SUM(") + (signedByDirection ? "CASE WHEN ch.jd = pa.jd THEN 1 ELSE -1 END * " : "")
                      + "IFNULL(CAST(ch." + column + " AS REAL),0)) AS " + column;
            set += std::string(", ") + column + "=printf('%.2f', r." + column + ")";
        }
        exec(db, "UPDATE qpyeyjlj SET " + set + " FROM (" + select
                     + " FROM qpyeyjlj ch JOIN qpyeyjlj pa ON pa.Facctid = ch.sjkm WHERE " + childFilter
                     + " GROUP BY ch.sjkm) r WHERE r.p = qpyeyjlj.Facctid");
    };
    rollUp("instr(ch.Facctid, '-') > 0", false);
    for (int length : {10, 8, 6})
        rollUp("length(ch.Facctid) = " + std::to_string(length), true);
    exec(db, "COMMIT");
    sqlite3_close(db);
}

void productPosting(const QString& path)
{
    mdlDAO::OpenAccountBook(path);
    PostingRun run;
    if (!run.CheckPeriod() || run.Post(PostingRun::Continuity::Stop, {}) != PostingRun::Outcome::Posted)
        fail("the posting was refused");
    mdlDAO::CloseAccountBook();
}

// The two copies must hold the same month figures (to the cent) on every row.
long long differences(const QString& posted, const QString& floor)
{
    sqlite3* db = openRaw(posted);
    exec(db, "ATTACH '" + std::string(QFile::encodeName(floor).constData()) + "' AS f");
    // every figure of the month (to the cent or the quantity's last decimal), the carried columns as
    // stored, and the lines marked posted
    std::string sql = "SELECT (SELECT COUNT(*) FROM qpyeyjlj a JOIN f.qpyeyjlj b ON a.Facctid = b.Facctid WHERE 0";
    for (const char* column : {"fydebit1", "sydebit1", "ywdebit1", "fycredit1", "sycredit1", "ywcredit1", "fdebit1", "sdebit1",
                               "wdebit1", "fcredit1", "scredit1", "wcredit1", "z1", "s1", "w1"})
        sql += std::string(" OR round(IFNULL(CAST(a.") + column + " AS REAL),0)*10000) <> round(IFNULL(CAST(b." + column
               + " AS REAL),0)*10000)";
    for (const char* column : {"z13", "s13", "w13"})
        sql += std::string(" OR a.") + column + " IS NOT b." + column;
    sql += ") + (SELECT COUNT(*) FROM xpzk a JOIN f.xpzk b ON a.rowid = b.rowid WHERE (a.fposted <> 0) <> (b.fposted <> 0))";
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr);
    long long count = -1;
    if (sqlite3_step(s) == SQLITE_ROW)
        count = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    sqlite3_close(db);
    return count;
}

using benchrun::median;
using benchrun::seconds;

// The user-space instructions a piece of work runs: unlike its time, other load on the machine does
// not move it, so a change of a few per cent shows. -1 where the kernel does not count for us.
long long instructions(const std::function<void()>& work)
{
#ifdef __linux__
    perf_event_attr attr{};
    attr.type = PERF_TYPE_HARDWARE;
    attr.size = sizeof attr;
    attr.config = PERF_COUNT_HW_INSTRUCTIONS;
    attr.disabled = 1;
    attr.exclude_kernel = 1;
    attr.exclude_hv = 1;
    const int fd = int(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
    if (fd >= 0) {
        ioctl(fd, PERF_EVENT_IOC_RESET, 0);
        ioctl(fd, PERF_EVENT_IOC_ENABLE, 0);
        work();
        ioctl(fd, PERF_EVENT_IOC_DISABLE, 0);
        long long count = -1;
        if (read(fd, &count, sizeof count) != sizeof count)
            count = -1;
        close(fd);
        return count;
    }
#endif
    work();
    return -1;
}


// ---- The same on a server book

const char* const kFigures[] = {"fydebit1", "sydebit1", "ywdebit1", "fycredit1", "sycredit1", "ywcredit1", "fdebit1", "sdebit1",
                                "wdebit1", "fcredit1", "scredit1", "wcredit1", "z1", "s1", "w1"};

// A stored figure as a number: the empty text and Null are 0, as the product reads them.
std::string num(const std::string& column) { return "coalesce(nullif(" + column + "::text, '')::numeric, 0)"; }

// A stored whole number (" 12") as the server reads it, Null for anything else.
std::string whole(const std::string& column) { return "CASE WHEN " + column + " ~ '^ *[0-9]+ *$' THEN trim(" + column + ")::integer END"; }

// The floor's statements in the server's SQL, exact decimals instead of SQLite's reals, in one
// transaction of the isolation the engine gives every transaction. The month's unposted lines are
// chosen by the month number of ue, as the posting chooses them, read once into a table of the
// session with what the refusals and the sums take of them, and refused as the product refuses them
// before its transaction (an unaudited line, a word's numbers that do not follow on, an account
// without a balance row).
void floorPostingOnServer(const QString& book)
{
    serverbench::Connection db(book);
    const std::string lines = "fposted=0 AND " + whole("ue") + " = 1";
    db.exec("CREATE TEMP TABLE m AS SELECT fgroup AS g, " + whole("fnum") + " AS n, facctid1 AS a, fchecker AS c, " + num("fdebit")
            + " AS d, " + num("fcredit") + " AS cr, " + num("sdebit") + " AS qd, " + num("scredit") + " AS qc, " + num("ffcyamtborrow")
            + " AS wd, " + num("ffcyamtlend") + " AS wc FROM xpzk WHERE " + lines);
    const serverbench::Result refused = db.query(
        "SELECT (SELECT count(*) FROM m WHERE trim(coalesce(c, '')) = '') "
        "+ (SELECT count(*) FROM (SELECT n, lag(n) OVER (PARTITION BY g ORDER BY n) AS p FROM (SELECT DISTINCT g, n FROM m) x) y "
        "   WHERE n <> p + 1) "
        "+ (SELECT count(*) FROM (SELECT DISTINCT a FROM m) z WHERE a NOT IN (SELECT \"Facctid\" FROM qpyeyjlj))");
    if (std::string(PQgetvalue(refused.get(), 0, 0)) != "0")
        fail("the floor's checks refused the month");
    db.exec("BEGIN ISOLATION LEVEL SERIALIZABLE");
    db.exec("CREATE TEMP TABLE sums ON COMMIT DROP AS SELECT a AS k, sum(d) AS d, sum(cr) AS c, sum(qd) AS qd, sum(qc) AS qc, "
            "sum(wd) AS wd, sum(wc) AS wc FROM m GROUP BY a");
    // One pass over the chart: the previous closing carried (a Null stored as '' in both months) and
    // the sums added where the account has lines; the server's UPDATE takes an outer join only
    // through a second reference to the table, by its row number.
    auto add = [](const char* column, const std::string& value) {
        return std::string(column) + "=CASE WHEN s.k IS NULL THEN q." + column + " ELSE (" + num(std::string("q.") + column) + "+" + value
               + ")::text END";
    };
    auto carry = [](const char* column, const char* opening, const std::string& value) {
        return std::string(column) + "=CASE WHEN s.k IS NULL THEN coalesce(q." + opening + ",'') ELSE (" + num(std::string("q.") + opening)
               + "+CASE WHEN q.jd='借' THEN " + value + " ELSE -(" + value + ") END)::text END";
    };
    db.exec("UPDATE qpyeyjlj q SET z13=coalesce(q.z13,''), s13=coalesce(q.s13,''), w13=coalesce(q.w13,''), " + add("fydebit1", "s.d")
            + "," + add("fdebit1", "s.d") + "," + add("fycredit1", "s.c") + "," + add("fcredit1", "s.c") + "," + add("sydebit1", "s.qd")
            + "," + add("sdebit1", "s.qd") + "," + add("sycredit1", "s.qc") + "," + add("scredit1", "s.qc") + "," + add("ywdebit1", "s.wd")
            + "," + add("wdebit1", "s.wd") + "," + add("ywcredit1", "s.wc") + "," + add("wcredit1", "s.wc") + ","
            + carry("z1", "z13", "s.d-s.c") + "," + carry("s1", "s13", "s.qd-s.qc") + "," + carry("w1", "w13", "s.wd-s.wc")
            + " FROM qpyeyjlj a LEFT JOIN sums s ON s.k = a.\"Facctid\" WHERE a.jet_rowid = q.jet_rowid");
    db.exec("UPDATE xpzk SET fposted=-1 WHERE " + lines);
    auto rollUp = [&](const std::string& childFilter, bool signedByDirection) {
        std::string select = "SELECT ch.sjkm AS p", set;
        for (const std::string column : kFigures) {
            // the closing balances (the last three) count against a parent of the other side
            const bool balance = column.size() == 2;
            select += std::string(", sum(") + (balance && signedByDirection ? "CASE WHEN ch.jd = pa.jd THEN 1 ELSE -1 END * " : "")
                      + num("ch." + column) + ") AS " + column;
            set += std::string(set.empty() ? "" : ", ") + column + "=r." + column + "::text";
        }
        db.exec("UPDATE qpyeyjlj SET " + set + " FROM (" + select + " FROM qpyeyjlj ch JOIN qpyeyjlj pa ON pa.\"Facctid\" = ch.sjkm WHERE "
                + childFilter + " GROUP BY ch.sjkm) r WHERE r.p = qpyeyjlj.\"Facctid\"");
    };
    rollUp("strpos(ch.\"Facctid\", '-') > 0", false);
    for (int length : {10, 8, 6})
        rollUp("length(ch.\"Facctid\") = " + std::to_string(length), true);
    db.exec("COMMIT");
}

// What the comparison reads of a server book: every figure of the month as an exact decimal, the
// carried columns as stored, and each line's posted mark, in table order.
std::vector<std::vector<std::optional<std::string>>> postedFigures(const QString& book)
{
    serverbench::Connection db(book);
    std::string select = "SELECT \"Facctid\"::text";
    for (const char* column : kFigures)
        select += ", round(" + num(column) + ", 4)::text";
    select += ", z13::text, s13::text, w13::text FROM qpyeyjlj ORDER BY jet_rowid";
    auto rows = serverbench::readRows(db, select).values;
    const auto marks = serverbench::readRows(db, "SELECT (fposted <> 0)::text FROM xpzk ORDER BY jet_rowid").values;
    rows.insert(rows.end(), marks.begin(), marks.end());
    return rows;
}

long long differencesOnServer(const QString& posted, const QString& floor)
{
    const auto a = postedFigures(posted), b = postedFigures(floor);
    long long count = std::abs(qint64(a.size()) - qint64(b.size()));
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        count += a[i] != b[i];
    return count;
}

int runOnServer(const QString& folder, const QString& master)
{
    serverbench::Books books("posting_large");
    books.master(master);
    std::vector<double> posting, floor;
    long long differing = 0;
    for (int k = 0; k < kPairs; ++k) {
        const QString ours = books.clone(QStringLiteral("job"));
        const QString plain = books.clone(QStringLiteral("floor"));
        benchrun::inTurn(k, {[&] { posting.push_back(seconds([&] { productPosting(ours); })); },
                             [&] { floor.push_back(seconds([&] { floorPostingOnServer(plain); })); }});
        differing += differencesOnServer(ours, plain);
    }
    const double p = median(posting), f = median(floor);
    const std::string what = postingCaption();
    std::printf("on the server %s (book copies in %s)\n", qPrintable(serverbench::server().serverCaption()), qPrintable(folder));
    std::printf("%-44s %10s %10s %8s %6s\n", "operation", "time", "floor", "ratio", "goal");
    std::printf("%-44s %9.3fs %9.3fs %7.2fx %5.1fx\n", ("posting " + sizes()).c_str(), p, f, p / f, 1.5);
    std::printf("rows whose month figures differ from the floor's, over every pair: %lld\n", differing);
    benchrun::ratioLine(serverbench::named(what.c_str()).c_str(), p, f, 1.5);
    return differing == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchrun::Session session("posting_large", application.arguments());
    const QString& folder = session.folder();
    try {
        const QString master = session.createBook({QStringLiteral("过账账套"), QStringLiteral("过账测试有限公司"), 4, {4, 2, 2, 2, 0, 0}}, fill);
        if (serverbench::onServer())
            return runOnServer(folder, master);

        std::vector<double> posting, floor;
        const QString ours = folder + QStringLiteral("/ours.qpl");
        const QString plain = folder + QStringLiteral("/floor.qpl");
        // CORVANE_BENCH_INSTRUCTIONS=1: one pair counted in instructions instead of timed, for a
        // machine whose cores are all busy
        if (qEnvironmentVariableIntValue("CORVANE_BENCH_INSTRUCTIONS") == 1) {
            for (const QString& copy : {ours, plain}) {
                QFile::remove(copy);
                QFile::copy(master, copy);
            }
            const long long job = instructions([&] { productPosting(ours); });
            const long long base = instructions([&] { floorPosting(plain); });
            const long long differing = differences(ours, plain);
            std::printf("instructions: job %lld, floor %lld, ratio %.3fx; rows differing %lld\n", job, base,
                        base > 0 ? double(job) / double(base) : 0.0, differing);
            return differing == 0 ? 0 : 1;
        }
        long long differing = 0;
        for (int k = 0; k < kPairs; ++k) {
            for (const QString& copy : {ours, plain})
                benchrun::copyBook(master, copy);
            benchrun::inTurn(k, {[&] { posting.push_back(seconds([&] { productPosting(ours); })); },
                                 [&] { floor.push_back(seconds([&] { floorPosting(plain); })); }});
            differing += differences(ours, plain);
        }
        const double p = median(posting), f = median(floor);
        std::printf("%-44s %10s %10s %8s %6s\n", "operation", "time", "floor", "ratio", "goal");
        std::printf("%-44s %9.3fs %9.3fs %7.2fx %5.1fx\n", ("posting " + sizes()).c_str(), p, f, p / f, 1.5);
        std::printf("rows whose month figures differ from the floor's, over every pair: %lld\n", differing);
        const std::string what = postingCaption();
        benchrun::ratioLine(what.c_str(), p, f, 1.5);
        return differing == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        fail(e.what());
    }
    return 0;
}
