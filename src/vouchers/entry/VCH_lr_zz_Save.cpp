// The transfer voucher window's part of the save and the audit: the whole-voucher checks with the
// cursor put on the first fault, the writer of its rows and the wording of its audit refusals.
#include "vouchers/entry/VCH_lr_zz.h"

#include "core/mdlGlobal.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "vouchers/entry/VoucherEntryMessages.h"
#include "vouchers/store/VoucherLoading.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>

using namespace voucherentry;

// The simulated press one pixel inside the cell of the line, only while the line is on the page.
void VCH_lr_zz::pressCell(Column column, int line)
{
    const int row = line - state_.TopLine;
    if (row < 0 || row >= PageRows)
        return;
    const Rect& cell = layout_.Cell(column, row);
    MouseDown(cell.left + 1, cell.top + 1);
}

void VCH_lr_zz::showFault(const CheckFault& fault)
{
    state_.CheckFailed = true;
    WarnEntry(fault.message);
    switch (fault.cell) {
    case FaultCell::Stay: break;
    case FaultCell::Abstract:
        state_.TopLine = 0;
        redraw();
        pressCell(Abstract, fault.line);
        break;
    case FaultCell::Accout: pressCell(Accout, fault.line); break;
    case FaultCell::Borrow: pressCell(Borrow, fault.line); break;
    }
}

void VCH_lr_zz::CheckInputIsCorrect()
{
    const bool quantityRequired = QuantityRequired();
    CheckMonth(header_.ue);
    if (!state_.CheckFailed) {
        QString day = header_.VoucherDay;
        CheckDay(day);
    }
    if (state_.CheckFailed)
        return;
    if (auto fault = CheckLines(lines_, quantityRequired))
        showFault(*fault);
}

void VCH_lr_zz::CheckFacctid()
{
    const auto fault = CheckAccounts(lines_, header_.LoadedAccounts);
    if (!fault)
        return;
    state_.CheckFailed = true;
    WarnEntry(fault->message);
    state_.TopLine = fault->line >= PageRows ? fault->line - (PageRows - 1) : 0;
    redraw();
    const Rect& cell = layout_.Cell(Accout, fault->line - state_.TopLine);
    CalculateCoordinate(cell.left + 1, cell.top + 1);
}

std::optional<DraftRefusal> VCH_lr_zz::saveVoucherRows(const SaveRequest& request)
{
    return SaveVoucher(header_, lines_, request);
}

VCH_lr_zz::AuditWording VCH_lr_zz::auditWording() const
{
    return {QStringLiteral("凭证已经更改，请先保存！"), dialogs::vbExclamation, EntryProductTitle, EntryProductTitle};
}
