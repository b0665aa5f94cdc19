// 外币金额总分类账: one account in one foreign currency, with its amounts in that currency and in the standard one.
#pragma once

#include "books/variants/VariantGeneralLedger.h"

class ACCT_zz_wb : public books::VariantGeneralLedger {
    Q_OBJECT
public:
    explicit ACCT_zz_wb(QWidget* parent = nullptr);

protected:
    void showSelectionDialog() override;
};
