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
#include "PostingFloor.h"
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
// the job a bookkeeper waits on most: within a quarter of the floor, on a file and on a server
constexpr double kGoal = 1.25;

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

using postingfloor::Text;

Text cell(sqlite3_stmt* s, int column)
{
    if (sqlite3_column_type(s, column) == SQLITE_NULL)
        return std::nullopt;
    return std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, column)), size_t(sqlite3_column_bytes(s, column)));
}

sqlite3_stmt* prepared(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
        fail(sqlite3_errmsg(db));
    return s;
}

// The settings row's columns the posting reads: the period, the audit switch, the quantity decimals,
// the code structure and whether the month is closed.
std::string settingsColumns(const char* asText)
{
    std::string columns = std::string("ue") + asText + ", ij" + asText + ", idpass" + asText + ", slxsws" + asText + ", kmjs" + asText;
    for (int level = 1; level <= 6; ++level)
        columns += ", kmcd" + std::to_string(level) + asText;
    for (int month = 1; month <= 12; ++month)
        columns += ", sfjz" + std::to_string(month) + asText;
    return columns;
}

bool truth(const Text& t) { return t && !t->empty() && *t != "0" && *t != "f" && *t != "false"; }
int whole(const Text& t) { return t ? std::atoi(t->c_str()) : 0; }

postingfloor::Settings settingsOf(const std::vector<Text>& row)
{
    postingfloor::Settings s;
    s.month = whole(row[0]);
    s.year = whole(row[1]);
    s.auditRequired = truth(row[2]);
    s.quantityDecimals = whole(row[3]);
    s.levels = whole(row[4]);
    for (int level = 0; level < 6; ++level)
        s.levelLength[size_t(level)] = whole(row[size_t(5 + level)]);
    if (s.month < 1 || s.month > 12)
        fail("the settings name no month");
    s.closed = truth(row[size_t(11 + s.month - 1)]);
    return s;
}

// The chart's columns the posting reads and writes: the row, its code, parent, side and item category,
// the month's figures, the previous month's closing.
std::string chartColumns(const postingfloor::Settings& s, const std::string& rowid, const char* asText)
{
    std::string columns = rowid + ", \"Facctid\", sjkm, jd, fzhsxm";
    for (const char* name : postingfloor::kNames)
        columns += std::string(", ") + name + std::to_string(s.month) + asText;
    for (int k = 0; k < postingfloor::kCarried; ++k)
        columns += std::string(", ") + postingfloor::kNames[postingfloor::kClosing[k]] + std::to_string(s.previous()) + asText;
    return columns;
}

postingfloor::ChartRow chartRowOf(const std::function<Text(int)>& at, long long rowid)
{
    postingfloor::ChartRow row;
    row.rowid = rowid;
    row.code = at(1).value_or("");
    row.parent = at(2).value_or("");
    row.side = at(3).value_or("");
    row.category = at(4).value_or("");
    for (int f = 0; f < postingfloor::kFigures; ++f)
        row.stored[size_t(f)] = at(5 + f);
    for (int k = 0; k < postingfloor::kCarried; ++k)
        row.previous[size_t(k)] = at(5 + postingfloor::kFigures + k);
    return row;
}

// Every line of the month (the posted ones too, to refuse a month posted already).
std::string lineColumns(const char* asText)
{
    std::string columns;
    for (const char* name : {"facctid1", "fdebit", "fcredit", "sdebit", "scredit", "ffcyamtborrow", "ffcyamtlend", "fgroup", "fnum",
                             "fchecker", "fperiod", "fposted"})
        columns += std::string(columns.empty() ? "" : ", ") + name + asText;
    return columns;
}

postingfloor::Line lineOf(const std::function<Text(int)>& at)
{
    postingfloor::Line l;
    l.account = at(0);
    l.debit = at(1);
    l.credit = at(2);
    l.quantityDebit = at(3);
    l.quantityCredit = at(4);
    l.foreignDebit = at(5);
    l.foreignCredit = at(6);
    l.word = at(7);
    l.number = at(8);
    l.checker = at(9);
    l.period = at(10);
    l.posted = truth(at(11));
    return l;
}

