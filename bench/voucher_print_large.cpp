// Printing a month of vouchers to a PDF file through the print-vouchers dialog: n, 2n and 4n vouchers
// of ten lines each (n = 3,000 unless given), from the work table to the last page, each size twice.
// Prints each time, its pages, the time a page and the growth exponent k of time against size (1 is
// linear); not part of the tests.
//
//   voucher_print_large [folder [n]]
#include "BenchBook.h"
#include "BenchRun.h"
#include "BenchSql.h"

#include "core/mdlDAO.h"
#include "platform/print/Printers.h"
#include "platform/ui/Fonts.h"
#include "print/engine/VoucherPrinter.h"
#include "vouchers/manage/VCH_dy.h"
#include "vouchers/manage/basVoucherPrint.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr int kLinesPerVoucher = 10;

void fail(const char* what) { benchrun::fail("voucher_print_large", what); }

using benchrun::exec;

std::string two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }
std::string amount(long long cents) { return std::to_string(cents / 100) + "." + two(int(cents % 100)); }

// A small chart and one month of audited vouchers, each line on its own account, debits then credits.
void fill(const QString& path, int vouchers)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK)
        fail("cannot open the book");
    exec(db, "PRAGMA synchronous=OFF");
    exec(db, "BEGIN");
    exec(db, "DELETE FROM qpyeyjlj");
    exec(db, "DELETE FROM xpzk");
    exec(db, "UPDATE qpls SET ue='1'");
    for (int a = 0; a < 40; ++a) {
        const std::string code = std::to_string(1001 + a * 10);
        exec(db, "INSERT INTO qpyeyjlj (Facctid, kmname, jd, fzhsxm) VALUES ('" + code + "', '科目" + code +
                     "', '借', '(无)')");
    }
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO xpzk (fdate, fperiod, ue, fgroup, fnum, fcash, fexp, facctid, facctid1, kmname, "
                       "fdebit, fcredit, fattchment, fchecker, fpreparer, fposted) VALUES ('2025-01-15 00:00:00', '202501', "
                       "'1', '记', ?1, ?2, ?3, ?4, ?4, ?5, ?6, ?7, '2', '王主管', '张会计', 0)",
                       -1, &insert, nullptr);
    for (int v = 1; v <= vouchers; ++v) {
        const long long each = 10000 + (v * 7919LL) % 990000;
        for (int k = 1; k <= kLinesPerVoucher; ++k) {
            const bool debit = k <= kLinesPerVoucher / 2;
            const std::string code = std::to_string(1001 + ((v + k) % 40) * 10);
            const std::string values[] = {std::to_string(v), std::to_string(k), "业务摘要" + std::to_string(v), code,
                                          "科目" + code, debit ? amount(each) : "", debit ? "" : amount(each)};
            for (int i = 0; i < 7; ++i)
                sqlite3_bind_text(insert, i + 1, values[i].c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(insert) != SQLITE_DONE)
                fail("insert failed");
            sqlite3_reset(insert);
        }
    }
    sqlite3_finalize(insert);
    exec(db, "COMMIT");
    sqlite3_close(db);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ui::installFontSubstitutions();
    benchrun::Session session("voucher_print_large", application.arguments());
    const QString& folder = session.folder();
    try {
        const int base = application.arguments().size() > 2 ? application.arguments().at(2).toInt() : 3000;
        if (base <= 0)
            fail("the number of vouchers must be positive");
        const QString pdf = folder + QStringLiteral("/vouchers.pdf");
        printing::PrinterSettings& printer = printing::currentPrinter();
        printer.deviceName = printing::pdfPrinterName();
        printer.outputFile = pdf;

        std::printf("%-44s %9s %7s %9s\n", "operation", "time", "pages", "ms/page");
        const int sizes[] = {base, 2 * base, 4 * base};
        QString books[3];
        for (int i = 0; i < 3; ++i)
            books[i] = session.createBook({QStringLiteral("凭证打印账套%1").arg(i + 1), QStringLiteral("打印测试有限公司")},
                                          [&](const QString& path) { fill(path, sizes[i]); });
        // Each size is printed twice, the sizes smallest first and then largest first, and its figure is
        // the mean of the two: timed once each in rising order, the machine's drift over a run of
        // a minute came out as growth.
        double times[3] = {};
        int pages[3] = {};
        bool complete = true;
        for (const int i : {0, 1, 2, 2, 1, 0}) {
            mdlDAO::OpenAccountBook(books[i]);
            QFile::remove(pdf);
            VCH_dy dialog;
            times[i] += benchrun::seconds([&] {
                dialog.Initialise(); // builds the work table of the month
                dialog.Output(2);
                if (VoucherPrinter* printed = basVoucherPrint::PrinterOf(*dialog.uctlVoucherPP1))
                    pages[i] = printed->TotalPage();
            }) / 2;
            complete = complete && QFile(pdf).size() > 0 && dialog.VoucherCount() == sizes[i];
            mdlDAO::CloseAccountBook();
        }
        for (int i = 0; i < 3; ++i) {
            const QString what = QStringLiteral("%1 vouchers x 10 lines of one month to PDF").arg(sizes[i]);
            std::printf("%-44s %8.2fs %7d %9.2f\n", what.toUtf8().constData(), times[i], pages[i],
                        pages[i] ? 1000 * times[i] / pages[i] : 0.0);
        }
        const double k = std::log(times[2] / times[0]) / std::log(4.0);
        std::printf("growth exponent k from 1x to 4x: %.2f (goal <= 1.05)\n", k);
        benchrun::goalLine("voucher printing growth, n to 4n vouchers", k, "k", 1.05);
        char what[96];
        std::snprintf(what, sizeof what, "voucher printing a page, %d vouchers", 4 * base);
        benchrun::goalLine(what, 1000 * times[2] / std::max(1, pages[2]), " ms", 3);
        return complete ? 0 : 1;
    } catch (const std::exception& e) {
        fail(e.what());
    }
    return 0;
}
