// The frame every account-book window is built on: a ledger page showing one account at a time from
// the accounts its selection yields, stepping through them, the list of related accounts, preview and
// printing (one account, or every account with pages numbered on), page setup and export.
//
// The row table holds one text array per page column; element 0 is the opening row and element r−1
// stands on page row r. Amounts are whole cents. Preview and printing read the row table; export
// and drill-down read the page.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "books/store/BookCells.h"
#include "reports/engine/KvTempTable.h"

class CAPrintDEF;
class CAPrintSTD;
class IPrintObject;
class QAction;
class QListWidget;
class QToolBar;
class XAccount;
class ctlPreviewAndPrint;

namespace books {

// The printer object of a book: drawn by the program or placed on stationery. Both printers offer
// the same members by name; apply calls a generic lambda on whichever is held.
struct BookPrinter {
    std::unique_ptr<CAPrintDEF> def;
    std::unique_ptr<CAPrintSTD> stationery;
    BookPrinter();
    ~BookPrinter();
    IPrintObject& object();
    template <class F> void apply(F&& f)
    {
        if (def)
            f(*def);
        else
            f(*stationery);
    }
};

class LedgerWindow : public QDialog {
    Q_OBJECT
public:
    struct FrameValues {
        QString caption;
        QString loadingText;
        int helpContext = 0;
        QString setupKey;
        int printerFormat = 0;
        QString exportName;
        QString setupWarning = QStringLiteral("打印设置读取失败！请与软件供应商联系...");
        bool drawnOnly = false; // never printed on stationery
        QString accountField = QStringLiteral("会计科目"); // the export's first field: "[code]name"
        // The multi-column ledger asks for the start page before a preview too, and offers the number
        // last used when printing every account.
        bool askStartPage = false;
        // Opened modeless by its dialog or a drill-down: the window loads as it first shows.
        bool loadOnShow = false;
    };

    LedgerWindow(const FrameValues& values, QWidget* parent);
    ~LedgerWindow() override;

    void FormLoad();
    void FormUnLoad();

    // ---- Operations of the frame
    void ShowCurrentAccount();
    // A one-page book fills its page its own way.
    virtual void FillPage();
    void GoFirstAccount();
    void GoPreviousAccount();
    void GoNextAccount();
    void GoLastAccount();
    virtual void PreviewBook();
    virtual void PrintAllAccounts();
    void ShowPageSetup();
    virtual void ExportCurrentAccount();
    // Every listed account's rows, opening rows included, into one export; the current account's
    // rows are read again afterwards.
    void ExportAllAccounts();
    // The voucher of the selected page row, read-only; rows without a voucher number open nothing.
    void OpenRowVoucher();
    // Toolbar button by its index (1 …).
    void ToolbarClick(int index);

    // ---- State, for the dialog and tests
    QString CurrentAccount() const { return current_; }
    QString CurrentFullName() const { return fullName_; }
    const QStringList& AccountList() const { return accounts_; }
    const std::vector<QStringList>& RowTable() const { return rows_; }
    int RowCount() const { return rows_.empty() ? 0 : static_cast<int>(rows_.front().size()); }
    // The printer object of the last preview, or null.
    IPrintObject* PreviewObject() const;
    // What the last print of all accounts did: accounts printed, and the number its next page would take.
    int PrintedAccounts() const { return printedAccounts_; }
    int NextPageNumber() const { return nextPageNumber_; }

    XAccount* XAccount1 = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QListWidget* RelatedList = nullptr; // LstMxkm / LstDfkm
    ctlPreviewAndPrint* uctlAccountPP1 = nullptr;
    QAction* button(int index) const;
    // Hides and disables every toolbar button but the listed ones.
    void keepButtons(std::initializer_list<int> kept);
    // The detail ledgers' buttons carry a caption under the picture and their own tool tips; exportAll
    // is button 12, which only they have.
    void captionDetailButtons(QAction* exportAll);

protected:
    // ---- What each book supplies
    virtual void readFixedData() = 0;           // header texts and the window's own fixed data
    virtual QStringList buildAccountList() = 0; // in ascending code order
    virtual void readAccountRows() = 0;         // rows_ for current_ (full name and direction too)
    virtual void callLoader(BookPrinter& printer) = 0;
    virtual std::vector<ExportColumn> exportColumns() const = 0;
    virtual void showSelectionDialog() = 0;
    virtual void showRelatedAccounts() = 0;
    // A click on an account of the related list.
    virtual void openRelatedAccount(const QString& code);
    // The detail ledgers' related list: the other accounts of the voucher on the selected page row.
    void showContraAccounts();
    virtual void setPrinterExtras(BookPrinter&) {}
    // The account shown first after a load; the first of the list unless a book chooses another.
    virtual QString firstAccount() const { return accounts_.isEmpty() ? QString() : accounts_.front(); }
    // True when the row table holds only the opening row with zero amounts (skipped by print all).
    virtual bool onlyEmptyOpeningRow() const = 0;
    // Around a print of every account: a book may read its lines once for the whole run.
    virtual void preparePrintAll() {}
    virtual void finishPrintAll() {}

    // Column indices of the page holding amounts, written through "##0".
    std::vector<int> amountColumns() const;
    // The page's text columns that hold figures (quantities, prices, rates), widened to their widest
    // figure as a page is filled; none on a book of amounts alone, which is filled without a look.
    virtual std::vector<int> figureTextColumns() const { return {}; }
    void resetRows(int columns, int count);

    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // The window's own selection dialog, made on first use, kept with its values while the window
    // is open and unloaded with it.
    template <class D> D& ownDialog()
    {
        if (!ownDialog_) {
            ownDialog_ = new D(this);
            ownDialog_->setWindowFlag(Qt::Window);
        }
        return *static_cast<D*>(ownDialog_.data());
    }

    FrameValues values_;
    QString bookName_;
    QString yearText_;
    QString stdMoneyCode_;
    int periodStart_ = 1;
    int periodEnd_ = 1;
    QStringList accounts_;
    QString current_;
    QString fullName_;
    QString direction_;
    std::vector<QStringList> rows_;
    QStringList relatedCodes_;

    void makeCurrent(const QString& code);
    // One export row of the current account: "[code]name", then each column's value from its cells.
    QStringList exportValues(const std::vector<ExportColumn>& columns, const std::function<QString(int)>& cell) const;
    // Writes the rows into [KV Temp] under the book's export fields and shows the export window.
    void showExport(const std::vector<QStringList>& rows, const QString& exportName);
    // Prints the accounts of the list in turn, pages numbered on from the start page asked for.
    void printAccounts(const QStringList& codes);
    // Loads the page setup and makes the printer object; false (with the warning) when either fails.
    bool preparePrinter(BookPrinter& printer);
    void setPrinterProperties(BookPrinter& printer);

private:
    void buildToolbar();
    // The export rows of an account's rows: the account field, then the fields of exportColumns.
    void appendExportRows(std::vector<QStringList>& out, const QString& code, const QString& fullName,
                          const std::function<QString(int row, int column)>& cell, int rowCount) const;
    void showExport(const std::vector<QStringList>& rows);

    QPointer<QDialog> ownDialog_;
    std::vector<QAction*> buttons_;
    std::unique_ptr<BookPrinter> preview_;
    bool laidOut_ = false;
    bool loaded_ = false;
    int printedAccounts_ = 0;
    int nextPageNumber_ = 0;
};

} // namespace books