bool everyLineKeyed(const std::vector<postingfloor::Line>& lines, const std::string& key)
{
    return std::all_of(lines.begin(), lines.end(), [&](const postingfloor::Line& l) { return l.period == key; });
}

// The posting on plain SQLite, one transaction: the settings, the chart in table order and the month's
// lines each read once; the refusals, sums, carry and roll-ups in memory; each changed chart row written
// once by its rowid (the month's figures and the carry, or only the carry); the lines marked in one UPDATE.
void floorPosting(const QString& path)
{
    sqlite3* db = openRaw(path);
    exec(db, "BEGIN");
    const auto texts = [](sqlite3_stmt* s) { return [s](int column) { return cell(s, column); }; };
    postingfloor::Settings settings;
    {
        sqlite3_stmt* s = prepared(db, "SELECT " + settingsColumns("") + " FROM qpls3"); // its name while the book is closed
        if (sqlite3_step(s) != SQLITE_ROW)
            fail("no settings row");
        std::vector<Text> row;
        for (int c = 0; c < sqlite3_column_count(s); ++c)
            row.push_back(cell(s, c));
        sqlite3_finalize(s);
        settings = settingsOf(row);
    }
    std::vector<postingfloor::ChartRow> chart;
    {
        sqlite3_stmt* s = prepared(db, "SELECT " + chartColumns(settings, "rowid", "") + " FROM qpyeyjlj");
        while (sqlite3_step(s) == SQLITE_ROW)
            chart.push_back(chartRowOf(texts(s), sqlite3_column_int64(s, 0)));
        sqlite3_finalize(s);
    }
    const std::string month = std::to_string(settings.month);
    std::vector<postingfloor::Line> lines;
    {
        sqlite3_stmt* s = prepared(db, "SELECT " + lineColumns("") + " FROM xpzk WHERE CAST(ue AS INTEGER) = " + month);
        while (sqlite3_step(s) == SQLITE_ROW)
            lines.push_back(lineOf(texts(s)));
        sqlite3_finalize(s);
    }
    if (lines.empty())
        fail("no lines to post");
    const std::vector<postingfloor::Written> rows = postingfloor::post(settings, chart, lines);

    const std::string previous = std::to_string(settings.previous());
    std::string fullSet, carrySet, keep;
    for (int f = 0; f < postingfloor::kFigures; ++f) {
        const std::string column = postingfloor::kNames[f] + month;
        fullSet += (f ? ", " : "") + column + "=?" + std::to_string(f + 1);
        if (f >= postingfloor::kMovements)
            carrySet += (carrySet.empty() ? "" : ", ") + column + "=?" + std::to_string(f + 1);
    }
    for (int k = 0; k < postingfloor::kCarried; ++k) {
        const std::string column = postingfloor::kNames[postingfloor::kClosing[k]] + previous;
        keep += ", " + column + "=IFNULL(?" + std::to_string(postingfloor::kFigures + k + 1) + ", " + column + ")";
    }
    const std::string where = " WHERE rowid=?" + std::to_string(postingfloor::kFigures + postingfloor::kCarried + 1);
    sqlite3_stmt* full = prepared(db, "UPDATE qpyeyjlj SET " + fullSet + keep + where);
    sqlite3_stmt* carry = prepared(db, "UPDATE qpyeyjlj SET " + carrySet + keep + where);
    for (const postingfloor::Written& w : rows) {
        sqlite3_stmt* s = w.full ? full : carry;
        for (int v = 0; v < postingfloor::kFigures + postingfloor::kCarried; ++v) {
            const Text& t = w.values[size_t(v)];
            if (t)
                sqlite3_bind_text(s, v + 1, t->data(), int(t->size()), SQLITE_STATIC);
            else
                sqlite3_bind_null(s, v + 1);
        }
        sqlite3_bind_int64(s, postingfloor::kFigures + postingfloor::kCarried + 1, w.rowid);
        if (sqlite3_step(s) != SQLITE_DONE)
            fail(sqlite3_errmsg(db));
        sqlite3_reset(s);
    }
    sqlite3_finalize(full);
    sqlite3_finalize(carry);
    const std::string key = settings.periodKey();
    exec(db, "UPDATE xpzk SET fposted=-1" + (everyLineKeyed(lines, key) ? std::string() : ", fperiod='" + key + "'")
                 + " WHERE fposted=0 AND CAST(ue AS INTEGER)=" + month);
    exec(db, "COMMIT");
    sqlite3_close(db);
}

