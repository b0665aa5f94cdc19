// "选择多栏账": the months, the multi-column account and the column options of the multi-column ledger.
// OK hides the dialog, which keeps its values and its account list for the window's "过滤" button.
#pragma once

#include <QDialog>
#include <memory>

class CErrorLabel;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;

class ACCT_dlz_xz : public QDialog {
    Q_OBJECT
public:
    explicit ACCT_dlz_xz(QWidget* owner = nullptr);
    ~ACCT_dlz_xz() override;

    void FillAccountList();
    void cmdOK_Click();

    QComboBox* cboPeriod[2] = {};
    QComboBox* cboAcctCode = nullptr;
    QCheckBox* chkShowFskmOnly = nullptr;
    QCheckBox* chkShowBalance = nullptr;
    QLabel* lblInfoError = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<CErrorLabel> error_;
};
