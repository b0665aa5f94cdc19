// The currency editor "币别增加" / "币别修改", opened by the currency window, whose CurrencyRework
// chooses the mode and whose list it updates. Its rules are CurrencyEditor's.
#pragma once

#include "ledger/store/CurrencyEditor.h"

#include <QDialog>

class BASE_hb;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class ShownRecord;
}

class BASE_hb_Edit : public QDialog {
    Q_OBJECT
public:
    explicit BASE_hb_Edit(BASE_hb* currencies);

    // Esc, the close box and the cancel button ask before a changed record is dropped.
    void reject() override;
    ~BASE_hb_Edit() override;

    QLineEdit* CodeBox() const { return txtCode_; }
    QLineEdit* NameBox() const { return txtName_; }
    QLineEdit* RateBox() const { return txtRate_; }
    QRadioButton* MultiplyOption() const { return optMultiply_; }
    QRadioButton* DivideOption() const { return optDivide_; }
    QPushButton* FirstButton() const { return Command1_; }

    // 增加 when adding, 确定 when changing.
    void Command1_Click();

private:
    void updateFirstButton();
    void emptyForNext();

    BASE_hb* currencies_ = nullptr;
    CurrencyEditor editor_;
    QLineEdit* txtCode_ = nullptr;
    QLineEdit* txtName_ = nullptr;
    QLineEdit* txtRate_ = nullptr;
    QRadioButton* optMultiply_ = nullptr;
    QRadioButton* optDivide_ = nullptr;
    QPushButton* Command1_ = nullptr;
    QPushButton* Command2_ = nullptr;
    ui::ShownRecord* shown_ = nullptr; // the record as filled or last saved
};
