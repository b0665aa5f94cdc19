// The contract search "合同查找": chooses the registration year and the filter of the contract
// register, then shows the register or rebuilds the one on screen.
#pragma once

#include "contracts/store/ContractRegister.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;

class CON_search : public QDialog {
    Q_OBJECT
public:
    explicit CON_search(QWidget* owner = nullptr);

    void Load();
    ContractRegister::Filter chosenFilter() const;
    // "确定": closes and shows or refreshes the register.
    void Command1Click();

    QComboBox* cmbDate = nullptr;
    QComboBox* cmbType = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtXm = nullptr;
    QComboBox* cmbOther = nullptr;
    QButtonGroup* optRq = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
};
