// The transfer voucher window: inserting, removing and emptying lines of the voucher on screen.
// Nothing here writes the book; the lines move within the slots that the save writes.
#include "vouchers/entry/VCH_lr_zz.h"

#include "core/mdlGlobal.h"
#include "platform/app/App.h"
#include "platform/ui/MdlGdzc.h"
#include "vouchers/entry/VoucherEntryMessages.h"

#include <QLabel>
#include <QLineEdit>

using namespace voucherentry;

namespace {

bool lineIsComplete(const VoucherLine& lines, int i)
{
    return !lines.AccoutCode[i].isEmpty() && (CentsOf(lines.BorrowMoney[i]) != 0 || CentsOf(lines.LendMoney[i]) != 0);
}

} // namespace

// The row of the current line cell and, for the text cells, the leave check to run first; -1 when no
// line cell is current.
int VCH_lr_zz::currentLineOfCommand(bool withLeaveStep, void (VCH_lr_zz::**leave)()) const
{
    *leave = nullptr;
    switch (state_.Current) {
    case Field::InAbstract: *leave = &VCH_lr_zz::LostAbstractFocus; return state_.TextRow;
    case Field::InAccout: *leave = &VCH_lr_zz::LostAccoutFocus; return state_.TextRow;
    case Field::InMoneyKind:
    case Field::InExchangeRate:
        if (!state_.ForeignMode)
            return -1;
        if (withLeaveStep)
            *leave = state_.Current == Field::InMoneyKind ? &VCH_lr_zz::LostMoneyKindFocus : &VCH_lr_zz::LostExchangeRateFocus;
        return state_.TextRow;
    case Field::InOriginal: return state_.ForeignMode ? state_.OriginalRow : -1;
    case Field::InBorrow: return state_.BorrowRow;
    case Field::InLend: return state_.LendRow;
    default: return -1;
    }
}

void VCH_lr_zz::WhenPressInsertKey()
{
    for (int i = 0; i < 200; ++i)
        if (lines_.AccoutCode[i].isEmpty() && CentsOf(lines_.BorrowMoney[i]) == 0 && CentsOf(lines_.LendMoney[i]) == 0
            && (!lines_.AccoutCode[i + 1].isEmpty() || CentsOf(lines_.BorrowMoney[i + 1]) != 0
                || CentsOf(lines_.LendMoney[i + 1]) != 0)) {
            WarnEntry(QStringLiteral("请输入会计科目！"));
            pressCell(Accout, i);
            return;
        }
    void (VCH_lr_zz::*leave)() = nullptr;
    const int row = currentLineOfCommand(true, &leave);
    if (row >= 0) {
        const int line = state_.TopLine + row;
        if (lines_.AccoutCode[line].isEmpty()) {
            WarnEntry(QStringLiteral("请输入会计科目！"));
            pressCell(Accout, line);
        } else if (!lineIsComplete(lines_, line)) {
            WarnEntry(QStringLiteral("请输入会计分录金额！"));
            pressCell(Borrow, line);
        } else {
            if (leave) {
                state_.Refused = false;
                (this->*leave)();
            }
            if (!state_.Refused)
                MoveRecordNext(row);
        }
    }
    hideItemBox();
    hideContractBox();
    mdlGlobal::gblnVoucherDirty = true;
}

void VCH_lr_zz::MoveRecordNext(int row)
{
    // the last slot must be free, or the line pushed out of it would be lost
    if (!OpenLineAt(lines_, row + state_.TopLine) && row + state_.TopLine < MaxLine)
        WarnEntry(QStringLiteral("凭证分录已满，不能再插入分录！"));
    // the leave step emptied the editor: it goes back on the field with the line's value
    redraw();
    LocateTextOrPicture();
}

void VCH_lr_zz::WhenPressDeleteKey()
{
    void (VCH_lr_zz::*leave)() = nullptr;
    const int row = currentLineOfCommand(false, &leave);
    if (row >= 0)
        DeleteRecord(row);
    mdlGlobal::gblnVoucherDirty = true;
    hideItemBox();
}

void VCH_lr_zz::DeleteRecord(int row)
{
    if (!RemoveLineAt(lines_, row + state_.TopLine))
        return;
    redraw();
    LocateTextOrPicture();
}

void VCH_lr_zz::WhenPressRenewKey()
{
    for (int i = 0; i < lines_.size(); ++i)
        ClearLine(lines_, i);
    header_.fattchment.clear();
    const int today = app::today().day();
    const int days = int(vb::Val(MdlGdzc::GetDaysInMonth(header_.VoucherYear, header_.ue)));
    header_.VoucherDay = QString::number(today > days ? days : today);
    state_.SuppressChange = true;
    Text1->clear();
    Text2->clear();
    state_.SuppressChange = false;
    state_.ClearStation();
    hideItemBox();
    state_.TextRow = state_.BorrowRow = state_.LendRow = 0;
    state_.TopLine = 0;
    state_.PageNo = 1;
    header_.sUserItem.clear();
    header_.pUserItem.clear();
    redraw();
    mdlGlobal::gblnVoucherDirty = true;
}
