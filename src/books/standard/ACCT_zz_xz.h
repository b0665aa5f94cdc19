// "选择总分类账": the months, accounts, level and currency of the general ledger. OK fills the
// general ledger (or hands a foreign currency to the foreign-currency general ledger) and hides the
// dialog, which keeps its values for the window's "过滤" button.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

class ACCT_zz_xz : public QDialog {
    Q_OBJECT
public:
    explicit ACCT_zz_xz(QWidget* owner = nullptr);

    // The buttons' and boxes' actions, callable from tests.
    void cmdOK_Click();
    void cmdAcctCode_Click(int index);
    void cboCurrency_Click();

    QComboBox* cboPeriod[2] = {};
    QLineEdit* txtAcctCode[2] = {};
    QPushButton* cmdAcctCode[2] = {};
    QLineEdit* txtAcctLevel = nullptr;
    QSpinBox* UpDown1 = nullptr;
    QComboBox* cboCurrency = nullptr;
    QCheckBox* chkIncludeFzhs = nullptr;
    QCheckBox* chkShowBySection = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
