// The receipt voucher window.
#include "vouchers/entry/VCH_lr_sk.h"

#include "core/FormRegistry.h"

// Runs the shared cash voucher window as a receipt, adding only its object name.
VCH_lr_sk::VCH_lr_sk(QWidget* owner) : CashVoucherWindow(voucherentry::CashKind::Receipt, owner)
{
    setObjectName(QStringLiteral("VCH_lr_sk"));
}

CORVANE_REGISTER_FORM(VCH_lr_sk)
