// "选择日记账": the cash or bank account, currency, range (by dates or by months) and amount range
// of the journal. OK fills the journal (or hands a foreign currency to the foreign-currency
// journal) and hides the dialog, which keeps its choices.
#pragma once

#include <QDate>
#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QWidget;
namespace ui {
class AmountBox;
class DatePicker;
} // namespace ui

class ACCT_rjz_xz : public QDialog {
    Q_OBJECT
public:
    explicit ACCT_rjz_xz(QWidget* owner = nullptr);

    void FillAccountList();
    void SetDefaultPeriod();
    static int GetDaysInMonth(int year, int month);
    void cmdOK_Click();
    void optRq_Click();
    void optQj_Click();

    QComboBox* cboAcctCode = nullptr;
    QCheckBox* chkIncludeFzhs = nullptr;
    QComboBox* cboCurrency = nullptr;
    QRadioButton* optRq = nullptr;
    QRadioButton* optQj = nullptr;
    ui::DatePicker* dpDateBegin = nullptr;
    ui::DatePicker* dpDateEnd = nullptr;
    QComboBox* cmbQsqj = nullptr;
    QComboBox* cmbZzqj = nullptr;
    ui::AmountBox* JeStart = nullptr;
    ui::AmountBox* JeEnd = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    QWidget* datePair_ = nullptr;
    QWidget* monthPair_ = nullptr;
    int periodYear_ = 0;
};
