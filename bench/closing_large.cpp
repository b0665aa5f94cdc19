// Closing a month of a large book: 25,000 accounts and 300,000 voucher lines in the year, every line
// audited and none posted into June's period key, so June's balances are carried from May, whose
// figures the chart holds. Times the
// checks, the closing run (one transaction) and the compaction after it, each the median of eight
// closings of fresh copies of June (the run and its floor are a fraction of a second, most of it the
// commit's writes and syncs, which a shared machine stretches at random: three pairs gave ratios from
// 0.6 to 1.6). The run is paired in the same loop with its floor: one plain SQLite
// UPDATE of the chart doing the same assignments on another fresh copy, committed. Prints a table; not
// part of the tests.
//
//   closing_large [folder]
#include "BenchBook.h"
#include "BenchRun.h"
#include "BenchSql.h"
#include "RawSqlite.h"
#include "LargeBook.h"

#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "periodend/store/MonthClosing.h"
#include "platform/dialogs/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

constexpr int kRuns = 8;

// The closing's questions are answered Yes: the benchmark times the work, not the user.
class AnswerYes : public dialogs::Handler {
public:
    int msgBox(const dialogs::MsgBoxRequest&) override { return dialogs::vbYes; }
    std::optional<QString> inputBox(const dialogs::InputBoxRequest&) override { return std::nullopt; }
    std::optional<QString> fileDialog(const dialogs::FileRequest&) override { return std::nullopt; }
    std::optional<QString> folderDialog(const QString&, const QString&) override { return std::nullopt; }
    std::optional<dialogs::FontChoice> fontDialog(const dialogs::FontChoice&, bool) override { return std::nullopt; }
    std::optional<dialogs::PrintRequest> printDialog(const dialogs::PrintRequest&) override { return std::nullopt; }
    std::optional<dialogs::PageSetupRequest> pageSetupDialog(const dialogs::PageSetupRequest&) override
    {
        return std::nullopt;
    }
    int showModal(QDialog&) override { return 0; }
    bool waitUntil(const dialogs::WaitRequest& req) override { return req.ready(); }
};

// One UPDATE doing what the closing of June does to the chart: May's balances and year-to-date sums
// carried into June (Null read as empty), and June's sums into July as their trimmed text or "0".
std::string carryStatement()
{
    std::string sets;
    auto add = [&sets](const std::string& set) { sets += (sets.empty() ? "" : ", ") + set; };
    for (const char* base : {"z", "s", "w", "fdebit", "sdebit", "wdebit", "fcredit", "scredit", "wcredit"}) {
        const std::string b(base), from = "coalesce(" + b + "5, '')";
        add(b + "5 = " + from);
        add(b + "6 = " + from);
        if (b.size() > 1)
            add(b + "7 = CASE WHEN CAST(trim(" + from + ") AS REAL) = 0 THEN '0' ELSE trim(" + from + ") END");
    }
    return "UPDATE qpyeyjlj SET " + sets;
}

// May was posted: the chart holds May's balances and year-to-date sums for the carry to read, among
// them zeros, empty and Null figures and figures with blanks around them, as older releases wrote them.
void postMay(const QString& book)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(book).constData(), &db) != SQLITE_OK)
        benchrun::fail("closing_large", "cannot open the book");
    benchrun::exec(db, "UPDATE qpyeyjlj SET z5 = fdebit1, s5 = '', fdebit5 = fdebit1, fcredit5 = fcredit1, "
                       "sdebit5 = CASE rowid % 3 WHEN 0 THEN '0' ELSE '12.5' END, "
                       "scredit5 = CASE rowid % 4 WHEN 0 THEN ' ' || fcredit1 || ' ' ELSE NULL END, "
                       "wdebit5 = CASE rowid % 2 WHEN 0 THEN '' ELSE '-3.25' END");
    sqlite3_close(db);
}

// The closing's floor: inside one transaction the checks the run makes again from the stored rows (no
// voucher line of June unaudited or unposted, whether June's lines were posted into its period key),
// then the chart's one UPDATE, the month marked closed and the closing's record, committed.
double floorSeconds(const QString& copy)
{
    sqlite3* db = rawsqlite::open(copy);
    const std::string statement = carryStatement();
    const double taken = benchrun::seconds([&] {
        benchrun::exec(db, "BEGIN");
        sqlite3_stmt* check = nullptr;
        sqlite3_prepare_v2(db, "SELECT EXISTS (SELECT 1 FROM xpzk WHERE ue = '6' AND (fposted = 0 OR fchecker IS NULL)), "
                               "EXISTS (SELECT 1 FROM xpzk WHERE fposted <> 0 AND fperiod = '202506')", -1, &check, nullptr);
        const bool refused = sqlite3_step(check) != SQLITE_ROW || sqlite3_column_int(check, 0) != 0;
        const bool posted = sqlite3_column_int(check, 1) != 0;
        sqlite3_finalize(check);
        if (refused || posted)
            benchrun::fail("closing_large", "the floor's checks refused the month");
        benchrun::exec(db, statement);
        // a closed book keeps its settings as qpls3
        benchrun::exec(db, "UPDATE qpls3 SET sfjz6 = -1, ue = '7'");
        benchrun::exec(db, "INSERT INTO jzmessage1 (jzyf, jztime, jzman) VALUES ('6', datetime('now'), 'bench')");
        benchrun::exec(db, "COMMIT");
    });
    sqlite3_close(db);
    return taken;
}

