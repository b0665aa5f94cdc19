// "选择明细账": the months, accounts, currency, item class and items, and the order of the detail
// ledger. OK fills the detail ledger (or hands a foreign currency to the foreign-currency detail
// ledger) and hides the dialog, which keeps its values for the window's "过滤" button.
#pragma once

#include <QDialog>
#include <memory>

class CErrorLabel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class ACCT_mxz_xz : public QDialog {
    Q_OBJECT
public:
    explicit ACCT_mxz_xz(QWidget* owner = nullptr);
    ~ACCT_mxz_xz() override;

    void cmdOK_Click();
    void cmdAcctCode_Click(int index);
    void cmdFzhsList_Click(int index);
    void FillAuxCodes();

    QComboBox* cboPeriod[2] = {};
    QLineEdit* txtAcctCode[2] = {};
    QPushButton* cmdAcctCode[2] = {};
    QComboBox* cboCurrency = nullptr;
    QComboBox* cboFzhsClass = nullptr;
    QComboBox* cboFzhsList[2] = {};
    QPushButton* cmdFzhsList[2] = {};
    QRadioButton* optOrderBy[2] = {};
    QLabel* lblInfoError = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Runs a step, showing a raised error in the label as number ":" description.
    template <class F> void guarded(F&& step);
    std::unique_ptr<CErrorLabel> error_;
};
