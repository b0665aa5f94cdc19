// The detail ledger of one account holding 100,000 voucher lines against a plain SQLite floor that
// reads the same lines (each run paired with a run of the floor), and the memory the open ledger holds
// a line against a voucher line's bytes on disk; and the trial balance of December with its year-to-date columns over years of
// 300,000, 600,000 and 1,200,000 lines, each run paired with its floor (the year's lines read once in
// table order, summed by code and rolled up to the parents) in the same loop, with the growth exponent
// k over the three sizes. Prints
// the times; not part of the test suite.
//
//   books_detail_large [folder]
//   books_detail_large --ledger-memory <folder> <book> <account>   (internal) bytes the open ledger holds
#include "BenchBook.h"
#include "BenchRun.h"
#include "BenchSql.h"
#include "FloorCells.h"
#include "RawSqlite.h"
#include "LargeBook.h"

#include "books/standard/ACCT_mxz.h"
#include "books/standard/ACCT_yeb.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/jet/Jet.h"
#include "platform/ui/Fonts.h"

#include <QApplication>
#include <QProcess>
#include <array>
#include <charconv>
#include <string_view>
#include <tuple>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <memory>
#include <unordered_map>
#include <malloc.h>
#include <unistd.h>
#include <sqlite3.h>

namespace {

const char* const kProgram = "books_detail_large";

// A stored amount in whole cents, None for an empty cell.
std::optional<long long> cents(const unsigned char* text)
{
    if (!text || !*text)
        return std::nullopt;
    const char* p = reinterpret_cast<const char*>(text);
    const bool negative = *p == '-';
    p += negative;
    long long units = 0;
    int decimals = -1;
    for (; *p && decimals < 2; ++p) {
        if (*p == '.') {
            decimals = 0;
            continue;
        }
        units = units * 10 + (*p - '0');
        decimals += decimals >= 0;
    }
    for (int d = std::max(decimals, 0); d < 2; ++d)
        units *= 10;
    return negative ? -units : units;
}

// The same ledger as an outsider writes it: the account's lines read once through the index of its
// code and month, in the order the index holds them (months as their stored texts order them, a
// month's lines as stored), each put with its month as it goes by; a month's lines come in the
// ledger's order and are sorted only when they do not. The nine texts of every row go into one arena.
floorcells::Sheet floorLedgerCells(sqlite3* db, const std::string& account)
{
    const auto prepare = [&](const char* sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
            benchrun::fail(kProgram, sqlite3_errmsg(db));
        sqlite3_bind_text(statement, 1, account.data(), int(account.size()), SQLITE_STATIC);
        return statement;
    };
    const auto view = [](sqlite3_stmt* s, int i) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
        return text ? std::string_view(text, size_t(sqlite3_column_bytes(s, i))) : std::string_view();
    };
    floorcells::Sheet sheet(9);
    const auto number = [&sheet](int row, int column, long long value) {
        sheet.make(row, column, [value](std::string& out) {
            char digits[24];
            out.append(digits, size_t(std::to_chars(digits, digits + sizeof digits, value).ptr - digits));
        });
    };
    std::string direction;
    std::optional<long long> opened;
    int row = sheet.addRow();
    sheet.set(row, 4, "承上年");
    sqlite3_stmt* chart = prepare("SELECT jd, z13, fdebit13, fcredit13 FROM qpyeyjlj WHERE facctid = ?1");
    if (sqlite3_step(chart) == SQLITE_ROW) {
        direction = std::string(view(chart, 0));
        opened = cents(sqlite3_column_text(chart, 1));
        if (const auto debit = cents(sqlite3_column_text(chart, 2)))
            number(row, 5, *debit);
        if (const auto credit = cents(sqlite3_column_text(chart, 3)))
            number(row, 6, *credit);
        if (opened)
            number(row, 8, *opened);
        if (opened.value_or(0) != 0)
            sheet.set(row, 7, direction);
    }
    sqlite3_finalize(chart);