// The tables the posting writes.
const char* const kWrittenTables[] = {"qpyeyjlj", "xpzk"};

void productPosting(const QString& path)
{
    mdlDAO::OpenAccountBook(path);
    PostingRun run;
    if (!run.CheckPeriod() || run.Post(PostingRun::Continuity::Stop, {}) != PostingRun::Outcome::Posted)
        fail("the posting was refused");
    mdlDAO::CloseAccountBook();
}

// Rows of the tables the posting writes that differ between the two copies in any column, by value
// and by type, or that only one copy holds.
long long differences(const QString& posted, const QString& floor)
{
    sqlite3* db = openRaw(posted);
    exec(db, "ATTACH '" + std::string(QFile::encodeName(floor).constData()) + "' AS f");
    long long count = 0;
    for (const char* table : kWrittenTables) {
        std::vector<std::string> columns;
        sqlite3_stmt* info = prepared(db, std::string("PRAGMA main.table_info(") + table + ")");
        while (sqlite3_step(info) == SQLITE_ROW)
            columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(info, 1)));
        sqlite3_finalize(info);
        std::string differ;
        for (const std::string& c : columns)
            differ += (differ.empty() ? "" : " OR ") + ("a.\"" + c + "\" IS NOT b.\"" + c + "\" OR typeof(a.\"" + c + "\") <> typeof(b.\"" + c + "\")");
        const std::string t = table;
        count += scalar(db, "SELECT (SELECT count(*) FROM main." + t + " a JOIN f." + t + " b ON a.rowid = b.rowid WHERE " + differ
                                + ") + abs((SELECT count(*) FROM main." + t + ") - (SELECT count(*) FROM f." + t + "))"
                                + " + (SELECT count(*) FROM main." + t + " a WHERE a.rowid NOT IN (SELECT rowid FROM f." + t + "))");
    }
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

// A stored whole number (" 12") as the server reads it, Null for anything else.
std::string wholeOnServer(const std::string& column)
{
    return "CASE WHEN " + column + " ~ '^ *[0-9]+ *$' THEN trim(" + column + ")::integer END";
}

std::function<Text(int)> texts(const PGresult* r, int row)
{
    return [r, row](int column) {
        return PQgetisnull(r, row, column) ? Text() : Text(std::string(PQgetvalue(r, row, column), size_t(PQgetlength(r, row, column))));
    };
}

