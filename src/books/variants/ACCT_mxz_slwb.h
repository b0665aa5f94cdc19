// 数量外币金额明细账: every line of one foreign currency on a quantity account with quantities, foreign and standard amounts.
#pragma once

#include "books/variants/VariantDetailLedger.h"

class ACCT_mxz_slwb : public books::VariantDetailLedger {
    Q_OBJECT
public:
    explicit ACCT_mxz_slwb(QWidget* parent = nullptr);

protected:
    void showSelectionDialog() override;
};
