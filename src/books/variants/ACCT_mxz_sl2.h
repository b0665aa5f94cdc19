// 数量金额明细账, layout 2: debit, credit and balance each as quantity, unit price and amount.
#pragma once

#include "books/variants/VariantDetailLedger.h"

class ACCT_mxz_sl2 : public books::VariantDetailLedger {
    Q_OBJECT
public:
    explicit ACCT_mxz_sl2(QWidget* parent = nullptr);

protected:
    void showSelectionDialog() override;
};
