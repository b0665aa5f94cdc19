// The general ledger's "print all" on a large book: 3,000 accounts of all levels over a year of
// 300,000 voucher lines, every account printed to a PDF file as the window drives it (one job per
// account, pages numbered on). Prints the times of loading the window and of printing; not part of
// the test suite.
//
//   general_ledger_print [folder]
#include "BenchBook.h"
#include "BenchRun.h"
#include "LargeBook.h"

#include "books/frame/ACCT_Print_StartPageNumber.h"
#include "books/standard/ACCT_zz.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/jet/Jet.h"
#include "platform/print/Printers.h"
#include "platform/ui/Fonts.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {

// Confirms the start-page dialog with page 1 and answers every box with its default.
class Answers final : public dialogs::Handler {
public:
    // The text goes to stderr, which keeps stdout to the figures printed at the end of main.
    int msgBox(const dialogs::MsgBoxRequest& req) override
    {
        std::fprintf(stderr, "box: %s\n", qPrintable(req.text));
        return dialogs::vbOK;
    }
    std::optional<QString> inputBox(const dialogs::InputBoxRequest&) override { return std::nullopt; }
    std::optional<QString> fileDialog(const dialogs::FileRequest&) override { return std::nullopt; }
    std::optional<QString> folderDialog(const QString&, const QString&) override { return std::nullopt; }
    std::optional<dialogs::FontChoice> fontDialog(const dialogs::FontChoice&, bool) override { return std::nullopt; }
    // Accepted as it came, so the request's own values stand; the pickers above return no choice
    // instead.
    std::optional<dialogs::PrintRequest> printDialog(const dialogs::PrintRequest& req) override { return req; }
    std::optional<dialogs::PageSetupRequest> pageSetupDialog(const dialogs::PageSetupRequest& req) override
    {
        return req;
    }
    // The form is not executed here: the start-page form has its OK handler called directly, so
    // that handler's work is done before Accepted is returned. Other forms are rejected.
    int showModal(QDialog& form) override
    {
        if (auto* ask = qobject_cast<ACCT_Print_StartPageNumber*>(&form)) {
            ask->cmdOK_Click();
            return QDialog::Accepted;
        }
        return QDialog::Rejected;
    }
    // Tests the condition once and does not wait; one that is not yet met comes back as false.
    bool waitUntil(const dialogs::WaitRequest& req) override { return req.ready(); }
};

// std::exit does not unwind main, so session and application are not destroyed on this path.
void fail(const char* what)
{
    std::fprintf(stderr, "general_ledger_print: %s\n", what);
    std::exit(1);
}

} // namespace

int main(int argc, char** argv)
{
    // Has to precede QApplication, which picks its platform plugin while being constructed;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ui::installFontSubstitutions();
    benchrun::Session session("general_ledger_print", application.arguments());
    const QString& folder = session.folder();
    Answers answers;
    dialogs::setHandler(&answers);
    try {
        QString book;
        const double made = benchrun::seconds([&] {
            // The scale multiplies the voucher lines alone: at 4 the book has 1,200,000 lines on
            // the same 3,000 accounts.
            book = largebook::MakeCurrentBook(folder, QStringLiteral("总账基准"), {3000, 300000 * benchrun::scale(), 0, 0});
        });
        std::fprintf(stderr, "made the book in %.1f s\n", made);
        mdlDAO::OpenAccountBook(book);
        mdlGlobal::gstrAcctBookPath = book;

        printing::PrinterSettings& printer = printing::currentPrinter();
        printer.deviceName = printing::pdfPrinterName();
        printer.outputFile = folder + QStringLiteral("/总账.pdf");

        ACCT_zz window;
        window.resize(1200, 800);
        // The selection is filled in before FormLoad, so the timed load already sees periods 1 to
        // 12 and the account bounds.
        window.StartKjqj = 1;
        window.EndKjqj = 12;
        window.StartFacctid = QStringLiteral("0");
        window.EndFacctid = QStringLiteral("9999");
        window.Kmjb = 3;
        const double loaded = benchrun::seconds([&] { window.FormLoad(); });
        const double printed = benchrun::seconds([&] { window.PrintAllAccounts(); });
        // The next page number is one past the last page printed: 251 means 250 pages. A megabyte
        // here is 1,000,000 bytes.
        std::printf("general ledger, %lld accounts listed, %d printed, %d pages, %.1f MB of PDF\n",
                    static_cast<long long>(window.AccountList().size()), window.PrintedAccounts(),
                    window.NextPageNumber() - 1, double(QFileInfo(printer.outputFile).size()) / 1e6);
        std::printf("  load (list and first account): %.2f s\n", loaded);
        // 30 s over 3,000 accounts gives 10.0 ms; the max keeps the divisor at 1 when no account
        // was printed.
        std::printf("  print all to PDF:              %.2f s (%.1f ms an account)\n", printed,
                    1000 * printed / std::max(1, window.PrintedAccounts()));
        // The window outlives this call, as it is destroyed at the end of the try block.
        mdlDAO::CloseAccountBook();
    } catch (const jet::JetError& e) {
        fail(qPrintable(e.description()));
    } catch (const std::exception& e) {
        fail(e.what());
    }
    // The handler was registered by address, so it is cleared before answers goes out of scope.
    dialogs::setHandler(nullptr);
    return 0;
}
