// Recoding a level-1 account of a generated book: 100 detail accounts under it carry 100,000 voucher
// lines, every one of which takes the new code, its line account and the full name of that account.
#include "BenchBook.h"
#include "BenchRun.h"

#include "ledger/store/AccountEditor.h"
#include "platform/jet/Jet.h"
#include "core/mdlDAO.h"

#include <QCoreApplication>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

// Grows with benchrun::scale(), and the "lines" counter reports the scaled figure, so timings at
// different scales can be told apart.
const int kLines = 100000 * benchrun::scale();
constexpr int kMiddleAccounts = 10;
constexpr int kDetailPerMiddle = 10;

// The run's folder, made when the program starts.
benchrun::Session* g_session = nullptr;

// Valid only once main has set g_session; both paths lie in that session's folder.
QString templatePath() { return g_session->path(QStringLiteral("模板.qpl")); }
QString bookPath() { return g_session->path(QStringLiteral("recode.qpl")); }

// An empty parent is stored as SQL Null rather than as an empty string, which is how the level-1
// account is inserted.
void insertAccount(const QString& code, const QString& name, const QString& parent)
{
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO qpyeyjlj (Facctid, kmname, sjkm, zb, kmxz, fzhsxm, jd, bbhs) "
                                      "VALUES (%1, %2, %3, '三栏帐', '普通科目', '(无)', '借', 'no')")
                           .arg(mdlDAO::QuoteSql(code), mdlDAO::QuoteSql(name),
                                parent.isEmpty() ? QStringLiteral("Null") : mdlDAO::QuoteSql(parent)));
}

// The generated book: a model-made book (structure 4-2-2) with the expense account 6602, its ten
// middle accounts of ten detail accounts each, and the voucher lines spread over the details.
void makeTemplate()
{
    g_session->createBook({QStringLiteral("模板"), QStringLiteral("基准单位"), 3, {4, 2, 2, 0, 0, 0}, 2024, 3});
    mdlDAO::OpenAccountBook(templatePath());
    // One transaction spans the accounts and all the voucher lines, so the inserts are not
    // committed one by one.
    mdlDAO::runInTransaction([] {
        insertAccount(QStringLiteral("6699"), QStringLiteral("基准费用"), {});
        QStringList details;
        for (int m = 1; m <= kMiddleAccounts; ++m) {
            // Zero-padding to two digits keeps codes in the 4-2-2 structure: m = 3 gives 669903,
            // and d = 7 under it gives 66990307.
            const QString middle = QStringLiteral("6699%1").arg(m, 2, 10, QLatin1Char('0'));
            insertAccount(middle, QStringLiteral("部门%1").arg(m), QStringLiteral("6699"));
            for (int d = 1; d <= kDetailPerMiddle; ++d) {
                const QString detail = middle + QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
                insertAccount(detail, QStringLiteral("明细%1").arg(d), middle);
                details << detail;
            }
        }
        for (int i = 0; i < kLines; ++i) {
            const QString account = details[i % details.size()];
            // Four consecutive lines share a voucher number (i = 0 to 3 give 1, i = 4 gives 2). %2
            // fills both account columns, and the stored name matches no generated account.
            mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO xpzk (fdate, fperiod, ue, fgroup, fnum, facctid, facctid1, kmname, "
                                              "fdebit) VALUES (#2024-3-5#, '202403', '3', '记', '%1', %2, %2, '旧名', '1.00')")
                                   .arg(i / 4 + 1)
                                   .arg(mdlDAO::QuoteSql(account)));
        }
    });
    mdlDAO::CloseAccountBook();
}

void BM_RecodeLevelOneAccount(benchmark::State& state)
{
    if (!QFile::exists(templatePath()))
        makeTemplate();
    for (auto _ : state) {
        state.PauseTiming();
        // The book recoded by the previous iteration is still open here and has to be closed
        // before its file is replaced.
        if (mdlDAO::IsBookOpen())
            mdlDAO::CloseAccountBook();
        // QFile::copy refuses to overwrite an existing file, so the old copy must go first.
        QFile::remove(bookPath());
        QFile::copy(templatePath(), bookPath());
        QFile(bookPath()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        mdlDAO::OpenAccountBook(bookPath());
        AccountEditor editor;
        editor.LoadAccountFields(QStringLiteral("6699"));
        editor.fields.code = QStringLiteral("6698");
        state.ResumeTiming();
        if (!editor.SaveModification())
            state.SkipWithError("the recode was refused");
    }
    state.counters["lines"] = kLines;
}

// The count is fixed because every iteration needs its own untimed copy and load.
BENCHMARK(BM_RecodeLevelOneAccount)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchrun::Session session("chart_bench", QStringList());
    g_session = &session;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