    // a line as held until its month is written: its texts in one arena
    struct Line {
        uint32_t at, group, numberText, summary; // ends of the texts in the arena, from `at`
        long long number, cash;
        std::optional<long long> debit, credit;
        int month, day; // of the date, -1 when it is no yyyy-mm-dd
    };
    std::string texts;
    std::vector<std::vector<Line>> months(13);
    sqlite3_stmt* lines = prepare("SELECT ue, fdate, fgroup, fnum, fexp, fdebit, fcredit, fcash FROM xpzk WHERE facctid1 = ?1");
    while (sqlite3_step(lines) == SQLITE_ROW) {
        const int m = sqlite3_column_int(lines, 0);
        if (m < 1 || m > 12)
            continue;
        const std::string_view date = view(lines, 1);
        Line l{};
        l.at = uint32_t(texts.size());
        if (date.size() >= 10)
            texts.append(date.substr(0, 10));
        texts.append(view(lines, 2));
        l.group = uint32_t(texts.size());
        texts.append(view(lines, 3));
        l.numberText = uint32_t(texts.size());
        texts.append(view(lines, 4));
        l.summary = uint32_t(texts.size());
        l.number = sqlite3_column_int64(lines, 3);
        l.cash = sqlite3_column_int64(lines, 7);
        l.debit = cents(sqlite3_column_text(lines, 5));
        l.credit = cents(sqlite3_column_text(lines, 6));
        l.month = date.size() >= 10 ? (date[5] - '0') * 10 + (date[6] - '0') : -1;
        l.day = date.size() >= 10 ? (date[8] - '0') * 10 + (date[9] - '0') : -1;
        months[size_t(m)].push_back(l);
    }
    sqlite3_finalize(lines);
    const auto dateOf = [&texts](const Line& l) { return std::string_view(texts).substr(l.at, l.month < 0 ? 0 : 10); };
    const auto groupOf = [&texts](const Line& l) {
        const uint32_t from = l.at + (l.month < 0 ? 0 : 10);
        return std::string_view(texts).substr(from, l.group - from);
    };
    const auto before = [&](const Line& a, const Line& b) {
        if (a.number != b.number)
            return a.number < b.number;
        if (groupOf(a) != groupOf(b))
            return groupOf(a) < groupOf(b);
        if (dateOf(a) != dateOf(b))
            return dateOf(a) < dateOf(b);
        return a.cash < b.cash;
    };
    const bool sided = direction == "借" || direction == "贷";
    long long balance = opened.value_or(0), yearDebit = 0, yearCredit = 0;
    bool balanceShown = opened.has_value();
    const auto balanceCells = [&](int r) {
        sheet.set(r, 7, direction);
        if (balanceShown)
            number(r, 8, balance);
    };
    for (int m = 1; m <= 12; ++m) {
        std::vector<Line>& month = months[size_t(m)];
        if (month.empty())
            continue;
        if (!std::is_sorted(month.begin(), month.end(), before))
            std::stable_sort(month.begin(), month.end(), before);
        long long monthDebit = 0, monthCredit = 0;
        for (const Line& l : month) {
            row = sheet.addRow();
            if (l.month >= 0) {
                number(row, 0, l.month);
                number(row, 1, l.day);
            }
            sheet.set(row, 2, groupOf(l));
            sheet.set(row, 3, std::string_view(texts).substr(l.group, l.numberText - l.group));
            sheet.set(row, 4, std::string_view(texts).substr(l.numberText, l.summary - l.numberText));
            if (l.debit)
                number(row, 5, *l.debit);
            if (l.credit)
                number(row, 6, *l.credit);
            monthDebit += l.debit.value_or(0);
            monthCredit += l.credit.value_or(0);
            const long long movement = l.debit.value_or(0) - l.credit.value_or(0);
            balance += direction == "借" ? movement : -movement;
            balanceShown = sided;
            balanceCells(row);
        }
        yearDebit += monthDebit;
        yearCredit += monthCredit;
        for (const auto& [caption, debit, credit] : {std::tuple{"本期合计", monthDebit, monthCredit}, {"本年累计", yearDebit, yearCredit}}) {
            row = sheet.addRow();
            sheet.set(row, 4, caption);
            number(row, 5, debit);
            number(row, 6, credit);
            balanceCells(row);
        }
    }
    return sheet;
}

