// The frame of the two current-account pages (detail ledger and aging analysis): one account of the
// selection at a time on a ledger page, stepping through the accounts, the preview pane, printing of
// every account and the page setup of the page's print type.
#pragma once

#include "currentaccounts/CurrentAccountBook.h"

#include <QDialog>
#include <memory>
#include <vector>

class CAPrintDEF;
class CPageSetup;
class QAction;
class QCheckBox;
class QToolBar;
class XAccount;
class ctlPreviewAndPrint;

class CurrentAccountPage : public QDialog {
    Q_OBJECT
public:
    ~CurrentAccountPage() override;

    CurrentAccountBook::Selection Selection;

    virtual void FormLoad() = 0;
    virtual void FormUnLoad() = 0;
    // Builds and shows the current account.
    virtual void PassData() = 0;

    void MoveFirst();
    void MovePrevious();
    void MoveNext();
    void MoveLast();
    void PreviewBook();
    void PrintAllAccounts();
    void ShowPageSetup();
    void setIncludeWrittenOff(bool on);

    QString CurrentAccount() const { return current_ < 0 ? QString() : accounts_[size_t(current_)].key; }
    const std::vector<CurrentAccountBook::Account>& AccountList() const { return accounts_; }
    QString FullName() const { return name_.fullName; }
    // The printer of the last preview, or null.
    CAPrintDEF* PreviewObject() const { return preview_.get(); }
    QAction* button(int index) const;

    XAccount* XAccount1 = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QCheckBox* Check1 = nullptr;
    ctlPreviewAndPrint* uctlAccountPP1 = nullptr;

protected:
    CurrentAccountPage(const QString& formName, const QString& caption, int pageFormat, const QString& printType,
                       QWidget* parent);
    // The toolbar's buttons, then "包括已核销资料" after the widgets a page adds between.
    void addButtons(const std::vector<std::pair<QString, QString>>& buttons, const std::function<void(int)>& click);
    // The first ten buttons every current-account page has (close … export), then the page's own.
    static std::vector<std::pair<QString, QString>> pageButtons(const std::vector<std::pair<QString, QString>>& own);
    void addIncludeBox();

    // A printer loaded with the current account's rows.
    virtual std::unique_ptr<CAPrintDEF> makePrinter(const std::shared_ptr<CPageSetup>& setup) const = 0;
    // True when the account has only an opening row with zero amounts (print all skips it).
    virtual bool onlyEmptyOpeningRow() const = 0;

    const CurrentAccountBook::Account* account() const { return current_ < 0 ? nullptr : &accounts_[size_t(current_)]; }
    void selectAccounts(bool datedPrefixOnly);
    void goTo(int position);
    void showCaption();
    // The page without an account: heads and the first columns of its one body row emptied.
    void showEmptyPage(int columns);
    // Sets the printer's header from the page.
    void setPrinterHeader(CAPrintDEF& printer, int format) const;
    void openSelectionDialog();

    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    CurrentAccountBook::BookSettings settings_;
    std::vector<CurrentAccountBook::Account> accounts_;
    int current_ = -1;
    CurrentAccountBook::AccountName name_;

private:
    QString printType_;
    std::vector<QAction*> buttons_;
    std::unique_ptr<CAPrintDEF> preview_;
};
