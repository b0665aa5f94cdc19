// The detail ledger of one account holding 100,000 voucher lines against a plain SQLite floor that
// reads the same lines; and the trial balance of December with its year-to-date columns over years of
// 300,000, 600,000 and 1,200,000 lines, each run paired with its floor (the same sums by GROUP BY,
// rolled up to the parents) in the same loop, with the growth exponent k over the three sizes. Prints
// the times; not part of the test suite.
//
//   books_detail_large [folder]
#include "BenchRun.h"
#include "BenchSql.h"
#include "LargeBook.h"

#include "books/standard/ACCT_mxz.h"
#include "books/standard/ACCT_yeb.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/jet/Jet.h"
#include "platform/ui/Fonts.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <map>
#include <unordered_map>
#include <sqlite3.h>

namespace {

const char* const kProgram = "books_detail_large";

// Reads every row of the statement, as the floor of a job that must read them.
double floorSeconds(const QString& book, const std::string& sql)
{
    std::vector<double> runs;
    for (int i = 0; i < 3; ++i) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(book.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        runs.push_back(benchrun::seconds([&] {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
                benchrun::fail(kProgram, sqlite3_errmsg(db));
            long long rows = 0;
            while (sqlite3_step(statement) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(statement); ++c)
                    rows += sqlite3_column_bytes(statement, c) >= 0;
            sqlite3_finalize(statement);
        }));
        sqlite3_close(db);
    }
    return benchrun::median(runs);
}

// The trial balance's floor: the month's and the year's sums per line code by GROUP BY, the chart read
// in code order, and every code's sums added to each of its parents (levels of 4, 6 and 8).
double trialFloorSeconds(const QString& book)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(book.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const double taken = benchrun::seconds([&] {
        std::unordered_map<std::string, std::pair<long long, long long>> rolled;
        for (const char* condition : {"ue + 0 = 12", "ue + 0 <= 12"}) {
            const std::string sql = std::string("SELECT facctid1, sum(fdebit), sum(fcredit) FROM xpzk WHERE ") + condition
                                    + " GROUP BY facctid1";
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
                benchrun::fail(kProgram, sqlite3_errmsg(db));
            while (sqlite3_step(statement) == SQLITE_ROW) {
                const std::string code(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
                const long long debit = std::llround(sqlite3_column_double(statement, 1) * 100);
                const long long credit = std::llround(sqlite3_column_double(statement, 2) * 100);
                for (size_t length : {size_t(4), size_t(6), size_t(8)})
                    if (code.size() >= length) {
                        auto& sums = rolled[code.substr(0, length)];
                        sums.first += debit;
                        sums.second += credit;
                    }
            }
            sqlite3_finalize(statement);
        }
        sqlite3_stmt* chart = nullptr;
        sqlite3_prepare_v2(db, "SELECT facctid, kmname, jd, sjkm, z11 FROM qpyeyjlj WHERE facctid <> '' ORDER BY facctid",
                           -1, &chart, nullptr);
        long long total = 0;
        while (sqlite3_step(chart) == SQLITE_ROW) {
            const auto it = rolled.find(reinterpret_cast<const char*>(sqlite3_column_text(chart, 0)));
            total += it == rolled.end() ? 0 : it->second.first;
        }
        sqlite3_finalize(chart);
        if (total < 0)
            std::fprintf(stderr, "%lld\n", total);
    });
    sqlite3_close(db);
    return taken;
}

// The trial balance of December over a year of the given lines, paired with its floor three times.
std::pair<double, double> trialBalancePair(const QString& folder, int lines, int& rows)
{
    const QString book =
        largebook::MakeCurrentBook(folder, QStringLiteral("余额表基准%1").arg(lines), {3000, lines, 0, 0});
    mdlDAO::OpenAccountBook(book);
    mdlGlobal::gstrAcctBookPath = book;
    std::vector<double> jobs, floors;
    for (int i = 0; i < 3; ++i) {
        ACCT_yeb balance;
        balance.PeriodMonthSelected = 12;
        balance.AcctLevelsSelected = 3;
        balance.IsDisplaySumHappen = true;
        jobs.push_back(benchrun::seconds([&] { balance.FormLoad(); }));
        rows = balance.RowCount();
        floors.push_back(trialFloorSeconds(book));
    }
    mdlDAO::CloseAccountBook();
    QFile::remove(book);
    return {benchrun::median(jobs), benchrun::median(floors)};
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
    benchrun::exec(db, "UPDATE xpzk SET facctid1 = " + quoted + ", facctid = " + quoted + " WHERE rowid <= 100000");
    sqlite3_close(db);
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ui::installFontSubstitutions();
    QTemporaryDir temporary;
    const QString folder = benchrun::runFolder(application.arguments(), temporary.path());
    if (folder.isEmpty())
        benchrun::fail(kProgram, "the build's application folder has no System.mdw or Corvane.MDL");
    try {
        mdlDAO::OpenWorkgroupSession();
        const QString book = largebook::MakeCurrentBook(folder, QStringLiteral("明细账基准"), {3000, 300000, 0, 0});
        const QString account = concentrateLines(book);
        const double detailFloor =
            floorSeconds(book, "SELECT ue, fdate, fgroup, fnum, fexp, fdebit, fcredit FROM xpzk WHERE facctid1 = '"
                                   + account.toStdString() + "' ORDER BY ue + 0, fnum + 0, fgroup, fdate, fcash + 0");
        mdlDAO::OpenAccountBook(book);
        mdlGlobal::gstrAcctBookPath = book;
        std::vector<double> detailRuns;
        int detailRows = 0;
        for (int i = 0; i < 3; ++i) {
            ACCT_mxz ledger;
            ledger.StartKjqj = 1;
            ledger.EndKjqj = 12;
            ledger.StartFacctid = ledger.EndFacctid = account;
            detailRuns.push_back(benchrun::seconds([&] { ledger.FormLoad(); }));
            detailRows = ledger.RowCount();
        }
        mdlDAO::CloseAccountBook();
        const double detail = benchrun::median(detailRuns);
        std::printf("detail ledger of %s, %d rows: %.2f s (floor %.2f s, %.1fx)\n", qPrintable(account), detailRows,
                    detail, detailFloor, detail / detailFloor);
        std::fflush(stdout);

        std::vector<std::pair<double, double>> trial;
        const int sizes[] = {300000, 600000, 1200000};
        for (int lines : sizes) {
            int rows = 0;
            trial.push_back(trialBalancePair(folder, lines, rows));
            std::printf("trial balance of December, %d lines, %d rows: %.2f s (floor %.2f s, %.2fx, goal <= 1.5x)\n",
                        lines, rows, trial.back().first, trial.back().second, trial.back().first / trial.back().second);
            std::fflush(stdout);
        }
        std::printf("trial balance growth k = %.2f (floor %.2f; goal k <= 1.05)\n",
                    std::log(trial.back().first / trial.front().first) / std::log(4.0),
                    std::log(trial.back().second / trial.front().second) / std::log(4.0));
        mdlDAO::CloseWorkspace();
    } catch (const jet::JetError& e) {
        benchrun::fail(kProgram, qPrintable(e.description()));
    } catch (const std::exception& e) {
        benchrun::fail(kProgram, e.what());
    }
    return 0;
}
