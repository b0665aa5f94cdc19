// 外币金额明细账: every line of one foreign currency on an account with its foreign and standard amounts.
#pragma once

#include "books/variants/VariantDetailLedger.h"

class ACCT_mxz_wb : public books::VariantDetailLedger {
    Q_OBJECT
public:
    explicit ACCT_mxz_wb(QWidget* parent = nullptr);
    // Reloads with the members its opener has just set and brings the window to the front.
    void Reload();

protected:
    void showSelectionDialog() override;
};