// The posting through libpq, in one transaction of the isolation the engine gives every transaction:
// the settings, the chart and the month's lines each read once, the same work in memory as on a file;
// the changed chart rows sent once (one COPY into a table of the session) and written by one UPDATE …
// FROM by the engine's row number; the lines marked in one UPDATE.
void floorPostingOnServer(const QString& book)
{
    serverbench::Connection db(book);
    db.exec("BEGIN ISOLATION LEVEL SERIALIZABLE");
    postingfloor::Settings settings;
    {
        const serverbench::Result r = db.query("SELECT " + settingsColumns("::text") + " FROM qpls");
        if (PQntuples(r.get()) != 1)
            fail("no settings row");
        std::vector<Text> row;
        const auto at = texts(r.get(), 0);
        for (int c = 0; c < PQnfields(r.get()); ++c)
            row.push_back(at(c));
        settings = settingsOf(row);
    }
    std::vector<postingfloor::ChartRow> chart;
    {
        const serverbench::Result r = db.query("SELECT " + chartColumns(settings, jet::kPgRowidColumn, "::text") + " FROM qpyeyjlj");
        chart.reserve(size_t(PQntuples(r.get())));
        for (int i = 0; i < PQntuples(r.get()); ++i)
            chart.push_back(chartRowOf(texts(r.get(), i), std::atoll(PQgetvalue(r.get(), i, 0))));
    }
    const std::string month = std::to_string(settings.month);
    std::vector<postingfloor::Line> lines;
    {
        const serverbench::Result r = db.query("SELECT " + lineColumns("::text") + " FROM xpzk WHERE " + wholeOnServer("ue") + " = " + month);
        lines.reserve(size_t(PQntuples(r.get())));
        for (int i = 0; i < PQntuples(r.get()); ++i)
            lines.push_back(lineOf(texts(r.get(), i)));
    }
    if (lines.empty())
        fail("no lines to post");
    const std::vector<postingfloor::Written> written = postingfloor::post(settings, chart, lines);

    serverbench::Rows rows;
    rows.columns.push_back("r");
    std::string create = "CREATE TEMP TABLE posting_rows (r bigint", set;
    const std::string previous = std::to_string(settings.previous());
    for (int v = 0; v < postingfloor::kFigures + postingfloor::kCarried; ++v) {
        const std::string c = "c" + std::to_string(v);
        rows.columns.push_back(c);
        create += ", " + c + " text";
        const std::string column = v < postingfloor::kFigures
                                       ? postingfloor::kNames[v] + month
                                       : postingfloor::kNames[postingfloor::kClosing[v - postingfloor::kFigures]] + previous;
        set += (v ? ", " : "") + column + " = coalesce(p." + c + ", q." + column + ")";
    }
    db.exec(create + ") ON COMMIT DROP");
    rows.values.reserve(written.size());
    for (const postingfloor::Written& w : written) {
        auto& row = rows.values.emplace_back();
        row.push_back(std::to_string(w.rowid));
        row.insert(row.end(), w.values.begin(), w.values.end());
    }
    serverbench::copyRows(db, "posting_rows", rows);
    db.exec("UPDATE qpyeyjlj q SET " + set + " FROM posting_rows p WHERE q." + jet::kPgRowidColumn + " = p.r");
    const std::string key = settings.periodKey();
    db.exec("UPDATE xpzk SET fposted=-1" + (everyLineKeyed(lines, key) ? std::string() : ", fperiod='" + key + "'")
            + " WHERE fposted=0 AND " + wholeOnServer("ue") + " = " + month);
    db.exec("COMMIT");
}

// Every row of the tables the posting writes, every column as the server prints the row, in the
// engine's row order.
std::vector<std::string> writtenRows(const QString& book)
{
    serverbench::Connection db(book);
    std::vector<std::string> rows;
    for (const std::string table : kWrittenTables) {
        const serverbench::Result r = db.query("SELECT md5(t::text) FROM " + table + " t ORDER BY " + jet::kPgRowidColumn);
        for (int i = 0; i < PQntuples(r.get()); ++i)
            rows.emplace_back(PQgetvalue(r.get(), i, 0));
        rows.emplace_back(table); // the tables apart
    }
    return rows;
}

long long differencesOnServer(const QString& posted, const QString& floor)
{
    const auto a = writtenRows(posted), b = writtenRows(floor);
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
    std::printf("%-44s %9.3fs %9.3fs %7.2fx %5.1fx\n", ("posting " + sizes()).c_str(), p, f, p / f, kGoal);
    std::printf("rows of the chart and the lines that differ from the floor's in any column, over every pair: %lld\n", differing);
    benchrun::ratioLine(serverbench::named(what.c_str()).c_str(), p, f, kGoal);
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
        std::printf("%-44s %9.3fs %9.3fs %7.2fx %5.1fx\n", ("posting " + sizes()).c_str(), p, f, p / f, kGoal);
        std::printf("rows of the chart and the lines that differ from the floor's in any column, over every pair: %lld\n", differing);
        const std::string what = postingCaption();
        benchrun::ratioLine(what.c_str(), p, f, kGoal);
        return differing == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        fail(e.what());
    }
    return 0;
}
