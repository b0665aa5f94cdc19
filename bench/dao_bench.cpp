// The data-access layer against raw SQLite on a generated book: single-row INSERTs as SQL text,
// reading every row through a recordset, distinct prefix lookups on an indexed code, and editing rows
// through a dynaset against a prepared UPDATE by rowid.
#include "BenchBook.h"
#include "BenchRun.h"
#include "RawSqlite.h"

#include "core/mdlDAO.h"

#include "platform/jet/Jet.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <vector>

namespace {

const int kRows = 200000 * benchrun::scale();
constexpr int kLookups = 10000;

// The run's folder and workgroup session, made when the program starts.
benchrun::Session* g_session = nullptr;

const char* const kCreate = "CREATE TABLE pzk (Fid LONG, Facctid TEXT(20), Fzy TEXT(40), Fdebit CURRENCY, "
                            "Fcredit CURRENCY, Fdate DATETIME)";

QString account(int i) { return QStringLiteral("1001%1").arg(i % kLookups, 5, 10, QLatin1Char('0')); }

QString bookPath() { return g_session->path(QStringLiteral("bench.qpl")); }

void openFreshBook()
{
    mdlDAO::CloseAccountBook();
    QFile::remove(bookPath());
    auto db = mdlDAO::workspace().createDatabase(bookPath());
    db->execute(QString::fromLatin1(kCreate));
    db->execute(QStringLiteral("CREATE INDEX ixAcct ON pzk (Facctid)"));
    db->execute(QStringLiteral("CREATE TABLE qpls (kmjs LONG)"));
    db->close();
    mdlDAO::OpenAccountBook(bookPath());
}

void BM_InsertThroughExecuteSql(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        openFreshBook();
        state.ResumeTiming();
        mdlDAO::BeginTrans();
        for (int i = 0; i < kRows; ++i)
            mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO pzk (Fid, Facctid, Fzy, Fdebit, Fcredit, Fdate) VALUES (%1, %2, %3, %4, 0, #2024-3-%5#)")
                                   .arg(i)
                                   .arg(mdlDAO::QuoteSql(account(i)), mdlDAO::QuoteSql(QStringLiteral("摘要 %1").arg(i)))
                                   .arg(double(i % 1000) + 0.25)
                                   .arg(i % 28 + 1));
        mdlDAO::CommitTrans();
    }
    state.counters["per_row"] = benchmark::Counter(double(kRows), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_InsertRawPrepared(benchmark::State& state)
{
    const QByteArray path = g_session->path(QStringLiteral("raw.qpl")).toUtf8();
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(QString::fromUtf8(path));
        sqlite3* db = rawsqlite::open(QString::fromUtf8(path), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        sqlite3_exec(db, kCreate, nullptr, nullptr, nullptr);
        sqlite3_exec(db, "CREATE INDEX ixAcct ON pzk (Facctid)", nullptr, nullptr, nullptr);
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO pzk (Fid, Facctid, Fzy, Fdebit, Fcredit, Fdate) VALUES (?, ?, ?, ?, 0, ?)", -1, &s, nullptr);
        for (int i = 0; i < kRows; ++i) {
            const QByteArray acct = account(i).toUtf8();
            const QByteArray zy = QStringLiteral("摘要 %1").arg(i).toUtf8();
            const QByteArray date = QStringLiteral("2024-03-%1 00:00:00").arg(i % 28 + 1, 2, 10, QLatin1Char('0')).toUtf8();
            sqlite3_bind_int(s, 1, i);
            sqlite3_bind_text(s, 2, acct.constData(), int(acct.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(s, 3, zy.constData(), int(zy.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(s, 4, double(i % 1000) + 0.25);
            sqlite3_bind_text(s, 5, date.constData(), int(date.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(s) != SQLITE_DONE)
                state.SkipWithError("the prepared INSERT failed");
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError((std::string("the floor's commit failed: ") + sqlite3_errmsg(db)).c_str());
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.counters["per_row"] = benchmark::Counter(double(kRows), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void ensureFilledBook()
{
    if (mdlDAO::IsBookOpen() && mdlDAO::GetScalar(QStringLiteral("SELECT Count(*) FROM pzk")).toInt() == kRows)
        return;
    openFreshBook();
    mdlDAO::BeginTrans();
    for (int i = 0; i < kRows; ++i)
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO pzk VALUES (%1, '%2', '摘要', %3, 0, #2024-3-1#)")
                               .arg(i).arg(account(i)).arg(double(i % 1000) + 0.25));
    mdlDAO::CommitTrans();
}

void BM_ReadThroughOpenRecordset(benchmark::State& state)
{
    ensureFilledBook();
    double sum = 0;
    for (auto _ : state) {
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM pzk"));
        while (!rs->eof()) {
            sum += rs->field(3).toDouble();
            benchmark::DoNotOptimize(rs->field(1));
            rs->moveNext();
        }
    }
    benchmark::DoNotOptimize(sum);
    state.counters["per_row"] = benchmark::Counter(double(kRows), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ReadRawStepLoop(benchmark::State& state)
{
    ensureFilledBook();
    sqlite3* db = rawsqlite::open(bookPath(), SQLITE_OPEN_READONLY);
    double sum = 0;
    for (auto _ : state) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM pzk ORDER BY rowid", -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_int64(s, 0));
            benchmark::DoNotOptimize(sqlite3_column_text(s, 1));
            benchmark::DoNotOptimize(sqlite3_column_text(s, 2));
            sum += sqlite3_column_double(s, 3);
            benchmark::DoNotOptimize(sqlite3_column_double(s, 4));
            benchmark::DoNotOptimize(sqlite3_column_text(s, 5));
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    benchmark::DoNotOptimize(sum);
    state.counters["per_row"] = benchmark::Counter(double(kRows), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_DistinctPrefixLookups(benchmark::State& state)
{
    ensureFilledBook();
    const QStringList plan = mdlDAO::AcctBook()->queryPlan(QStringLiteral("SELECT Fid FROM pzk WHERE Facctid LIKE '100100001*'"));
    state.SetLabel(plan.join(QStringLiteral("; ")).toStdString());
    qint64 found = 0;
    for (auto _ : state) {
        for (int i = 0; i < kLookups; ++i) {
            auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT Fid, Fdebit FROM pzk WHERE Facctid LIKE '%1*'").arg(account(i)));
            found += rs->recordCount();
        }
    }
    benchmark::DoNotOptimize(found);
    state.counters["per_lookup"] = benchmark::Counter(double(kLookups), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Editing 20,000 rows through a dynaset (edit, two fields, update) against the same changes made
// by one prepared UPDATE by rowid on a plain connection; both run in each iteration, each from the rows
// as they were before it, so the rows must read the same after the second as after the first.
// The counter "ratio" is the first over the second.
const int kEdits = 20000 * benchrun::scale();
// the dynaset's and the prepared UPDATE's seconds, each iteration's: a commit's fsync now and then
// takes many times its usual time, and a sum would carry it into the figure
std::vector<double> g_editTimes[2];

// The edited rows' two fields as stored, in rowid order.
std::string editedRows(sqlite3* db)
{
    std::string rows;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT Fzy, quote(Fdebit) FROM pzk WHERE Fid < ?1 ORDER BY rowid", -1, &s, nullptr);
    sqlite3_bind_int(s, 1, kEdits);
    while (sqlite3_step(s) == SQLITE_ROW)
        for (int c = 0; c < 2; ++c) {
            const auto* text = sqlite3_column_text(s, c);
            rows += text ? reinterpret_cast<const char*>(text) : "<null>";
            rows += '\x1f';
        }
    sqlite3_finalize(s);
    return rows;
}

// The two edited fields of each row as stored, exact copies of SQLite's values, in rowid order.
struct Before {
    std::vector<sqlite3_value*> values;
    Before() = default;
    Before(const Before&) = delete;
    Before& operator=(const Before&) = delete;
    ~Before()
    {
        for (sqlite3_value* v : values)
            sqlite3_value_free(v);
    }
};

void rowsBefore(Before& before)
{
    sqlite3* db = rawsqlite::open(bookPath());
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT Fzy, Fdebit FROM pzk WHERE Fid < ?1 ORDER BY rowid", -1, &s, nullptr);
    sqlite3_bind_int(s, 1, kEdits);
    while (sqlite3_step(s) == SQLITE_ROW)
        for (int c = 0; c < 2; ++c)
            before.values.push_back(sqlite3_value_dup(sqlite3_column_value(s, c)));
    sqlite3_finalize(s);
    sqlite3_close(db);
}

// Writes the edited rows by the one prepared UPDATE by rowid, in one transaction: `bind` gives row i its
// summary (?1) and amount (?2). Both the floor and the restoring of the rows between the sides write so.
template <typename Bind>
void updateEditedRows(sqlite3* db, const std::vector<qint64>& rowids, const Bind& bind, benchmark::State& state, const char* failed)
{
    sqlite3_stmt* s = nullptr;
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db, "UPDATE pzk SET Fzy = ?1, Fdebit = ?2 WHERE rowid = ?3", -1, &s, nullptr);
    for (size_t i = 0; i < rowids.size(); ++i) {
        bind(s, i);
        sqlite3_bind_int64(s, 3, rowids[i]);
        if (sqlite3_step(s) != SQLITE_DONE)
            state.SkipWithError(failed);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        state.SkipWithError((std::string(failed) + ": " + sqlite3_errmsg(db)).c_str());
}

// Puts the edited rows back to what they held before the round, so that whichever side runs second
// changes them as the first did: SQLite leaves a page clean when a row is written with the bytes it
// already holds, and a side writing the other's values again would write nothing to disk.
void restoreRows(sqlite3* db, const std::vector<qint64>& rowids, const Before& before, benchmark::State& state)
{
    updateEditedRows(
        db, rowids,
        [&](sqlite3_stmt* s, size_t i) {
            sqlite3_bind_value(s, 1, before.values[2 * i]);
            sqlite3_bind_value(s, 2, before.values[2 * i + 1]);
        },
        state, "the rows could not be restored");
}

void BM_EditUpdateAgainstPreparedUpdate(benchmark::State& state)
{
    ensureFilledBook();
    double dynaset = 0, prepared = 0;
    int round = 0;
    for (auto _ : state) {
        ++round;
        Before before;
        rowsBefore(before);
        sqlite3* db = rawsqlite::open(bookPath());
        std::vector<qint64> rowids;
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT rowid FROM pzk WHERE Fid < ?1 ORDER BY rowid", -1, &s, nullptr);
        sqlite3_bind_int(s, 1, kEdits);
        while (sqlite3_step(s) == SQLITE_ROW)
            rowids.push_back(sqlite3_column_int64(s, 0));
        sqlite3_finalize(s);

        const auto dynasetSide = [&] {
            auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM pzk WHERE Fid < %1").arg(kEdits), jet::dbOpenDynaset);
            QElapsedTimer timer;
            timer.start();
            mdlDAO::BeginTrans();
            for (int i = 0; !rs->eof(); rs->moveNext(), ++i) {
                rs->edit();
                rs->setField(QStringLiteral("Fzy"), QStringLiteral("摘要 %1 %2").arg(round).arg(i));
                rs->setField(QStringLiteral("Fdebit"), double(i % 1000) + round);
                rs->update();
            }
            mdlDAO::CommitTrans();
            const double t = double(timer.nsecsElapsed());
            rs->close();
            return t;
        };
        const auto preparedSide = [&] {
            QElapsedTimer timer;
            timer.start();
            updateEditedRows(
                db, rowids,
                [&](sqlite3_stmt* u, size_t i) {
                    const QByteArray zy = QStringLiteral("摘要 %1 %2").arg(round).arg(i).toUtf8();
                    sqlite3_bind_text(u, 1, zy.constData(), int(zy.size()), SQLITE_TRANSIENT);
                    // a CURRENCY column holds whole units of 1/10000, as the engine writes it
                    sqlite3_bind_int64(u, 2, (qint64(i % 1000) + round) * 10000);
                },
                state, "the prepared UPDATE failed");
            return double(timer.nsecsElapsed());
        };
        // the two swap places every other round, the rows put back between them
        double dynasetTime = 0, preparedTime = 0;
        std::string first;
        benchrun::inTurn(round - 1, {[&] { dynasetTime = dynasetSide(); },
                                     [&] {
                                         first = editedRows(db);
                                         restoreRows(db, rowids, before, state);
                                     },
                                     [&] { preparedTime = preparedSide(); }});
        dynaset += dynasetTime;
        prepared += preparedTime;
        g_editTimes[0].push_back(dynasetTime / 1e9);
        g_editTimes[1].push_back(preparedTime / 1e9);
        if (editedRows(db) != first)
            state.SkipWithError("the dynaset wrote other values than the prepared UPDATE");
        sqlite3_close(db);
    }
    state.counters["ratio"] = dynaset / prepared;
    state.counters["per_edit"] = benchmark::Counter(double(kEdits), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_InsertThroughExecuteSql)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_InsertRawPrepared)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ReadThroughOpenRecordset)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadRawStepLoop)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DistinctPrefixLookups)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EditUpdateAgainstPreparedUpdate)->Unit(benchmark::kMillisecond)->Iterations(6);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchrun::Session session("dao_bench", QStringList());
    g_session = &session;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (!g_editTimes[1].empty())
        benchrun::ratioLine("edit/update of 20,000 rows through a dynaset", benchrun::median(g_editTimes[0]),
                            benchrun::median(g_editTimes[1]), 1.5);
    benchmark::Shutdown();
    return 0;
}
