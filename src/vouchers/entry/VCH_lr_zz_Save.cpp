// The transfer voucher window: the save command, the whole-voucher checks and audit/unaudit.
//
// The save commits the field being edited, checks the voucher (stopping at the first fault with the
// cursor on it), then writes it in one transaction. A failed write leaves the book as it was and the
// voucher on screen unsaved; only a save that went through clears the unsaved-changes flag.
#include "vouchers/entry/VCH_lr_zz.h"

#include "core/mdlGlobal.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "vouchers/entry/VoucherEntryMessages.h"
#include "vouchers/entry/VoucherLoading.h"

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
    const auto fault = CheckAccounts(lines_);
    if (!fault)
        return;
    state_.CheckFailed = true;
    WarnEntry(fault->message);
    state_.TopLine = fault->line >= PageRows ? fault->line - (PageRows - 1) : 0;
    redraw();
    const Rect& cell = layout_.Cell(Accout, fault->line - state_.TopLine);
    CalculateCoordinate(cell.left + 1, cell.top + 1);
}

void VCH_lr_zz::WhenPressInputNextAccout()
{
    state_.Busy = true;
    state_.Refused = false;
    SaveDataWhenDragOrSave();
    if (state_.Refused) {
        state_.Busy = false;
        // the callers stop on a failed check; a refused field is one too
        state_.CheckFailed = true;
        return;
    }
    NoVisbled();
    state_.ClearStation();
    state_.CheckFailed = false;
    CheckInputIsCorrect();
    if (!state_.CheckFailed)
        CheckFacctid();
    if (state_.CheckFailed) {
        state_.Busy = false;
        return;
    }

    const bool stored = mdlGlobal::gblnOpenVoucher;
    SaveRequest request{stored, Jxc_调用, assetCardOpened(), mdlGlobal::gstrUserName};
    header_.CredenceWord = CredenceWord;
    const VoucherHeader before = header_;
    try {
        if (const auto refusal = SaveVoucher(header_, lines_, request)) {
            header_ = before;
            state_.CheckFailed = true;
            state_.Busy = false;
            WarnEntry(QStringLiteral("第%1行科目‘%2’%3，凭证未能保存！").arg(refusal->line + 1).arg(refusal->account, refusal->reason));
            return;
        }
    } catch (...) {
        header_ = before;
        state_.CheckFailed = true;
        state_.Busy = false;
        mdlGlobal::ShowError();
        return;
    }

    afterSave(stored, request.assetCardOpened);
}

void VCH_lr_zz::applyLock(bool locked)
{
    ControlInput = locked;
    applyInputLock();
}

void VCH_lr_zz::WhenPressCheckKey()
{
    if (!ControlInput && mdlGlobal::gblnVoucherDirty) {
        state_.Refused = false;
        SaveDataWhenDragOrSave();
        if (state_.Refused)
            return;
        NoVisbled();
        state_.ClearStation();
        mdlGlobal::ShowMsgBox(QStringLiteral("凭证已经更改，请先保存！"), dialogs::vbExclamation, EntryProductTitle);
        return;
    }
    if (!mdlGlobal::HasRight(QStringLiteral("x3"))) {
        mdlGlobal::ShowMsgBox(QStringLiteral("对不起，您没有凭证【审核】的权限！"), dialogs::vbExclamation, EntryProductTitle);
        return;
    }
    if (mdlGlobal::gstrUserName == header_.Fpreparer) {
        mdlGlobal::ShowMsgBox(QStringLiteral("审核与制单不能是同一个人！"), dialogs::vbExclamation, EntryProductTitle);
        return;
    }
    NoVisbled();
    if (!header_.Fchecker.isEmpty()) {
        // posting took the audited figures into the books: undoing the audit would leave them unexplained
        if (header_.Posted) {
            mdlGlobal::ShowMsgBox(QStringLiteral("凭证已经记帐，不能取消审核！"), dialogs::vbExclamation, EntryProductTitle);
            return;
        }
        SetMarkedChecker(QString());
        header_.Fchecker.clear();
        if (header_.StoredModule.isEmpty() && mdlGlobal::HasRight(QStringLiteral("x1")))
            applyLock(false);
    } else {
        SetMarkedChecker(mdlGlobal::gstrUserName);
        header_.Fchecker = mdlGlobal::gstrUserName;
        applyLock(true);
    }
    redraw();
}
