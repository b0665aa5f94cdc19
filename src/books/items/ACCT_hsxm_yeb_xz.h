// "选择核算项目余额表": the months, account, item class and items, currency and the zero filters of
// the item trial balance. OK checks the account and fills the window; the dialog keeps its choices.
#pragma once

#include "books/items/ItemSelection.h"

#include <QDialog>
#include <memory>

class CErrorLabel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class ACCT_hsxm_yeb_xz : public QDialog {
    Q_OBJECT
public:
    explicit ACCT_hsxm_yeb_xz(QWidget* owner = nullptr);
    ~ACCT_hsxm_yeb_xz() override;

    void cmdOK_Click();

    QComboBox* cboPeriod[2] = {};
    QLineEdit* txtAcctCode = nullptr;
    QPushButton* cmdAcctCode = nullptr;
    QComboBox* cboFzhsClass = nullptr;
    QComboBox* cboFzhsList[2] = {};
    QPushButton* cmdFzhsList[2] = {};
    QComboBox* cboCurrency = nullptr;
    QCheckBox* CheBqye = nullptr;
    QCheckBox* CheFskm = nullptr;
    QLabel* lblInfoError = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    books::ItemRangeControls items_;
    std::unique_ptr<CErrorLabel> error_;
};
