// "往来明细账": the voucher lines of the receivable and payable accounts of one current-account kind,
// account by account, each with its write-off state, written-off and remaining amounts, a running
// balance and a total per month. From a line the user opens its voucher, the write-off window and the
// write-off history; the page previews, prints and exports.
#pragma once

#include "currentaccounts/CurrentAccountBook.h"

#include <QDialog>
#include <vector>

class CAPrintDEF;
class QAction;
class QCheckBox;
class QToolBar;
class XAccount;
class ctlPreviewAndPrint;

class CA_mxz : public QDialog {
    Q_OBJECT
public:
    // One row of the page; amounts are cents as text.
    struct Row {
        QString mark, date, word, number, summary, debit, credit, line, direction, balance;
        QString writtenDebit, writtenCredit, remainingDebit, remainingCredit;
    };

    explicit CA_mxz(QWidget* parent = nullptr);
    ~CA_mxz() override;
    // The open ledger, or null.
    static CA_mxz* Loaded();

    CurrentAccountBook::Selection Selection;
    // Set by the write-off and history windows when they changed write-offs.
    static bool IsnoRefresh;

    void FormLoad();
    void FormUnLoad();
    void PassData();
    void IniFacctidArray();
    void ConnetLastKmname();
    void InheritLastMonthData();
    void PassCurrentlyMonthData();
    void DisplayText();

    void WhenPressCheckKey();
    void WhenPressHistoryKey();
    void WhenPressCredenceKey();
    void WhenPressFiltRateKey();
    void WhenPressQuitKey();
    void WhenPressMoveFirstKey();
    void WhenPressMovePreviewKey();
    void WhenPressMoveNextKey();
    void WhenPressMoveLastKey();
    void PreviewBook();
    void PrintAllAccounts();
    void ShowPageSetup();
    void ExportCurrentAccount();
    // Fills [KV Temp] with the page and returns the export field list.
    QString New_lsb();
    void ToolbarClick(int index);
    void setIncludeWrittenOff(bool on);

    const std::vector<Row>& Rows() const { return rows_; }
    const std::vector<CurrentAccountBook::Account>& AccountList() const { return accounts_; }
    QString CurrentAccount() const { return current_ < 0 ? QString() : accounts_[size_t(current_)].key; }
    QString FullName() const { return name_.fullName; }
    // The printer of the last preview, or null.
    CAPrintDEF* PreviewObject() const { return preview_.get(); }

    XAccount* XAccount1 = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QCheckBox* Check1 = nullptr;
    ctlPreviewAndPrint* uctlAccountPP1 = nullptr;
    QAction* button(int index) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    const CurrentAccountBook::Account* account() const { return current_ < 0 ? nullptr : &accounts_[size_t(current_)]; }
    void goTo(int position);
    void addRow(const Row& row) { rows_.push_back(row); }
    qint64 previousBalance() const;
    // The page row the user acts on as a row of the table, or null for none the actions accept.
    Row* actionRow();
    void reloadAfterChild();
    // A printer of the current account's rows; the opening write-off row goes without date, voucher
    // or amounts while the page keeps them for the write-off window.
    std::unique_ptr<CAPrintDEF> makePrinter(const std::shared_ptr<class CPageSetup>& setup) const;
    bool onlyEmptyOpeningRow() const;

    CurrentAccountBook::BookSettings settings_;
    std::vector<CurrentAccountBook::Account> accounts_;
    int current_ = -1;
    CurrentAccountBook::AccountName name_;
    std::vector<Row> rows_;
    std::vector<QAction*> buttons_;
    std::unique_ptr<CAPrintDEF> preview_;
    bool laidOut_ = false;
};
