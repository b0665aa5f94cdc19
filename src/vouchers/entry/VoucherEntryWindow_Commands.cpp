// The save, audit and calculator commands of the entry windows.
//
// The save commits the field being edited, checks the voucher (stopping at the first fault with the
// cursor on it), then writes it in one transaction. A failed write leaves the book as it was and the
// voucher on screen unsaved; only a save that went through clears the unsaved-changes flag.
#include "vouchers/entry/VoucherEntryWindow.h"

#include "core/FormRegistry.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "vouchers/entry/DigitCells.h"
#include "vouchers/entry/VoucherEntryMessages.h"

using namespace voucherentry;

void VoucherEntryWindow::WhenPressInputNextAccout()
{
    state_.Busy = true;
    if (!leaveFieldForCommand()) {
        state_.Busy = false;
        // the callers stop on a failed check; a refused field is one too
        state_.CheckFailed = true;
        return;
    }
    state_.CheckFailed = false;
    CheckInputIsCorrect();
    if (!state_.CheckFailed)
        CheckFacctid();
    if (state_.CheckFailed) {
        state_.Busy = false;
        return;
    }

    const bool stored = mdlGlobal::gblnOpenVoucher;
    const SaveRequest request{stored, Jxc_调用, assetCardOpened(), mdlGlobal::gstrUserName};
    header_.CredenceWord = CredenceWord;
    const VoucherHeader before = header_;
    try {
        if (const auto refusal = saveVoucherRows(request)) {
            header_ = before;
            state_.CheckFailed = true;
            state_.Busy = false;
            WarnEntry(refusal->message);
            return;
        }
    } catch (...) {
        header_ = before;
        state_.CheckFailed = true;
        state_.Busy = false;
        mdlGlobal::ShowSaveError();
        return;
    }
    if (!stored && request.draftTag.isEmpty() && header_.Vnumber != before.Vnumber)
        WarnEntry(QStringLiteral("%1字第%2号凭证已被占用，本凭证已保存为%1字第%3号凭证！")
                      .arg(header_.CredenceWord, before.Vnumber, header_.Vnumber));
    afterSave(stored, request.assetCardOpened);
}

void VoucherEntryWindow::CheckMonth(QString& month)
{
    state_.CheckFailed = false;
    const QString digits = WithoutLeadingZeros(month.trimmed());
    const int value = AllDigits(digits) ? digits.toInt() : 0;
    if (value > 0 && value < 13) {
        month = QString::number(value);
        return;
    }
    WarnEntry(QStringLiteral("日期非法，请重新输入！"));
    clickInside(layoutOfWindow_->Wide().Month);
    state_.CheckFailed = true;
}

void VoucherEntryWindow::applyLock(bool locked)
{
    ControlInput = locked;
    applyInputLock();
}

bool VoucherEntryWindow::refusedAudit(const std::optional<QString>& refusal)
{
    if (!refusal)
        return false;
    dialogs::MsgBox(*refusal, dialogs::vbExclamation, EntryProductTitle);
    return true;
}

void VoucherEntryWindow::WhenPressCheckKey()
{
    const AuditWording wording = auditWording();
    if (!ControlInput && mdlGlobal::gblnVoucherDirty) {
        if (leaveFieldForCommand())
            dialogs::MsgBox(wording.unsavedText, wording.unsavedStyle, wording.unsavedTitle);
        return;
    }
    if (!mdlGlobal::HasRight(QStringLiteral("x3"))) {
        dialogs::MsgBox(QStringLiteral("对不起，您没有凭证【审核】的权限！"), dialogs::vbExclamation, EntryProductTitle);
        return;
    }
    if (mdlGlobal::gstrUserName == header_.Fpreparer) {
        dialogs::MsgBox(QStringLiteral("审核与制单不能是同一个人！"), dialogs::vbExclamation, wording.samePersonTitle);
        return;
    }
    NoVisbled();
    if (!header_.Fchecker.isEmpty()) {
        // posting took the audited figures into the books: undoing the audit would leave them unexplained
        if (header_.Posted) {
            dialogs::MsgBox(QStringLiteral("凭证已经记帐，不能取消审核！"), dialogs::vbExclamation, EntryProductTitle);
            return;
        }
        if (refusedAudit(SetLoadedChecker(header_, QString())))
            return;
        header_.Fchecker.clear();
        if (header_.StoredModule.isEmpty() && mdlGlobal::HasRight(QStringLiteral("x1")) && mayUnlockAfterUnaudit())
            applyLock(false);
    } else {
        if (refusedAudit(SetLoadedChecker(header_, mdlGlobal::gstrUserName)))
            return;
        header_.Fchecker = mdlGlobal::gstrUserName;
        applyLock(true);
    }
    redraw();
}

void VoucherEntryWindow::WhenPressCalculator()
{
    auto calculator = FormRegistry::Create(QStringLiteral("PUB_Calculator"));
    if (!calculator)
        return;
    dialogs::ShowModal(*calculator);
    if (ControlInput || !calculator->property("IsConfirm").toBool())
        return;
    const QString amount = CentsText(CalculatorCents(calculator->property("sValue").toString()));
    takeCalculatorAmount(CentsOf(amount) == 0 ? QStringLiteral("00") : amount);
}
