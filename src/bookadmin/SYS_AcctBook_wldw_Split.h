// The one-time split of the old "往来单位" category into customers (kehu) and suppliers (Gys), with the
// tables that came with it. Nothing changes before the user agrees and the safety backup is made; the
// changes then run in one transaction.
#pragma once

#include "bookadmin/store/CustomerSupplierSplit.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;
class QRadioButton;

class SYS_AcctBook_wldw_Split : public QDialog {
    Q_OBJECT

public:
    explicit SYS_AcctBook_wldw_Split(QWidget* parent = nullptr);
    ~SYS_AcctBook_wldw_Split() override;

    void FillGrid(const QString& category);
    void EditHsxmName(const QString& iKmDm, const QString& iHsxmName) { CustomerSupplierSplit::EditHsxmName(iKmDm, iHsxmName); }
    void RenameCategory(const QString& name) { CustomerSupplierSplit::RenameCategory(name); }

    // The options of a row ("客户" or "供应商"), and a click on a row.
    void ChooseCategory(int row, const QString& category);
    void ClickRow(int row);
    // "升级": true when the split is done and the window closed.
    bool Upgrade();
    // "不升级": closes the book and the workspace and ends the program.
    void Decline();

    const std::vector<CustomerSupplierSplit::Account>& accounts() const { return split_.accounts(); }
    QString infoText() const;
    QString showText() const;

    // How the program ends after "不升级" or a failure; tests record the call instead.
    static void SetProgramEnd(std::function<void()> end);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void chainTheKeyboard();
    void endProgram();
    void refillKeepingChoices();

    CustomerSupplierSplit split_;
    QString oldCategory_;
    QTableWidget* grid_ = nullptr;
    QLabel* lblInfo_ = nullptr;
    QLabel* lblShow_ = nullptr;
    QLabel* lblRemark_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    std::vector<std::pair<QRadioButton*, QRadioButton*>> options_;
};