// Rows of the window that differ from the sheet's in any cell (a missing or extra row counts).
long long sheetDifferences(const std::vector<QStringList>& window, const floorcells::Sheet& floor)
{
    const long long count = window.empty() ? 0 : window.front().size();
    long long differing = std::llabs(count - static_cast<long long>(floor.rows()));
    for (long long r = 0; r < std::min<long long>(count, floor.rows()); ++r)
        for (size_t c = 0; c < window.size() && c < 9; ++c) {
            const std::string_view text = floor.text(int(r), int(c));
            if (window[c][r] != QString::fromUtf8(text.data(), qsizetype(text.size()))) {
                if (differing == 0)
                    std::fprintf(stderr, "detail ledger row %lld column %zu: \"%s\", the floor's \"%.*s\"\n", r, c,
                                 window[c][r].toUtf8().constData(), int(text.size()), text.data());
                ++differing;
                break;
            }
        }
    return differing;
}

long long residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    statm.open(QIODevice::ReadOnly);
    return statm.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

// The child's side of the memory figure: what the loaded ledger of the account adds to the resident
// memory while it is open, in a process that has done nothing else; at the end of the loading, held
// once the memory freed by the loading has gone back to the system, and still held after closing.
int ledgerMemory(const QString& folder, const QString& book, const QString& account)
{
    benchrun::Session session(kProgram, folder);
    benchrun::openBook(book);
    auto ledger = std::make_unique<ACCT_mxz>();
    ledger->StartKjqj = 1;
    ledger->EndKjqj = 12;
    ledger->StartFacctid = ledger->EndFacctid = account;
    malloc_trim(0);
    const long long before = residentBytes();
    ledger->FormLoad();
    const long long loaded = residentBytes() - before;
    malloc_trim(0);
    const long long held = residentBytes() - before;
    const int rows = ledger->RowCount();
    // What stays once the window is closed is not the ledger's: the engine's page cache and the heap
    // left in pieces by the rows read.
    ledger.reset();
    malloc_trim(0);
    std::printf("%lld %d %lld %lld\n", held, rows, loaded, residentBytes() - before);
    return 0;
}

// Bytes a voucher line takes on disk: the pages of xpzk over its rows.
double lineBytesOnDisk(const QString& book)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(book.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT (SELECT sum(pgsize) FROM dbstat WHERE name = 'xpzk'), (SELECT count(*) FROM xpzk)", -1,
                       &s, nullptr);
    double bytes = 0;
    if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_int64(s, 1) > 0)
        bytes = sqlite3_column_double(s, 0) / double(sqlite3_column_int64(s, 1));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return bytes;
}

// December's and the year's debit and credit of an account, in cents.
using TrialSums = std::array<long long, 4>;
struct TrialRows {
    std::vector<std::pair<std::string, TrialSums>> accounts; // in code order
};

// The chart in code order, each account with the sums rolled up to it.
TrialRows trialChartRows(sqlite3* db, const std::unordered_map<std::string, TrialSums>& rolled)
{
    sqlite3_stmt* chart = nullptr;
    sqlite3_prepare_v2(db, "SELECT facctid, kmname, jd, sjkm, z11 FROM qpyeyjlj WHERE facctid <> '' ORDER BY facctid", -1, &chart,
                       nullptr);
    TrialRows rows;
    while (sqlite3_step(chart) == SQLITE_ROW) {
        const std::string code(reinterpret_cast<const char*>(sqlite3_column_text(chart, 0)));
        const auto it = rolled.find(code);
        rows.accounts.emplace_back(code, it == rolled.end() ? TrialSums{} : it->second);
    }
    sqlite3_finalize(chart);
    return rows;
}

