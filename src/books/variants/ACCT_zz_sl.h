// 数量金额总分类账: one quantity account with its quantities and standard-currency amounts.
#pragma once

#include "books/variants/VariantGeneralLedger.h"

class ACCT_zz_sl : public books::VariantGeneralLedger {
    Q_OBJECT
public:
    explicit ACCT_zz_sl(QWidget* parent = nullptr);

protected:
    void showSelectionDialog() override;
};
