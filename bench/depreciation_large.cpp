// The month's depreciation of 20,000 assets spread over 300 expense account × item pairs, through the
// product's own run (amounts, finish dates and the FD voucher). Each figure is the median of runs on
// fresh copies of one generated book; the voucher's total is checked against the cards' amounts.
// Paired in each run with its floor on another copy: the same amounts, rates and finish dates by one
// set-based UPDATE, and the voucher's lines by two INSERT ... SELECT, as plain SQLite.
// Prints a table; not part of the tests.
//
//   depreciation_large [folder]
#include "BenchSql.h"
#include "RawSqlite.h"
#include "BenchBook.h"

#include "assets/store/DepreciationRun.h"
#include "core/Transaction.h"
#include "ledger/store/AuxCategories.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

// Assets are dealt out to the 300 pairs in rotation, so at 20,000 assets the first 200 pairs get
// 67 cards and the other 100 get 66. There must be at least 300 assets, or some pairs stay without
// a card and the voucher misses the 301 lines that main expects.
const int kAssets = 20000 * benchrun::scale();
constexpr int kPlainAccounts = 100;  // expense accounts without items
constexpr int kItemAccounts = 20;    // expense accounts kept by department
constexpr int kItemsPerAccount = 10; // 100 + 20 × 10 = 300 pairs
constexpr int kRuns = 4;

// The index is n % 4 in fill(), and the texts must match the CASE labels in floorRun() exactly: a
// method that no label matches would get a NULL amount there.
const char* const kMethods[] = {"平均年限法", "年数总和法", "双倍余额递减法", "工作量法"};

// Ends the program with status 1, the same status main returns for mismatches. std::exit does not
// unwind the stack, so destructors of main's locals, the session among them, do not run on this
// path.
[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "depreciation_large: %s\n", what);
    std::exit(1);
}

// The run's boxes are answered at once: a benchmark has nobody to press 确定.
class SilentDialogs final : public dialogs::Handler {
public:
    int msgBox(const dialogs::MsgBoxRequest&) override { return dialogs::vbOK; }
    // An empty optional means no value was given; the file, folder, font and printer dialogs below
    // answer in the same way.
    std::optional<QString> inputBox(const dialogs::InputBoxRequest&) override { return std::nullopt; }
    std::optional<QString> fileDialog(const dialogs::FileRequest&) override { return std::nullopt; }
    std::optional<QString> folderDialog(const QString&, const QString&) override { return std::nullopt; }
    std::optional<dialogs::FontChoice> fontDialog(const dialogs::FontChoice&, bool) override { return std::nullopt; }
    std::optional<dialogs::PrintRequest> printDialog(const dialogs::PrintRequest&) override { return std::nullopt; }
    std::optional<dialogs::PageSetupRequest> pageSetupDialog(const dialogs::PageSetupRequest&) override { return std::nullopt; }
    int showModal(QDialog&) override { return 0; }
    // Tests the condition once and returns the result without waiting, so a condition that is not
    // yet met comes back as false.
    bool waitUntil(const dialogs::WaitRequest& req) override { return req.ready(); }
};

// The result is a complete SQL literal, so the placeholders it fills stand without quotes of their
// own, unlike the '%1' placeholders filled with plain numbers and codes.
QString q(const QString& text) { return mdlDAO::QuoteSql(text); }

// `items` names the category the account is kept by, or "(无)" for none. floorRun() reads this back
// from fzhsxm to decide whether the voucher lines of an account are split by item.
void addAccount(const QString& code, const QString& name, const QString& kind, const QString& items)
{
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO qpyeyjlj (Facctid, kmname, kmxz, fzhsxm, jd, zb, bbhs) VALUES (%1, %2, %3, %4, '借', '三栏帐', 'no')")
                           .arg(q(code), q(name), q(kind), q(items)));
}

