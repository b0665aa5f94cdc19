// "选择数量明细账": months, accounts, currency, layout and line order of the quantity detail ledger; a
// foreign currency with layout 1 opens the quantity and foreign-currency detail ledger instead.
#pragma once

#include "books/variants/RangeSelectionDialog.h"

class QRadioButton;

class ACCT_mxz_sl_xz : public books::RangeSelectionDialog {
    Q_OBJECT
public:
    explicit ACCT_mxz_sl_xz(QWidget* owner = nullptr);
    void cmdOK_Click() override;

    QComboBox* cboCurrency = nullptr;
    QComboBox* cboStyle = nullptr;
    QRadioButton* optOrderBy[2] = {};
};
