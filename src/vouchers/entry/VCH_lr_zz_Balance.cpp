// The transfer voucher window: the current-balance command.
#include "vouchers/entry/VCH_lr_zz.h"

#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "vouchers/entry/VCH_lr_dqye.h"

using namespace voucherentry;

// Takes the committed code of the text row from lines_, cuts trailing blanks and shows its balance
// modally; outside the account cell, with a blank code or with no balance computed it returns
// silently.
void VCH_lr_zz::WhenPressCurrentBalance()
{
    if (state_.Current != Field::InAccout)
        return;
    const int line = state_.TopLine + state_.TextRow;
    const QString code = vb::RTrim(lines_.AccoutCode[line]);
    if (code.isEmpty())
        return;
    const auto balance = ComputeCurrentBalance(code, balanceHeader(), lines_, line);
    if (!balance)
        return;
    VCH_lr_dqye window(this);
    window.Fill(*balance);
    dialogs::ShowModal(window);
}