// Builds the master book once, in a single transaction that takes effect at the Commit on the last
// line. Accounts and departments are written before the cards, because the cards refer to them by
// code.
void fill()
{
    mdlDAO::Transaction transaction;
    // Rows whose Facctid is Null stay in the table; the rest of the chart is replaced by the
    // accounts added below.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM qpyeyjlj WHERE NOT IsNull(Facctid)"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET ue = 5, sfjz4 = True"));
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM m4box"));
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO m4box (lb, pzlbsx) VALUES ('转', '转帐凭证')"));
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM GdzcInitialize"));
    // The start period, month 1 of 2025, has to agree with the period written into floorRun(): the
    // month count, the finish date 2025-01-31 and the voucher's 202501 all depend on it.
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO GdzcInitialize (BeginYear, BeginUe, SFQYGDZC) VALUES ('2025', '1', True)"));
    addAccount(QStringLiteral("1601"), QStringLiteral("固定资产"), QStringLiteral("固定资产"), QStringLiteral("(无)"));
    addAccount(QStringLiteral("1602"), QStringLiteral("累计折旧"), QStringLiteral("累计折旧"), QStringLiteral("(无)"));
    QStringList pairs; // "account|category|item"
    for (int a = 0; a < kPlainAccounts; ++a) {
        // The number is padded to four digits, so a = 7 gives 660007. The department accounts
        // below are built likewise with the prefix 51, which keeps the two groups apart.
        const QString code = QStringLiteral("66%1").arg(a, 4, 10, QChar(u'0'));
        addAccount(code, QStringLiteral("费用") + code, QStringLiteral("普通科目"), QStringLiteral("(无)"));
        // The trailing bar matters: split() keeps empty parts, so the card loop still finds three
        // fields, the last one an empty item.
        pairs << code + QStringLiteral("|(无)|");
    }
    // the voucher's save asks that every department its lines name is still in the book
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM bumen"));
    // Both %1 in the text are replaced by the one argument, giving codes 01 to 10 with names such
    // as 部门01. The same two-digit codes are used in `pairs`.
    for (int i = 0; i < kItemsPerAccount; ++i)
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO bumen (bmdm, bmmc) VALUES ('%1', '部门%1')").arg(i + 1, 2, 10, QChar(u'0')));
    const std::optional<AuxCategories::ItemSource> departments = AuxCategories::ItemSourceByName(QStringLiteral("部门"));
    for (int a = 0; a < kItemAccounts; ++a) {
        const QString code = QStringLiteral("51%1").arg(a, 4, 10, QChar(u'0'));
        addAccount(code, QStringLiteral("制造费用") + code, QStringLiteral("普通科目"), QStringLiteral("部门"));
        // an account kept by department has a sub-account per department, as the chart's editor makes them
        AuxCategories::InsertSubAccounts(code, QStringLiteral("制造费用") + code, QStringLiteral("部门"), *departments, false,
                                         {{QStringLiteral("jd"), QStringLiteral("借")}, {QStringLiteral("bbhs"), QStringLiteral("no")},
                                          {QStringLiteral("kmxz"), QStringLiteral("普通科目")}, {QStringLiteral("zb"), QStringLiteral("三栏帐")}});
        for (int i = 0; i < kItemsPerAccount; ++i)
            pairs << code + QStringLiteral("|部门|%1").arg(i + 1, 2, 10, QChar(u'0'));
    }
    for (int n = 0; n < kAssets; ++n) {
        // 300 is a multiple of both 4 and 5, so the cards of one pair share one method and one
        // life, while the pairs together cover all 20 combinations.
        const QStringList pair = pairs[n % pairs.size()].split(u'|');
        // With the values inserted below and a life of 60 months, the first month comes to 190.00
        // by 平均年限法 (11400 / 60), 316.67 by 年数总和法 (11400 × 5/15 / 12) and 400.00 by 双倍余额递减法 (12000
        // × 2/60). 工作量法 gives 136.80 whatever the life (120 × 11400 / 10000).
        const QString method = QString::fromUtf8(kMethods[n % 4]);
        // Lives run from 60 to 108 months in whole years. All are well above 24, so 双倍余额递减法 takes
        // its declining branch in the first month.
        const int life = 60 + 12 * (n % 5);
        // The arg() calls with several strings fill their placeholders in one pass, so a % inside
        // a value is not taken for a placeholder. %3 and %4 occur twice, since the card holds the
        // method and the life both as current and as opening values. The date 2024-12-31 makes
        // January 2025 month 1.
        mdlDAO::ExecuteSql(
            QStringLiteral("INSERT INTO gdzc5 (daima, mingcheng, leibie, syqk, zjff, qczjff, qcinhertyz, qcyjjcz, qcjtzjue, jtzjue, "
                           "jingzhi, yjjcz, benweibi, changerq, rzrq, kmdm, zjhskm, zjid, zjkmname, uegzl, changegzl, sygzl, bnljzje) "
                           "VALUES (%1, %2, '机器设备', '使用中', %3, %3, '12000.00', '600.00', '%4', '%4', '11000.00', '600.00', "
                           "'12000.00', '2024-12-31', '2024-12-31', %5, %6, %7, %8, '120', '10000', '9000', '0')")
                .arg(q(QStringLiteral("ZC%1").arg(n, 6, 10, QChar(u'0'))), q(QStringLiteral("资产%1").arg(n)), q(method))
                .arg(life)
                .arg(q(pair[0]), q(pair[1]), q(pair[2]), q(pair[2].isEmpty() ? QString() : QStringLiteral("部门") + pair[2])));
    }
    transaction.Commit();
}

