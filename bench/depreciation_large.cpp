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

#include "assets/DepreciationRun.h"
#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

const int kAssets = 20000 * benchrun::scale();
constexpr int kPlainAccounts = 100;  // expense accounts without items
constexpr int kItemAccounts = 20;    // expense accounts kept by department
constexpr int kItemsPerAccount = 10; // 100 + 20 × 10 = 300 pairs
constexpr int kRuns = 3;

const char* const kMethods[] = {"平均年限法", "年数总和法", "双倍余额递减法", "工作量法"};

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "depreciation_large: %s\n", what);
    std::exit(1);
}

// The run's boxes are answered at once: a benchmark has nobody to press 确定.
class SilentDialogs final : public dialogs::Handler {
public:
    int msgBox(const dialogs::MsgBoxRequest&) override { return dialogs::vbOK; }
    std::optional<QString> inputBox(const dialogs::InputBoxRequest&) override { return std::nullopt; }
    std::optional<QString> fileDialog(const dialogs::FileRequest&) override { return std::nullopt; }
    std::optional<QString> folderDialog(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QFont> fontDialog(const QFont&) override { return std::nullopt; }
    std::optional<dialogs::PrintRequest> printDialog(const dialogs::PrintRequest&) override { return std::nullopt; }
    std::optional<dialogs::PageSetupRequest> pageSetupDialog(const dialogs::PageSetupRequest&) override { return std::nullopt; }
    int showModal(QDialog&) override { return 0; }
};

QString q(const QString& text) { return mdlDAO::QuoteSql(text); }

void addAccount(const QString& code, const QString& name, const QString& kind, const QString& items)
{
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO qpyeyjlj (Facctid, kmname, kmxz, fzhsxm, jd, zb, bbhs) VALUES (%1, %2, %3, %4, '借', '三栏帐', 'no')")
                           .arg(q(code), q(name), q(kind), q(items)));
}

