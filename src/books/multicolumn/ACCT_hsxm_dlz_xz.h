// "选择核算项目多栏账": the auxiliary category, the range of its item codes, the account, the months and
// the column options of the auxiliary-item multi-column book.
#pragma once

#include <QDialog>
#include <memory>

class CErrorLabel;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class ACCT_hsxm_dlz_xz : public QDialog {
    Q_OBJECT
public:
    explicit ACCT_hsxm_dlz_xz(QWidget* owner = nullptr);
    ~ACCT_hsxm_dlz_xz() override;

    void cboFzhsClass_Click();
    void FillAccountList();
    void cmdFzhsList_Click(int index);
    void cmdOK_Click();

    QComboBox* cboFzhsClass = nullptr;
    QComboBox* cboFzhsList[2] = {};
    QPushButton* cmdFzhsList[2] = {};
    QComboBox* cboAcctCode = nullptr;
    QComboBox* cboPeriod[2] = {};
    QCheckBox* chkFskmOnly = nullptr;
    QCheckBox* chkShowBalance = nullptr;
    QLabel* lblInfoError = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<CErrorLabel> error_;
};