// The floor: what the run writes, set-based on plain SQLite. One UPDATE gives every candidate card its
// month's amount, rate and finish date by its method (closed forms of the run's sums and products:
// the sum of the years before the current one, the declining balance after C - 1 years), then the
// voucher's debit lines grouped by account (and item where the account keeps items) and its credit line.
void floorRun(const QString& path)
{
    sqlite3* db = rawsqlite::open(path);
    // months from changerq to the period (2025-01), the month count S, the years L of the life and C of the use
    const std::string inputs =
        "SELECT rowid AS id, zjff AS method, CAST(qcinhertyz AS REAL) AS B, CAST(qcyjjcz AS REAL) AS R, "
        "CAST(CAST(qcjtzjue AS REAL) AS INTEGER) AS N, CAST(changegzl AS REAL) AS T, CAST(benweibi AS REAL) AS V, "
        "CAST(bnljzje AS REAL) AS A, uegzl AS W, CAST(sygzl AS REAL) AS used, jtzjue AS life, "
        "round(CAST(jingzhi AS REAL) * 100) AS net, round(CAST(yjjcz AS REAL) * 100) AS residual, "
        "(2025 - CAST(substr(changerq, 1, 4) AS INTEGER)) * 12 + 1 - CAST(substr(changerq, 6, 2) AS INTEGER) AS months, "
        "zjff <> '不计提折旧' AND (leibie = '房屋及建筑物' OR syqk IN ('使用中', '经营性租出')) AS depreciable "
        "FROM gdzc5 WHERE qczjff <> '' AND qcdecrease = 0 AND (gdzcbf IS NULL OR gdzcbf = '')";
    // Integer division rounds up to whole years: N = 60 gives L = 71 / 12 = 5, and month 13 gives
    // C = 24 / 12 = 2. This needs N and months to be integers, hence the casts in `inputs`. max()
    // counts a card put in use in the period itself as being in its first month. The queries are
    // nested because SQLite cannot use a column alias within the same SELECT list.
    const std::string years = "SELECT *, max(months, 1) AS S, (N + 11) / 12 AS L, (max(months, 1) + 11) / 12 AS C FROM (" + inputs + ")";
    // amount in cents and rate (NULL for none) by method
    const std::string amounts =
        "SELECT id, depreciable, method, net, residual, months, life, used, "
        "CASE method "
        " WHEN '平均年限法' THEN CASE WHEN N <= 0 THEN 0 ELSE round((B - R) / N * 100) END "
        " WHEN '工作量法' THEN CASE WHEN trim(IFNULL(W, '')) = '' THEN 0 ELSE round(CAST(W AS REAL) * (B - R) / T * 100) END "
        " WHEN '年数总和法' THEN round(CASE WHEN N % 12 = 0 OR C <> L THEN (B - R) * (L - C + 1) / (L * (L + 1) / 2.0) / 12 "
        "   ELSE ((B - R) - (B - R) * ((C - 1) * L - (C - 1) * (C - 2) / 2) / (L * (L + 1) / 2.0)) / (N % 12) END * 100) "
        " WHEN '双倍余额递减法' THEN CASE WHEN N < 25 THEN round((B - R) / N * 100) "
        "   WHEN N - S <= 23 THEN max(round(B * 100) - round(A * 100) - round(R * 100), 0) / 24 "
        "   ELSE round((B - A) * pow(1 - 2.0 / L, C - 1) * 2 / (L * 12) * 100) END "
        "END AS cents, "
        "CASE method "
        " WHEN '平均年限法' THEN CASE WHEN N <= 0 THEN 0 ELSE round((B - R) / N * 100) / 100 / B * 100 END "
        " WHEN '工作量法' THEN CASE WHEN trim(IFNULL(W, '')) = '' THEN 0 ELSE round(CAST(W AS REAL) * (B - R) / T * 100) END / 100 / V * 100 "
        " WHEN '年数总和法' THEN (L - C + 1) * 2.0 / (L * (L + 1) * 12.0) * 100 "
        " WHEN '双倍余额递减法' THEN CASE WHEN N < 25 THEN NULL ELSE 2.0 / (L * 12) * 100 END "
        "END AS rate FROM (" + years + ")";
    // A card is finished when this month's amount would take its net value below the residual,
    // when no work is left, or when its life equals the months used. The first test is strict:
    // with net 11000.00 and residual 600.00, an amount of exactly 10400.00 does not finish the
    // card. The column names are unqualified, so they must not also be columns of gdzc5, or the
    // UPDATE finds them ambiguous.
    const std::string finished = "(cents + residual > net OR CASE method WHEN '工作量法' THEN CAST(used AS INTEGER) = 0 "
                                 "ELSE life = CAST(months AS TEXT) END)";
    // Eleven values, matched by position to the first eleven names in `columns`. Both INSERTs
    // share them and append eight values of their own, so a change to one list needs the same
    // change in the other.
    const std::string header = "'2025-01-31', '2025-1-31', '0', 'admin', '202501', '1', '转', '1', 'FD', '结转折旧费用', -1";
    const std::string columns = "Fdate, fdate1, Fattchment, fpreparer, fperiod, ue, Fgroup, Fnum, fmodule, fexp, bj, "
                                "Facctid, facctid1, fclsname1, fobjid1, fobjname1, Fdebit, Fcredit, fcash";
    benchrun::exec(db, "BEGIN");
    // This must come before the INSERTs, which add up the jtzje written here. A finished card
    // takes all that is left above the residual instead of the computed amount. A card that is not
    // depreciable gets an empty amount and keeps its rate and finish date, and a NULL rate leaves
    // uezjl as it was.
    benchrun::exec(db, "UPDATE gdzc5 SET "
                       "jtzje = CASE WHEN NOT a.depreciable THEN '' WHEN " + finished + " THEN printf('%.2f', (net - residual) / 100.0) "
                       "  ELSE printf('%.2f', cents / 100.0) END, "
                       "uezjl = CASE WHEN a.depreciable AND rate IS NOT NULL THEN printf('%.2f%%', rate) ELSE uezjl END, "
                       "gdzcbf = CASE WHEN a.depreciable AND " + finished + " THEN '2025-01-31' ELSE gdzcbf END "
                       "FROM (" + amounts + ") a WHERE gdzc5.rowid = a.id");
    // The accounts are joined with a LEFT JOIN, so a card whose account is not in the chart yields
    // NULL here and is treated as having no items.
    const std::string keepsItems = "IFNULL(q.fzhsxm, '') NOT IN ('', '(无)')";
    // Amounts are summed in whole cents, so no binary fractions build up. A department line gets
    // an account such as 510003-02, a plain one its bare code. Groups with a zero total are
    // dropped before row_number() runs, so the numbering has no gaps, and it follows the first
    // card of each group.
    benchrun::exec(db, "INSERT INTO xpzk (" + columns + ") SELECT " + header + ", code, "
                       "CASE WHEN items THEN code || '-' || item ELSE code END, CASE WHEN items THEN category ELSE '(无)' END, "
                       "item, itemName, printf('%.2f', total / 100.0), '', row_number() OVER (ORDER BY first) FROM ("
                       "SELECT c.kmdm AS code, " + keepsItems + " AS items, CASE WHEN " + keepsItems + " THEN c.zjid ELSE '' END AS item, "
                       "min(c.zjhskm) AS category, CASE WHEN " + keepsItems + " THEN min(c.zjkmname) ELSE '' END AS itemName, "
                       "sum(round(CAST(c.jtzje AS REAL) * 100)) AS total, min(c.rowid) AS first "
                       "FROM gdzc5 c LEFT JOIN qpyeyjlj q ON q.Facctid = c.kmdm WHERE c.qcdecrease = 0 "
                       "GROUP BY c.kmdm, CASE WHEN " + keepsItems + " THEN c.zjid ELSE '' END) WHERE total <> 0");
    // The credit sums the same rounded cents as the debit lines, so the voucher balances. It has
    // to be inserted last: its line number is the count of lines already there plus one, 301 after
    // 300 debits.
    benchrun::exec(db, "INSERT INTO xpzk (" + columns + ") SELECT " + header + ", '1602', '1602', '(无)', '', '', '', "
                       "printf('%.2f', sum(round(CAST(jtzje AS REAL) * 100)) / 100.0), (SELECT count(*) + 1 FROM xpzk) "
                       "FROM gdzc5 WHERE qcdecrease = 0");
    benchrun::exec(db, "COMMIT");
    sqlite3_close(db);
}

