// The dialog of renumbering ("整理凭证号") and of changing the voucher word ("修改凭证字") for a range of
// numbers of one word in the month the query window shows. Renumbering is only asked for here and
// run by the window; the change of word runs here.
#pragma once

#include "vouchers/store/VoucherQueryOps.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class VCH_cx_zlpzh : public QDialog {
    Q_OBJECT
public:
    // sType: "整理凭证号" or "修改凭证字"; strFgroup: the word of the list's selected row.
    VCH_cx_zlpzh(const QString& sType, const QString& strFgroup, const VoucherQueryOps::QueryView& view,
                 const QString& periodText, QWidget* owner = nullptr);

    // Set at 确定: the dialog was confirmed and the list must be reloaded.
    bool IsCoordinate = false;
    int CredenceStartNum = 0;
    int CredenceEndNum = 0;
    int CoordinateCredenceStartNum = 0;
    int CoordinateCredenceEndNum = 0;
    QString CoordinateCredenceWord;

    QComboBox* cmbPzlb() const { return words_; }
    QComboBox* cmbPzlbNew() const { return newWords_; }
    QLineEdit* txtStartNum() const { return start_; }
    QLineEdit* TxtEndNum() const { return end_; }
    QLineEdit* TxtZlStartNum() const { return newStart_; }
    QLabel* TxtZlEndNum() const { return newEnd_; }
    QPushButton* cmdConfirm() const { return confirm_; }
    bool ChangingWord() const;

    void WordChosen();
    void NewStartChanged();
    void cmdConfirm_Click();

private:
    bool refuse(QLineEdit* box, const QString& message);

    QString type_;
    VoucherQueryOps::QueryView view_;
    QComboBox* words_;
    QComboBox* newWords_;
    QGroupBox* frame2_;
    QLineEdit* start_;
    QLineEdit* end_;
    QLineEdit* newStart_;
    QLabel* newEnd_;
    QPushButton* confirm_;
};
