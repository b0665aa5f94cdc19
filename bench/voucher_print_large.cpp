// Printing a month of vouchers to a PDF file through the print-vouchers dialog: 3,000 vouchers of ten
// lines each, from the work table to the last page. Prints the time, the pages and the file size;
// not part of the tests.
//
//   voucher_print_large [folder]
#include "BenchRun.h"
#include "BenchSql.h"

#include "bookadmin/NewAcctBook.h"
#include "core/mdlDAO.h"
#include "platform/print/Printers.h"
#include "platform/ui/Fonts.h"
#include "print/VoucherPrinter.h"
#include "vouchers/manage/VCH_dy.h"
#include "vouchers/manage/basVoucherPrint.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kVouchers = 3000;
constexpr int kLinesPerVoucher = 10;

void fail(const char* what) { benchrun::fail("voucher_print_large", what); }

using benchrun::exec;

std::string two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }
std::string amount(long long cents) { return std::to_string(cents / 100) + "." + two(int(cents % 100)); }

// A small chart and one month of audited vouchers, each line on its own account, debits then credits.
void fill(const QString& path)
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
    for (int v = 1; v <= kVouchers; ++v) {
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
    QTemporaryDir temporary;
    const QString folder = benchrun::runFolder(application.arguments(), temporary.path());
    if (folder.isEmpty())
        fail("the build's application folder has no System.mdw or Corvane.MDL");
    try {
        mdlDAO::OpenWorkgroupSession();
        NewAcctBook::BookSpec spec;
        spec.fileName = QStringLiteral("凭证打印账套");
        spec.bookName = QStringLiteral("打印测试有限公司");
        spec.levels = 2;
        spec.lengths = {4, 2, 0, 0, 0, 0};
        spec.startYear = 2025;
        spec.startMonth = 1;
        spec.userName = QStringLiteral("admin");
        const QString book = NewAcctBook::BookPath(spec.fileName, folder);
        QFile::remove(book);
        NewAcctBook::CreateBook(spec, {}, folder);
        fill(book);
        mdlDAO::OpenAccountBook(book);

        const QString pdf = folder + QStringLiteral("/vouchers.pdf");
        QFile::remove(pdf);
        printing::PrinterSettings& printer = printing::currentPrinter();
        printer.deviceName = printing::pdfPrinterName();
        printer.outputFile = pdf;

        VCH_dy dialog;
        int pages = 0;
        const double took = benchrun::seconds([&] {
            dialog.Initialise(); // builds the work table of the month
            dialog.Output(2);
            if (VoucherPrinter* printed = basVoucherPrint::PrinterOf(*dialog.uctlVoucherPP1))
                pages = printed->TotalPage();
        });
        std::printf("%-52s %9s %7s %10s\n", "operation", "time", "pages", "PDF bytes");
        std::printf("%-52s %8.2fs %7d %10lld\n", "3,000 vouchers x 10 lines of one month to PDF", took, pages,
                    static_cast<long long>(QFile(pdf).size()));
        mdlDAO::CloseWorkspace();
        return QFile(pdf).size() > 0 && dialog.VoucherCount() == kVouchers ? 0 : 1;
    } catch (const std::exception& e) {
        fail(e.what());
    }
    return 0;
}