// Cards whose amount, rate or finish date, and voucher lines whose account or amounts, differ between
// the run's book and the floor's.
long long differences(const QString& run, const QString& floor)
{
    sqlite3* db = rawsqlite::open(run, SQLITE_OPEN_READONLY);
    benchrun::exec(db, "ATTACH '" + std::string(QFile::encodeName(floor).constData()) + "' AS f");
    // NULL and empty text count as equal, as the two sides may leave a blank field either way.
    // Dates, item names and line numbers are not compared.
    const std::string lines = "SELECT Facctid, facctid1, IFNULL(fclsname1, ''), IFNULL(fobjid1, ''), IFNULL(Fdebit, ''), "
                              "IFNULL(Fcredit, '') FROM ";
    // Cards can be paired by rowid because both books are copies of one master. A card counts once
    // however many of its fields differ, while a voucher line with another amount counts twice,
    // once in each direction. EXCEPT compares distinct rows, so a repeated line does not show
    // here; main's line count covers that for the run's book.
    const std::string sql =
        "SELECT (SELECT count(*) FROM gdzc5 a JOIN f.gdzc5 b ON a.rowid = b.rowid WHERE IFNULL(a.jtzje, '') IS NOT "
        "IFNULL(b.jtzje, '') OR IFNULL(a.uezjl, '') IS NOT IFNULL(b.uezjl, '') OR IFNULL(a.gdzcbf, '') IS NOT IFNULL(b.gdzcbf, '')) "
        "+ (SELECT count(*) FROM (" + lines + "main.xpzk EXCEPT " + lines + "f.xpzk)) "
        "+ (SELECT count(*) FROM (" + lines + "f.xpzk EXCEPT " + lines + "main.xpzk))";
    sqlite3_stmt* s = nullptr;
    // Stays -1 if the query cannot be prepared or gives no row, so that a failed comparison is not
    // taken for zero differences.
    long long count = -1;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        count = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    sqlite3_close(db);
    return count;
}

} // namespace

