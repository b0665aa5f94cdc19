// The detail ledger of one account holding 100,000 voucher lines, and the trial balance of a year
// of 300,000 lines with its year-to-date columns, each against a plain SQLite floor that reads the
// same lines in the same run. Prints the times; not part of the test suite.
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
#include <cstdio>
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
        const double balanceFloor = floorSeconds(
            book, "SELECT facctid1, sum(fdebit), sum(fcredit) FROM xpzk WHERE ue + 0 <= 12 GROUP BY facctid1");

        mdlDAO::OpenAccountBook(book);
        mdlGlobal::gstrAcctBookPath = book;
        std::vector<double> detailRuns, balanceRuns;
        int detailRows = 0, balanceRows = 0;
        for (int i = 0; i < 3; ++i) {
            ACCT_mxz ledger;
            ledger.StartKjqj = 1;
            ledger.EndKjqj = 12;
            ledger.StartFacctid = ledger.EndFacctid = account;
            detailRuns.push_back(benchrun::seconds([&] { ledger.FormLoad(); }));
            detailRows = ledger.RowCount();

            ACCT_yeb balance;
            balance.PeriodMonthSelected = 12;
            balance.AcctLevelsSelected = 3;
            balance.IsDisplaySumHappen = true;
            balanceRuns.push_back(benchrun::seconds([&] { balance.FormLoad(); }));
            balanceRows = balance.RowCount();
        }
        const double detail = benchrun::median(detailRuns), balance = benchrun::median(balanceRuns);
        std::printf("detail ledger of %s, %d rows: %.2f s (floor %.2f s, %.1fx)\n", qPrintable(account), detailRows,
                    detail, detailFloor, detail / detailFloor);
        std::printf("trial balance of December, %d rows: %.2f s (floor %.2f s, %.1fx)\n", balanceRows, balance,
                    balanceFloor, balance / balanceFloor);
        mdlDAO::CloseAccountBook();
        mdlDAO::CloseWorkspace();
    } catch (const jet::JetError& e) {
        benchrun::fail(kProgram, qPrintable(e.description()));
    } catch (const std::exception& e) {
        benchrun::fail(kProgram, e.what());
    }
    return 0;
}
