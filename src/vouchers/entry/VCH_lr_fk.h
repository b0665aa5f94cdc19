// The payment voucher window (付款凭证).
#pragma once

#include "vouchers/entry/CashVoucherWindow.h"

class VCH_lr_fk : public CashVoucherWindow {
    Q_OBJECT

public:
    explicit VCH_lr_fk(QWidget* owner = nullptr);
};
