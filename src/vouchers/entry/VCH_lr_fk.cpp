// The payment voucher window.
#include "vouchers/entry/VCH_lr_fk.h"

#include "core/FormRegistry.h"

// Runs the shared cash voucher window as a payment, adding only its object name.
VCH_lr_fk::VCH_lr_fk(QWidget* owner) : CashVoucherWindow(voucherentry::CashKind::Payment, owner)
{
    setObjectName(QStringLiteral("VCH_lr_fk"));
}

CORVANE_REGISTER_FORM(VCH_lr_fk)
