// "选择余额表": the month, account range, level and the options of the trial balance. OK fills the
// trial balance and hides the dialog, which keeps its settings.
#pragma once

#include <QDialog>
#include <memory>

class CErrorLabel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class ACCT_yeb_xz : public QDialog {
    Q_OBJECT
public:
    explicit ACCT_yeb_xz(QWidget* owner = nullptr);
    ~ACCT_yeb_xz() override;

    void cmdOK_Click();
    void cmdAcctCode_Click(int index);

    QComboBox* cboMonth = nullptr;
    QLineEdit* txtAcctCode[2] = {};
    QPushButton* cmdAcctCode[2] = {};
    QLineEdit* txtAcctLevel = nullptr;
    QSpinBox* UpDown1 = nullptr;
    QCheckBox* chkBqyeOnly = nullptr;
    QCheckBox* chkLjfse = nullptr;
    QCheckBox* chkNcs = nullptr;
    QCheckBox* chkBqfskmOnly = nullptr;
    QCheckBox* chkFskmOnly = nullptr;
    QCheckBox* chkFzhs = nullptr;
    QLabel* lblInfoError = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void dependencies();
    std::unique_ptr<CErrorLabel> error_;
};
