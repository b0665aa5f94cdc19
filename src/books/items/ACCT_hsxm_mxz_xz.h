// "选择核算项目明细表": the month, item class, items and currency of the item detail table. OK fills
// the window; the dialog keeps its choices.
#pragma once

#include "books/items/ItemSelection.h"

#include <QDialog>

class QComboBox;
class QPushButton;

class ACCT_hsxm_mxz_xz : public QDialog {
    Q_OBJECT
public:
    explicit ACCT_hsxm_mxz_xz(QWidget* owner = nullptr);

    void cmdOK_Click();

    QComboBox* cboPeriod = nullptr;
    QComboBox* cboFzhsClass = nullptr;
    QComboBox* cboFzhsList[2] = {};
    QPushButton* cmdFzhsList[2] = {};
    QComboBox* cboCurrency = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    books::ItemRangeControls items_;
};
