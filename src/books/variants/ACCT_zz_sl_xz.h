// "选择数量总分类账": months, accounts and currency of the quantity general ledger; a foreign currency
// opens the quantity and foreign-currency general ledger instead.
#pragma once

#include "books/variants/RangeSelectionDialog.h"

class ACCT_zz_sl_xz : public books::RangeSelectionDialog {
    Q_OBJECT
public:
    explicit ACCT_zz_sl_xz(QWidget* owner = nullptr);
    void cmdOK_Click() override;

    QComboBox* cboCurrency = nullptr;
};
