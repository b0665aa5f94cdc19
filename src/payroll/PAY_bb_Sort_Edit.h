// The sorter editor "工资报表输出排序器编辑": a name, three keys with their directions, and whether the
// payroll sheet is subtotalled by the main key.
#pragma once

#include "payroll/store/PayrollReports.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class ShownRecord;
}

class PAY_bb_Sort_Edit : public QDialog {
    Q_OBJECT
public:
    // add: a new sorter; otherwise the sorter named oldName.
    PAY_bb_Sort_Edit(bool add, const QString& oldName, QWidget* owner = nullptr);

    // Esc, the close box and the cancel button ask before a changed record is dropped.
    void reject() override;

    QLineEdit* txtSortName() const { return txtSortName_; }
    QComboBox* cmbKeyWord(int index) const { return keys_[index]; }
    QRadioButton* optSortWay(int index) const { return ways_[index]; }
    QCheckBox* chkCollectFirst() const { return chkCollectFirst_; }
    QPushButton* cmdOK() const { return cmdOK_; }
    QString SavedName() const { return savedName_; }

    // false when the store refused the sorter or failed
    bool Confirm();

private:
    void keyChosen(int index);
    void updateEnabled();

    bool add_;
    QString oldName_;
    QByteArray loaded_; // the digest of the sorter's stored row as shown
    QString savedName_;
    QLineEdit* txtSortName_ = nullptr;
    QComboBox* keys_[3] = {};
    QRadioButton* ways_[6] = {};
    QCheckBox* chkCollectFirst_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    ui::ShownRecord* shown_ = nullptr; // the record as filled or last saved
};