// A code's sums added to each of its parents (levels of 4, 6 and 8).
void rollUp(std::unordered_map<std::string, TrialSums>& rolled, const std::string& code, const TrialSums& sums)
{
    for (size_t length : {size_t(4), size_t(6), size_t(8)})
        if (code.size() >= length) {
            TrialSums& to = rolled[code.substr(0, length)];
            for (size_t i = 0; i < 4; ++i)
                to[i] += sums[i];
        }
}

// The trial balance's floor as an outsider writes it: the year's lines read once in table order, no
// engine sort, each line's December and year sums added to its code in a hash (amounts in cents from
// their texts), every code rolled up to its parents, the chart in code order.
TrialRows trialFloor(sqlite3* db)
{
    std::unordered_map<std::string, TrialSums> byCode;
    sqlite3_stmt* lines = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT facctid1, ue, fdebit, fcredit FROM xpzk", -1, &lines, nullptr) != SQLITE_OK)
        benchrun::fail(kProgram, sqlite3_errmsg(db));
    std::string code;
    while (sqlite3_step(lines) == SQLITE_ROW) {
        const double month = sqlite3_column_double(lines, 1);
        if (sqlite3_column_type(lines, 1) == SQLITE_NULL || !(month <= 12))
            continue;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(lines, 0));
        code.assign(text ? text : "", size_t(sqlite3_column_bytes(lines, 0)));
        const long long debit = cents(sqlite3_column_text(lines, 2)).value_or(0);
        const long long credit = cents(sqlite3_column_text(lines, 3)).value_or(0);
        TrialSums& sums = byCode[code];
        if (month == 12) {
            sums[0] += debit;
            sums[1] += credit;
        }
        sums[2] += debit;
        sums[3] += credit;
    }
    sqlite3_finalize(lines);
    std::unordered_map<std::string, TrialSums> rolled;
    for (const auto& [lineCode, sums] : byCode)
        rollUp(rolled, lineCode, sums);
    return trialChartRows(db, rolled);
}

// An amount of the window's row table, held in whole cents ("" for none).
long long shownCents(const QString& text)
{
    const QString plain = text.trimmed();
    return plain.isEmpty() ? 0 : plain.toLongLong();
}

// Accounts of the window whose code, month or year figures are not the floor's (a missing or extra
// account counts); the total row is left aside.
long long trialDifferences(const std::vector<QStringList>& window, const TrialRows& floor)
{
    long long differing = 0;
    size_t at = 0;
    for (int r = 0; r < (window.empty() ? 0 : window.front().size()); ++r) {
        const QString code = window[books::tcCode][r].trimmed();
        if (code.isEmpty() || !code.at(0).isDigit())
            continue;
        if (at >= floor.accounts.size() || floor.accounts[at].first != code.toStdString()) {
            if (differing++ == 0)
                std::fprintf(stderr, "trial balance row %d: account %s, the floor's %s\n", r, qPrintable(code),
                             at < floor.accounts.size() ? floor.accounts[at].first.c_str() : "(none)");
            continue;
        }
        const TrialSums& sums = floor.accounts[at++].second;
        const int columns[] = {books::tcMonthDebit, books::tcMonthCredit, books::tcYearDebit, books::tcYearCredit};
        for (size_t i = 0; i < 4; ++i)
            if (shownCents(window[size_t(columns[i])][r]) != sums[i]) {
                if (differing++ == 0)
                    std::fprintf(stderr, "trial balance row %d, account %s, column %d: %s against the floor's %lld\n", r,
                                 qPrintable(code), columns[i], qPrintable(window[size_t(columns[i])][r]), sums[i]);
                break;
            }
    }
    return differing + static_cast<long long>(floor.accounts.size() - std::min(at, floor.accounts.size()));
}

struct TrialPair {
    double job = 0, floor = 0;
    long long wrong = 0;
};

