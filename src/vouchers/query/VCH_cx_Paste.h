// The paste dialog "凭证粘贴": the date of the voucher to be written from the clipboard; its word is
// the copied voucher's and cannot be changed.
#pragma once

#include <QDate>
#include <QDialog>

class QComboBox;
class QDateEdit;

class VCH_cx_Paste : public QDialog {
    Q_OBJECT
public:
    // startDate: "yyyy-m-01" of the window's month in the copied voucher's year.
    VCH_cx_Paste(const QString& word, const QString& startDate, QWidget* owner = nullptr);

    QDateEdit* dtpDate() const { return date_; }
    QComboBox* cboGroup() const { return group_; }
    // The chosen date after 确定 (IsSave); invalid after 取消.
    QDate Chosen() const { return chosen_; }
    void cmdOK_Click();

private:
    QDateEdit* date_;
    QComboBox* group_;
    QDate chosen_;
};
