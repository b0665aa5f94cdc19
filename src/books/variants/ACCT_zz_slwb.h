// 数量外币金额总分类账: one quantity account in one foreign currency, with quantities, foreign and standard amounts.
#pragma once

#include "books/variants/VariantGeneralLedger.h"

class ACCT_zz_slwb : public books::VariantGeneralLedger {
    Q_OBJECT
public:
    explicit ACCT_zz_slwb(QWidget* parent = nullptr);

protected:
    void showSelectionDialog() override;
};
