// The settlement-method editor "增加结算方式", opened by the book options window, whose ReworkJsfs
// chooses between renaming the selected method and adding methods. Its rules are SettlementMethodEditor's.
#pragma once

#include "ledger/store/SettlementMethodEditor.h"

#include <QDialog>

class BASE_xtxx;
class QLineEdit;
class QPushButton;

namespace ui {
class ShownRecord;
}

class BASE_ztxx_jsfs_Edit : public QDialog {
    Q_OBJECT
public:
    explicit BASE_ztxx_jsfs_Edit(BASE_xtxx* options);

    // Esc, the close box and the cancel button ask before a changed record is dropped.
    void reject() override;
    ~BASE_ztxx_jsfs_Edit() override;

    QLineEdit* NameBox() const { return txtName_; }
    QPushButton* FirstButton() const { return Command1_; }

    // 确定 when renaming, 增加 when adding.
    void Command1_Click();

private:
    BASE_xtxx* options_ = nullptr;
    SettlementMethodEditor editor_;
    QLineEdit* txtName_ = nullptr;
    QPushButton* Command1_ = nullptr;
    QPushButton* Command2_ = nullptr;
    ui::ShownRecord* shown_ = nullptr; // the record as filled or last saved
};
