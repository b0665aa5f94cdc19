// The transfer voucher window: the current-balance command.
#include "vouchers/entry/VCH_lr_zz.h"

#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "vouchers/entry/VCH_lr_dqye.h"

#include <QLabel>

using namespace voucherentry;

void VCH_lr_zz::WhenPressCurrentBalance()
{
    if (state_.Current != Field::InAccout)
        return;
    const int line = state_.TopLine + state_.TextRow;
    const QString code = vb::RTrim(lines_.AccoutCode[line]);
    if (code.isEmpty())
        return;
    // a new voucher has no stored rows to leave out, whatever number it was loaded with before
    VoucherHeader screen = header_;
    screen.CredenceWord = CredenceWord;
    if (!mdlGlobal::gblnOpenVoucher)
        screen.LoadedVnumber.clear();
    const auto balance = ComputeCurrentBalance(code, screen, lines_, line);
    if (!balance)
        return;
    VCH_lr_dqye window(this);
    window.LabFacctid->setText(balance->fullName + u'(' + balance->code + u')');
    window.LabTime->setText(balance->period);
    window.LabJldw->setText(balance->unit);
    window.LabMoneyKind->setText(balance->currency);
    window.Grid1->setTextMatrix(1, 1, balance->direction);
    for (int f = 0; f < 6; ++f) {
        const auto& figures = balance->figures;
        if (!figures.amount[f].isZero())
            window.Grid1->setTextMatrix(f + 1, 2, figures.amount[f].toGrouped());
        if (!figures.foreign[f].isZero())
            window.Grid1->setTextMatrix(f + 1, 3, figures.foreign[f].toGrouped());
        if (!figures.quantity[f].isZero())
            window.Grid1->setTextMatrix(f + 1, 4, vb::Format(figures.quantity[f].toDouble(), QStringLiteral("##,##0.00")));
    }
    dialogs::ShowModal(window);
}
