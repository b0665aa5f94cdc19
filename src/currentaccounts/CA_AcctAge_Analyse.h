// "账龄分析": the voucher lines of the selected months of one current account at a time, each amount
// dated on or before the cut-off placed in the age band of its age in days, with a subtotal per month.
#pragma once

#include "currentaccounts/CurrentAccountBook.h"

#include <QDialog>
#include <optional>
#include <vector>

class CAPrintDEF;
class CPageSetup;
class QAction;
class QCheckBox;
class QToolBar;
class XAccount;
class ctlPreviewAndPrint;
namespace ui { class KV_Time; }

class CA_AcctAge_Analyse : public QDialog {
    Q_OBJECT
public:
    struct Band {
        QString caption;
        std::optional<qint64> limit; // none for the open band at the end
    };
    // One line of the page; amounts in cents as text, one per band ("" where nothing was placed).
    struct Line {
        QString mark, date, word, number, summary, debit, credit, direction, balance;
        QStringList bands;
    };

    explicit CA_AcctAge_Analyse(QWidget* parent = nullptr);
    ~CA_AcctAge_Analyse() override;
    static CA_AcctAge_Analyse* Loaded();

    CurrentAccountBook::Selection Selection;

    void FormLoad();
    void FormUnLoad();
    void PassData();
    void iniColsName();
    void InheritLastMonthData();
    void PassCurrentlyMonthData();
    void DisplayText();
    void WhenPressCredenceKey();
    void MoveFirst();
    void MovePrevious();
    void MoveNext();
    void MoveLast();
    void PreviewBook();
    void PrintAllAccounts();
    void ShowPageSetup();
    void ExportCurrentAccount();
    // "刷新": the date box's date becomes the cut-off.
    void Refresh();
    void ToolbarClick(int index);
    void setCutOff(const QDate& date);

    const std::vector<Line>& Lines() const { return lines_; }
    const std::vector<Band>& Bands() const { return bands_; }
    QDate CutOff() const { return cutOff_; }
    QString CurrentAccount() const { return current_ < 0 ? QString() : accounts_[size_t(current_)].key; }
    const std::vector<CurrentAccountBook::Account>& AccountList() const { return accounts_; }
    CAPrintDEF* PreviewObject() const { return preview_.get(); }

    XAccount* XAccount1 = nullptr;
    QToolBar* Toolbar1 = nullptr;
    ui::KV_Time* EndTime = nullptr;
    QCheckBox* Check1 = nullptr;
    ctlPreviewAndPrint* uctlAccountPP1 = nullptr;
    QAction* button(int index) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    const CurrentAccountBook::Account* account() const { return current_ < 0 ? nullptr : &accounts_[size_t(current_)]; }
    void IniBwbDm();
    void goTo(int position);
    // The band an age falls in.
    int bandOf(qint64 age) const;
    std::unique_ptr<CAPrintDEF> makePrinter(const std::shared_ptr<CPageSetup>& setup) const;
    bool onlyEmptyOpeningLine() const;

    CurrentAccountBook::BookSettings settings_;
    std::vector<CurrentAccountBook::Account> accounts_;
    int current_ = -1;
    CurrentAccountBook::AccountName name_;
    std::vector<Band> bands_;
    std::vector<Line> lines_;
    QDate cutOff_;
    std::vector<QAction*> buttons_;
    std::unique_ptr<CAPrintDEF> preview_;
};
