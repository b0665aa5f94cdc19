// 数量金额明细账, layout 1: every line of a quantity account with its quantity group, unit price and amount group.
#pragma once

#include "books/variants/VariantDetailLedger.h"

class ACCT_mxz_sl : public books::VariantDetailLedger {
    Q_OBJECT
public:
    explicit ACCT_mxz_sl(QWidget* parent = nullptr);

protected:
    void showSelectionDialog() override;
};