// The trial balance of December over a year of the given lines against its floor, twelve times, each
// taking its turn first as often. The growth over the three sizes is read from these medians,
// so one run slowed by the machine must not move it; with six, a full run once had the 300,000 lines
// at 1.64 times (0.265 s against 0.161 s) where the same books gave 1.08 and 1.09 times at n and 4n.
constexpr int kTrialPairs = 12;
constexpr int kDetailPairs = 10;
TrialPair trialBalancePair(const QString& folder, int lines, int& rows)
{
    const QString book =
        largebook::MakeCurrentBook(folder, QStringLiteral("余额表基准%1").arg(lines), {3000, lines, 0, 0});
    mdlDAO::OpenAccountBook(book);
    mdlGlobal::gstrAcctBookPath = book;
    std::vector<double> jobs, floors;
    TrialPair pair;
    sqlite3* db = rawsqlite::open(book, SQLITE_OPEN_READONLY);
    for (int i = 0; i < kTrialPairs; ++i) {
        ACCT_yeb balance;
        balance.PeriodMonthSelected = 12;
        balance.AcctLevelsSelected = 3;
        balance.IsDisplaySumHappen = true;
        TrialRows floor;
        benchrun::inTurn(i, {[&] { jobs.push_back(benchrun::seconds([&] { balance.FormLoad(); })); },
                             [&] { floors.push_back(benchrun::seconds([&] { floor = trialFloor(db); })); }});
        rows = balance.RowCount();
        pair.wrong += trialDifferences(balance.RowTable(), floor) != 0;
    }
    sqlite3_close(db);
    mdlDAO::CloseAccountBook();
    QFile::remove(book);
    pair.job = benchrun::median(jobs);
    pair.floor = benchrun::median(floors);
    return pair;
}