// Chart rows whose carried figures differ between the closed book and the floor's copy, and whether
// the month moved on in both.
long long closingDifferences(const QString& closed, const QString& floor)
{
    std::string sql = "SELECT (SELECT count(*) FROM qpyeyjlj a JOIN f.qpyeyjlj b ON a.rowid = b.rowid WHERE 0";
    for (const char* base : {"z", "s", "w", "fdebit", "sdebit", "wdebit", "fcredit", "scredit", "wcredit"})
        for (int month : {5, 6, 7})
            if (month != 7 || std::string(base).size() > 1)
                sql += std::string(" OR a.") + base + std::to_string(month) + " IS NOT b." + base + std::to_string(month);
    sql += ") + abs((SELECT count(*) FROM qpyeyjlj) - (SELECT count(*) FROM f.qpyeyjlj))"
           " + (SELECT count(*) FROM qpls3 a, f.qpls3 b WHERE a.ue IS NOT b.ue OR (a.sfjz6 <> 0) IS NOT (b.sfjz6 <> 0))"
           " + abs((SELECT count(*) FROM jzmessage1) - (SELECT count(*) FROM f.jzmessage1))";
    return rawsqlite::scalar(closed, sql, floor);
}

void fail(const char* what)
{
    std::fprintf(stderr, "closing_large: %s\n", what);
    std::exit(1);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchrun::Session session("closing_large", application.arguments());
    const QString& folder = session.folder();
    AnswerYes answers;
    dialogs::setHandler(&answers);
    try {
        QString book;
        const double made = benchrun::seconds([&] {
            book = largebook::MakeCurrentBook(folder, QStringLiteral("结账账套"), {25000 * benchrun::scale(), 300000 * benchrun::scale(), 2000, 0});
        });
        postMay(book);
        std::fprintf(stderr, "made the book in %.1f s (%.0f MB)\n", made, double(QFileInfo(book).size()) / 1e6);
        std::vector<double> checks, runs, compactions, floors;
        int wrong = 0;
        for (int i = 0; i < kRuns; ++i) {
            const QString floorCopy = folder + QStringLiteral("/floor%1.qpl").arg(i);
            benchrun::copyBook(book, floorCopy);
            // the two of a pair swap places every other run
            if (i % 2 == 0)
                floors.push_back(floorSeconds(floorCopy));
            const QString copy = folder + QStringLiteral("/结账%1.qpl").arg(i);
            benchrun::copyBook(book, copy);
            mdlDAO::OpenAccountBook(copy);
            mdlGlobal::gstrAcctBookPath = copy;
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET ue = '6', sfjz1 = True, sfjz2 = True, sfjz3 = True, "
                                              "sfjz4 = True, sfjz5 = True, sfjz6 = False"));
            MonthClosing closing;
            bool passed = false;
            checks.push_back(benchrun::seconds([&] {
                passed = closing.RunChecks(closing.ListUncheckedVouchers(), [](const QStringList&) { return false; });
            }));
            if (!passed)
                fail("the checks refused the month");
            runs.push_back(benchrun::seconds([&] {
                if (closing.Run({}) != MonthClosing::Outcome::Closed)
                    fail("the closing did not commit");
            }));
            compactions.push_back(benchrun::seconds([] { MonthClosing::CompactBook(); }));
            if (mdlDAO::GetScalar(QStringLiteral("SELECT ue FROM qpls")).toString() != QStringLiteral("7"))
                fail("the month did not move on");
            mdlDAO::CloseAccountBook();
            if (i % 2)
                floors.push_back(floorSeconds(floorCopy));
            const long long differing = closingDifferences(copy, floorCopy);
            if (differing != 0)
                std::fprintf(stderr, "closing %d: %lld rows differ from the floor's\n", i, differing);
            wrong += differing != 0;
            QFile::remove(floorCopy);
            QFile::remove(copy);
        }
        std::printf("closing June of a book of 25,000 accounts and 300,000 lines (median of %d)\n", kRuns);
        std::printf("  checks      %8.3f s\n", benchrun::median(checks));
        const double run = benchrun::median(runs), floor = benchrun::median(floors);
        std::printf("  closing run %8.3f s  (floor: one UPDATE of the chart %.3f s, %.2fx, goal <= 1.5x)\n", run,
                    floor, run / floor);
        std::printf("  compaction  %8.3f s\n", benchrun::median(compactions));
        std::printf("  closings whose book differs from the floor's: %d\n", wrong);
        benchrun::ratioLine("month-end closing, 25,000 accounts", run, floor, 1.5);
        if (wrong != 0)
            return 1;
    } catch (const std::exception& e) {
        fail(e.what());
    }
    return 0;
}
