// The receipt voucher window (收款凭证).
#pragma once

#include "vouchers/entry/CashVoucherWindow.h"

class VCH_lr_sk : public CashVoucherWindow {
    Q_OBJECT

public:
    explicit VCH_lr_sk(QWidget* owner = nullptr);
};