// Gives the first 100,000 lines one detail account (one without sub-accounts), the account the detail ledger is timed on.
QString concentrateLines(const QString& book)
{
    sqlite3* db = nullptr;
    sqlite3_open(book.toUtf8().constData(), &db);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT x.facctid1 FROM xpzk x WHERE x.facctid1 NOT LIKE '%-%' AND NOT EXISTS (SELECT 1 FROM "
                       "qpyeyjlj q WHERE q.facctid LIKE x.facctid1 || '_%') LIMIT 1", -1, &statement, nullptr);
    QString code;
    if (sqlite3_step(statement) == SQLITE_ROW)
        code = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    const std::string quoted = "'" + code.toStdString() + "'";
    benchrun::exec(db, "UPDATE xpzk SET facctid1 = " + quoted + ", facctid = " + quoted + " WHERE rowid <= " + std::to_string(100000 * benchrun::scale()));
    sqlite3_close(db);
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ui::installFontSubstitutions();
    const QStringList args = application.arguments();
    if (args.size() == 5 && args.at(1) == u"--ledger-memory")
        return ledgerMemory(args.at(2), args.at(3), args.at(4));
    benchrun::Session session(kProgram, application.arguments());
    const QString& folder = session.folder();
    try {
        const QString book = largebook::MakeCurrentBook(folder, QStringLiteral("明细账基准"), {3000, 300000 * benchrun::scale(), 0, 0});
        const QString account = concentrateLines(book);
        benchrun::writeThrough(book);
        benchrun::openBook(book);
        std::vector<double> detailRuns, detailFloors;
        int detailRows = 0;
        long long detailWrong = 0;
        sqlite3* raw = rawsqlite::open(book, SQLITE_OPEN_READONLY);
        // Job and floor swap places every other run. The growth to 16n is read from these medians: with
        // six, a run once had the ledger at 1.38 times at 16n (1.62 s against 1.17 s) where the same
        // program gave 1.30 times in the run before it; ten keep one slowed pair from moving it.
        for (int i = 0; i < kDetailPairs; ++i) {
            ACCT_mxz ledger;
            ledger.StartKjqj = 1;
            ledger.EndKjqj = 12;
            ledger.StartFacctid = ledger.EndFacctid = account;
            std::optional<floorcells::Sheet> floorRows;
            benchrun::inTurn(i, {[&] { detailRuns.push_back(benchrun::seconds([&] { ledger.FormLoad(); })); },
                                 [&] { detailFloors.push_back(benchrun::seconds([&] { floorRows = floorLedgerCells(raw, account.toStdString()); })); }});
            detailRows = ledger.RowCount();
            detailWrong += sheetDifferences(ledger.RowTable(), *floorRows);
        }
        sqlite3_close(raw);
        mdlDAO::CloseAccountBook();
        std::printf("detail ledger rows that differ from the floor's: %lld\n", detailWrong);
        if (detailWrong != 0)
            benchrun::fail(kProgram, "the detail ledger differs from its floor");
        const double detail = benchrun::median(detailRuns), detailFloor = benchrun::median(detailFloors);
        std::printf("detail ledger of %s, %d rows: %.2f s (floor %.2f s, %.1fx)\n", qPrintable(account), detailRows,
                    detail, detailFloor, detail / detailFloor);
        benchrun::ratioLine("detail ledger, 100,000 lines of one account", detail, detailFloor, 1.5);

        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--ledger-memory"), folder, book, account});
        if (!child.waitForFinished(600000) || child.exitCode() != 0)
            benchrun::fail(kProgram, "the memory child failed");
        const QStringList held = QString::fromLatin1(child.readAllStandardOutput()).split(u' ');
        const double perLine = held.value(0).toDouble() / std::max(1, held.value(1).toInt());
        const double onDisk = lineBytesOnDisk(book);
        std::printf("detail ledger memory: %.1f MiB held for %d rows (%.1f MiB at the end of loading), %.0f bytes a "
                    "row; a voucher line on disk %.0f bytes\n",
                    held.value(0).toDouble() / (1 << 20), held.value(1).toInt(), held.value(2).toDouble() / (1 << 20),
                    perLine, onDisk);
        const double staysPerLine = held.value(3).toDouble() / std::max(1, held.value(1).toInt());
        std::printf("detail ledger memory after closing the window: %.1f MiB still held, %.0f bytes a row; the "
                    "window's own %.0f bytes a row (%.2fx a line on disk)\n",
                    held.value(3).toDouble() / (1 << 20), staysPerLine, perLine - staysPerLine,
                    (perLine - staysPerLine) / onDisk);
        char detailText[96];
        std::snprintf(detailText, sizeof detailText, "%.0f bytes held a line, %.0f on disk", perLine, onDisk);
        benchrun::goalLine("detail ledger memory a line / a line on disk", perLine / onDisk, "x", 2, detailText);

        std::vector<TrialPair> trial;
        const int sizes[] = {300000, 600000, 1200000};
        long long trialWrong = 0;
        for (int lines : sizes) {
            int rows = 0;
            trial.push_back(trialBalancePair(folder, lines, rows));
            const TrialPair& t = trial.back();
            trialWrong += t.wrong;
            std::printf("trial balance of December, %d lines, %d rows: %.2f s (floor %.2f s, %.2fx, goal <= 1.5x); "
                        "runs that differ from the floor: %lld\n",
                        lines, rows, t.job, t.floor, t.job / t.floor, t.wrong);
            const QByteArray what = QStringLiteral("trial balance, %1 lines").arg(lines).toUtf8();
            benchrun::ratioLine(what.constData(), t.job, t.floor, 1.5);
        }
        std::printf("trial balance runs that differ from the floor: %lld\n", trialWrong);
        if (trialWrong != 0)
            benchrun::fail(kProgram, "the trial balance differs from its floor");
        const double k = std::log(trial.back().job / trial.front().job) / std::log(4.0);
        const double floorK = std::log(trial.back().floor / trial.front().floor) / std::log(4.0);
        std::printf("trial balance growth k = %.2f (floor %.2f; goal k <= 1.05 or the floor's)\n", k, floorK);
        benchrun::growthLine("trial balance growth, 300,000 to 1,200,000 lines", k, floorK, 1.05);
    } catch (const jet::JetError& e) {
        benchrun::fail(kProgram, qPrintable(e.description()));
    } catch (const std::exception& e) {
        benchrun::fail(kProgram, e.what());
    }
    return 0;
}
