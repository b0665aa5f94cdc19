// The account-book printer on generated books: a detail ledger of 10,000 lines to a PDF file, and
// "print all" of 2,000 accounts, one job per account as the ledger windows drive it.
#include "platform/print/Printers.h"
#include "platform/ui/Fonts.h"
#include "print/engine/CAPrintDEF.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The directory is made on the first call and deleted with its PDFs when the static is destroyed
// at exit.
QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// The detail ledger's default page setup.
std::shared_ptr<CPageSetup> bookSetup()
{
    return std::make_shared<CPageSetup>(CPageSetup::Defaults(QStringLiteral("ZB_CGMX")));
}

// Every value follows from the line index and the seed, so each run prints the same book. With
// seed 1 the first lines are debit 131, debit 8050 and credit 15969, which leaves the balance at
// -7788, shown as 贷 7788.
void loadLedger(CAPrintDEF& book, int lines, int seed)
{
    QStringList month, day, word, number, abstract, debit, credit, sign, balance;
    qint64 running = 0;
    for (int i = 0; i < lines; ++i) {
        // The remainder plus 100 keeps amounts between 100 and 9,999,999, so no line is zero.
        const qint64 amount = (i * 7919 + seed * 31) % 9999900 + 100;
        const bool isDebit = (i + seed) % 3 != 0;
        running += isDebit ? amount : -amount;
        // Spreads the lines over the year in order: five lines fall in months 1, 3, 5, 8 and 10.
        month << QString::number(i * 12 / std::max(1, lines) + 1);
        day << QString::number(i % 28 + 1);
        word << QStringLiteral("记");
        number << QString::number(i + 1);
        abstract << (i % 50 == 49 ? QStringLiteral("本期合计") : QStringLiteral("收到客户货款 %1 号").arg(i));
        debit << (isDebit ? QString::number(amount) : QString());
        credit << (isDebit ? QString() : QString::number(amount));
        sign << (running >= 0 ? QStringLiteral("借") : QStringLiteral("贷"));
        balance << QString::number(std::llabs(running));
    }
    book.AccountFormat = 10;
    book.SubjectCode = QStringLiteral("1002%1").arg(seed, 4, 10, QLatin1Char('0'));
    book.SubjectName = QStringLiteral("银行存款-账户%1").arg(seed);
    book.AccountBookName = QStringLiteral("基准测试公司");
    book.PeriodYear = QStringLiteral("2024");
    book.ReadDataforList(month, day, word, number, abstract, debit, credit, sign, balance);
}

// These settings are shared by the whole process and stay in force, so each benchmark calls this
// before it prints.
void usePdf(const QString& name)
{
    printing::PrinterSettings& printer = printing::currentPrinter();
    printer.deviceName = printing::pdfPrinterName();
    printer.outputFile = folder().filePath(name);
}

void LedgerToPdf(benchmark::State& state)
{
    usePdf(QStringLiteral("ledger.pdf"));
    // Generating the ledger is inside the timed loop, so its cost counts along with the printing.
    for (auto _ : state) {
        CAPrintDEF book;
        book.setPageSetup(bookSetup());
        loadLedger(book, static_cast<int>(state.range(0)), 1);
        book.setOutput(&printing::SystemPrinter());
        if (!book.PrintB())
            state.SkipWithError("printing failed");
        state.counters["pages"] = book.TotalPage();
    }
}
BENCHMARK(LedgerToPdf)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

void PrintAllAccounts(benchmark::State& state)
{
    usePdf(QStringLiteral("account.pdf"));
    const int accounts = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // One book serves all the accounts. StartPageNumber is set once, before the first, and the
        // page count below is read back from it, so resetting it per account would spoil that
        // count.
        CAPrintDEF book;
        book.setPageSetup(bookSetup());
        book.setOutput(&printing::SystemPrinter());
        book.StartPageNumber = 1;
        for (int a = 0; a < accounts; ++a) {
            // Accounts run from 5 to 44 lines, about 49,000 lines over 2,000 accounts.
            loadLedger(book, 5 + a % 40, a);
            if (!book.PrintB()) {
                state.SkipWithError("printing failed");
                // Leaves only the account loop; SkipWithError is what ends the benchmark's own
                // loop.
                break;
            }
        }
        state.counters["pages"] = book.StartPageNumber - 1;
    }
}
BENCHMARK(PrintAllAccounts)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    // Has to come before QApplication, which picks its platform plugin on construction; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::installFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
