// The voucher-word editor "凭证类别增加" / "凭证类别修改", opened by the book options window, whose
// ReworkPzz chooses the mode and whose list of words it updates. Its rules are VoucherWordEditor's.
#pragma once

#include "ledger/store/VoucherWordEditor.h"

#include <QDialog>

class BASE_xtxx;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace ui {
class ShownRecord;
}

class BASE_ztxx_pzlb_Edit : public QDialog {
    Q_OBJECT
public:
    explicit BASE_ztxx_pzlb_Edit(BASE_xtxx* options);

    // Esc, the close box and the cancel button ask before a changed record is dropped.
    void reject() override;
    ~BASE_ztxx_pzlb_Edit() override;

    QLineEdit* NameBox() const { return txtName_; }
    QLineEdit* WordBox() const { return txtWord_; }
    QComboBox* TypeBox() const { return cboType_; }
    QPushButton* FirstButton() const { return Command1_; }

    // 确定 when modifying, 增加 when adding.
    void Command1_Click();

private:
    void updateFirstButton();
    void modify();
    void add();

    BASE_xtxx* options_ = nullptr;
    VoucherWordEditor editor_;
    QLineEdit* txtName_ = nullptr;
    QLineEdit* txtWord_ = nullptr;
    QComboBox* cboType_ = nullptr;
    QPushButton* Command1_ = nullptr;
    QPushButton* Command2_ = nullptr;
    ui::ShownRecord* shown_ = nullptr; // the record as filled or last saved
};