// Builds and fills one master book, then in each round runs the product and the floor on fresh
// copies, checks the results against each other and prints the medians.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchrun::Session session("depreciation_large", application.arguments());
    const QString& folder = session.folder();
    SilentDialogs silent;
    // Installed before the book is created, so that message boxes raised while creating, filling
    // or running are answered in code.
    dialogs::setHandler(&silent);
    try {
        const QString master = session.createBook(QStringLiteral("折旧账套"), QStringLiteral("折旧测试有限公司"));
        mdlDAO::OpenAccountBook(master);
        fill();
        // The master is closed before it is copied and is not opened again, so the rounds all
        // start from the same finished file.
        mdlDAO::CloseAccountBook();

        std::vector<double> times, floors;
        long long mismatches = 0;
        const QString copy = folder + QStringLiteral("/run.qpl");
        const QString plain = folder + QStringLiteral("/floor.qpl");
        for (int k = 0; k < kRuns; ++k) {
            // A run leaves amounts and a voucher in its book, so a second run on the same copy
            // would start from different data. The file names are reused, which is why both sides
            // close their book before the next round.
            benchrun::copyBook(master, copy);
            benchrun::copyBook(master, plain);
            const auto job = [&] {
                mdlDAO::OpenAccountBook(copy);
                DepreciationRun::Options options;
                options.word = QStringLiteral("转");
                DepreciationRun::Outcome outcome{};
                // Only the run itself is timed here; opening the book and checking the result are
                // left out. The floor's time covers all of floorRun(), including opening and
                // closing its connection.
                times.push_back(benchrun::seconds([&] { outcome = DepreciationRun().Run(options); }));
                // Without a voucher the time would describe a run that did less work, so it is not
                // allowed into the median.
                if (outcome != DepreciationRun::Outcome::Booked)
                    fail("the run booked no voucher");
                // Both totals are turned into cents before they are compared, so rounding noise in
                // the floating-point sum does not count as a difference. Debit lines have an empty
                // fcredit, which leaves the credit line as the one row the next query finds.
                const vb::Cents cards = vb::Cents::fromDouble(vb::Val(mdlDAO::GetScalar(QStringLiteral("SELECT Sum(Val(jtzje)) FROM gdzc5"))));
                const vb::Cents credit = vb::Cents::parse(mdlDAO::GetScalar(QStringLiteral("SELECT fcredit FROM xpzk WHERE fcredit <> ''")));
                const int lines = mdlDAO::GetScalar(QStringLiteral("SELECT Count(*) FROM xpzk")).toInt();
                // Each failed check adds one, so a run can add up to two. 301 is one debit line
                // for each of the 300 pairs plus the single credit line.
                mismatches += (cards != credit) + (lines != 301);
                mdlDAO::CloseAccountBook();
            };
            // k decides which side goes first, so that an advantage from running second, such as a
            // warm file cache, does not fall to the same side in every round.
            benchrun::inTurn(k, {job, [&] { floors.push_back(benchrun::seconds([&] { floorRun(plain); })); }});
            // Compared after both sides have finished and outside both timings.
            const long long differing = differences(copy, plain);
            if (differing != 0)
                std::fprintf(stderr, "cards and voucher lines that differ from the floor's: %lld\n", differing);
            mismatches += differing;
        }
        const double job = benchrun::median(times), floor = benchrun::median(floors);
        std::printf("%-52s %9s %9s %7s %6s\n", "operation", "median", "floor", "ratio", "goal");
        std::printf("%-52s %8.3fs %8.3fs %6.1fx %6s\n", "depreciation, 20,000 assets, 300 account x item pairs", job, floor,
                    job / floor, "<= 1.5x");
        std::printf("runs whose voucher disagrees with the cards, and rows that differ from the floor's: %lld\n", mismatches);
        benchrun::ratioLine("depreciation of 20,000 assets", job, floor, 1.5);
        // The exit status reflects correctness alone: a ratio above the goal is reported but still
        // returns 0 when the books agree.
        return mismatches == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        // Errors thrown while creating, filling, running or checking end up here, and the program
        // stops without printing the table.
        fail(e.what());
    }
}
