// The account editor: adds accounts one after another ("会计科目增加") or modifies and recodes the
// account selected in the chart window ("会计科目修改"), browsing the chart with its move buttons.
// Its rules and storing services are AccountEditor's; the window shows them and updates the tree.
#pragma once

#include "ledger/store/AccountEditor.h"

#include <QDialog>
#include <memory>

class BASE_kjkm;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class ShownRecord;
}

class BASE_kjkm_Edit : public QDialog {
    Q_OBJECT
public:
    // Opened by the chart window, whose ReworkSubject chooses the mode.
    explicit BASE_kjkm_Edit(BASE_kjkm* chart);

    // Esc, the close box and the cancel button ask before a changed record is dropped.
    void reject() override;
    ~BASE_kjkm_Edit() override;

    bool modifyMode() const { return modifyMode_; }
    AccountEditor& editor() { return *editor_; }
    QLineEdit* CodeBox() const { return Text1_; }
    QLineEdit* NameBox() const { return Text3_; }
    QLineEdit* MnemonicBox() const { return txtZjm_; }
    QLineEdit* UnitBox() const { return Text4_; }
    QComboBox* KindBox() const { return Combo4_; }
    QComboBox* PartnerBox() const { return Combo5_; }
    QComboBox* CategoryBox() const { return Combo3_; }
    QComboBox* FormatBox() const { return Combo1_; }
    QComboBox* CurrencyBox() const { return Combo2_; }
    QRadioButton* CreditOption() const { return Option2_; }
    QPushButton* CommandButton() const { return Command1_; }
    QLabel* PatternLabel() const { return Label7_; }

    // 增加 in add mode, 确定 in modify mode.
    void Command1_Click();
    // The move buttons of modify mode: the shown account is saved, then the other one is loaded.
    void MoveTo(int position);
    int position() const { return position_; }

private:
    void buildControls();
    void Form_Load();
    void fieldsFromControls();
    void controlsFromFields();
    void applyKindLocks(bool loaded);
    void updateCommandEnabled();
    void focusRefused();
    void addPress();
    bool savePress();
    void loadRecord(int position);

    BASE_kjkm* chart_ = nullptr;
    std::unique_ptr<AccountEditor> editor_;
    bool modifyMode_ = false;
    bool ready_ = false;
    QStringList records_;
    int position_ = -1;

    QLineEdit* Text1_ = nullptr;
    QLineEdit* txtZjm_ = nullptr;
    QLineEdit* Text3_ = nullptr;
    QLineEdit* Text4_ = nullptr;
    QLabel* Label7_ = nullptr;
    QComboBox* Combo1_ = nullptr;
    QComboBox* Combo2_ = nullptr;
    QComboBox* Combo3_ = nullptr;
    QComboBox* Combo4_ = nullptr;
    QComboBox* Combo5_ = nullptr;
    QComboBox* Combo6_ = nullptr;
    QLabel* classLabel_ = nullptr;
    QRadioButton* Option1_ = nullptr;
    QRadioButton* Option2_ = nullptr;
    QRadioButton* Option3_ = nullptr;
    QRadioButton* Option5_ = nullptr;
    QCheckBox* Check1_ = nullptr;
    QGroupBox* currencyFrame_ = nullptr;
    QGroupBox* auxFrame_ = nullptr;
    QPushButton* Command1_ = nullptr;
    QPushButton* Command2_ = nullptr;
    QWidget* Data1_ = nullptr;
    ui::ShownRecord* shown_ = nullptr; // the record as filled or last saved
};