void fill()
{
    mdlDAO::Transaction transaction;
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM qpyeyjlj WHERE NOT IsNull(Facctid)"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET ue = 5, sfjz4 = True"));
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM m4box"));
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO m4box (lb, pzlbsx) VALUES ('转', '转帐凭证')"));
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM GdzcInitialize"));
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO GdzcInitialize (BeginYear, BeginUe, SFQYGDZC) VALUES ('2025', '1', True)"));
    addAccount(QStringLiteral("1601"), QStringLiteral("固定资产"), QStringLiteral("固定资产"), QStringLiteral("(无)"));
    addAccount(QStringLiteral("1602"), QStringLiteral("累计折旧"), QStringLiteral("累计折旧"), QStringLiteral("(无)"));
    QStringList pairs; // "account|category|item"
    for (int a = 0; a < kPlainAccounts; ++a) {
        const QString code = QStringLiteral("66%1").arg(a, 4, 10, QChar(u'0'));
        addAccount(code, QStringLiteral("费用") + code, QStringLiteral("普通科目"), QStringLiteral("(无)"));
        pairs << code + QStringLiteral("|(无)|");
    }
    for (int a = 0; a < kItemAccounts; ++a) {
        const QString code = QStringLiteral("51%1").arg(a, 4, 10, QChar(u'0'));
        addAccount(code, QStringLiteral("制造费用") + code, QStringLiteral("普通科目"), QStringLiteral("部门"));
        for (int i = 0; i < kItemsPerAccount; ++i)
            pairs << code + QStringLiteral("|部门|%1").arg(i + 1, 2, 10, QChar(u'0'));
    }
    for (int n = 0; n < kAssets; ++n) {
        const QStringList pair = pairs[n % pairs.size()].split(u'|');
        const QString method = QString::fromUtf8(kMethods[n % 4]);
        const int life = 60 + 12 * (n % 5);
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

// The floor: what the run writes, set-based. The straight-line amount stands for every method; the
// cost of the statements does not depend on the formula.
void floorRun(const QString& path)
{
    sqlite3* db = rawsqlite::open(path);
    const std::string amount = "round((CAST(qcinhertyz AS REAL) - CAST(qcyjjcz AS REAL)) / CAST(qcjtzjue AS REAL), 2)";
    const std::string header = "'2025-01-31', '2025-1-31', '0', 'admin', '202501', '1', '转', '1', 'FD', '结转折旧费用', -1";
    const std::string columns = "Fdate, fdate1, Fattchment, fpreparer, fperiod, ue, Fgroup, Fnum, fmodule, fexp, bj, "
                                "Facctid, facctid1, fclsname1, fobjid1, fobjname1, Fdebit, Fcredit, fcash";
    benchrun::exec(db, "BEGIN");
    benchrun::exec(db, "UPDATE gdzc5 SET uezjl = printf('%.2f%%', 100.0 / CAST(qcjtzjue AS REAL)), "
                       "jtzje = printf('%.2f', min(" + amount + ", CAST(jingzhi AS REAL) - CAST(yjjcz AS REAL))), "
                       "gdzcbf = CASE WHEN " + amount + " + CAST(yjjcz AS REAL) > CAST(jingzhi AS REAL) THEN '2025-01-31' END "
                       "WHERE qczjff <> '' AND qcdecrease = 0 AND (gdzcbf IS NULL OR gdzcbf = '')");
    benchrun::exec(db, "INSERT INTO xpzk (" + columns + ") SELECT " + header + ", kmdm, "
                       "CASE WHEN zjid <> '' THEN kmdm || '-' || zjid ELSE kmdm END, zjhskm, zjid, zjkmname, "
                       "printf('%.2f', sum(CAST(jtzje AS REAL))), '', row_number() OVER (ORDER BY kmdm, zjid) "
                       "FROM gdzc5 WHERE qcdecrease = 0 GROUP BY kmdm, zjid");
    benchrun::exec(db, "INSERT INTO xpzk (" + columns + ") SELECT " + header + ", '1602', '1602', '(无)', '', '', '', "
                       "printf('%.2f', sum(CAST(jtzje AS REAL))), (SELECT count(*) + 1 FROM xpzk) FROM gdzc5 WHERE qcdecrease = 0");
    benchrun::exec(db, "COMMIT");
    sqlite3_close(db);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchrun::Session session("depreciation_large", application.arguments());
    const QString& folder = session.folder();
    SilentDialogs silent;
    dialogs::setHandler(&silent);
    try {
        const QString master = session.createBook(QStringLiteral("折旧账套"), QStringLiteral("折旧测试有限公司"));
        mdlDAO::OpenAccountBook(master);
        fill();
        mdlDAO::CloseAccountBook();

        std::vector<double> times, floors;
        long long mismatches = 0;
        const QString copy = folder + QStringLiteral("/run.qpl");
        for (int k = 0; k < kRuns; ++k) {
            QFile::remove(copy);
            QFile::copy(master, copy);
            mdlDAO::OpenAccountBook(copy);
            DepreciationRun::Options options;
            options.word = QStringLiteral("转");
            DepreciationRun::Outcome outcome{};
            times.push_back(benchrun::seconds([&] { outcome = DepreciationRun().Run(options); }));
            if (outcome != DepreciationRun::Outcome::Booked)
                fail("the run booked no voucher");
            const vb::Cents cards = vb::Cents::fromDouble(vb::Val(mdlDAO::GetScalar(QStringLiteral("SELECT Sum(Val(jtzje)) FROM gdzc5"))));
            const vb::Cents credit = vb::Cents::parse(mdlDAO::GetScalar(QStringLiteral("SELECT fcredit FROM xpzk WHERE fcredit <> ''")));
            const int lines = mdlDAO::GetScalar(QStringLiteral("SELECT Count(*) FROM xpzk")).toInt();
            mismatches += (cards != credit) + (lines != 301);
            mdlDAO::CloseAccountBook();
            const QString plain = folder + QStringLiteral("/floor.qpl");
            QFile::remove(plain);
            QFile::copy(master, plain);
            floors.push_back(benchrun::seconds([&] { floorRun(plain); }));
        }
        const double job = benchrun::median(times), floor = benchrun::median(floors);
        std::printf("%-52s %9s %9s %7s %6s\n", "operation", "median", "floor", "ratio", "goal");
        std::printf("%-52s %8.3fs %8.3fs %6.1fx %6s\n", "depreciation, 20,000 assets, 300 account x item pairs", job, floor,
                    job / floor, "<= 3x");
        std::printf("runs whose voucher disagrees with the cards: %lld\n", mismatches);
        benchrun::ratioLine("depreciation of 20,000 assets", job, floor, 1.5);
        return mismatches == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        fail(e.what());
    }
}
