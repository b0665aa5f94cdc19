// The receipt and payment voucher windows: inserting and removing lines of the voucher on screen.
// The header line -1 never moves; the commands reach lines 0 … 199, as far as the grid scrolls.
#include "vouchers/entry/CashVoucherWindow.h"

#include "core/mdlGlobal.h"
#include "vouchers/entry/VoucherEntryMessages.h"

#include <QLabel>
#include <QLineEdit>

using namespace voucherentry;

namespace {

bool hasAccount(const CashVoucherLines& cash, int line) { return !cash.lines.AccoutCode[line].isEmpty(); }

bool hasAmount(const CashVoucherLines& cash, int line) { return CentsOf(cash.amount(line)) != 0; }

} // namespace

int CashVoucherWindow::lineRowOfCommand(bool* textField) const
{
    *textField = false;
    const Field f = state_.Current;
    if (f == amountField())
        return amountRowValue();
    switch (f) {
    case Field::InAbstract:
    case Field::InAccout: *textField = true; return state_.TextRow;
    case Field::InMoneyKind:
    case Field::InExchangeRate: *textField = state_.ForeignMode; return state_.ForeignMode ? state_.TextRow : -1;
    case Field::InOriginal: return state_.ForeignMode ? state_.OriginalRow : -1;
    default: return -1;
    }
}

void CashVoucherWindow::WhenPressInsertKey()
{
    // an empty line between filled ones would be dropped by the save: it has to be filled first
    for (int i = 0; i < CashLastFilledLine; ++i) {
        const bool empty = !hasAccount(cash_, i) && !hasAmount(cash_, i);
        if (empty && (hasAccount(cash_, i + 1) || hasAmount(cash_, i + 1))) {
            WarnEntry(QStringLiteral("请输入会计科目！"));
            const int row = i - state_.TopLine;
            if (row >= 0 && row < PageRows)
                pressCell(Accout, i);
            return;
        }
    }
    bool textField = false;
    const int row = lineRowOfCommand(&textField);
    if (row < 0)
        return;
    const int line = state_.TopLine + row;
    if (!hasAccount(cash_, line)) {
        WarnEntry(QStringLiteral("请输入会计科目！"));
        pressCell(Accout, line);
        return;
    }
    if (!hasAmount(cash_, line)) {
        WarnEntry(QStringLiteral("请输入会计分录金额！"));
        pressCell(layout_.Amount(), line);
        return;
    }
    if (textField) {
        state_.Refused = false;
        switch (state_.Current) {
        case Field::InAbstract: LostAbstractFocus(); break;
        case Field::InAccout: LostAccoutFocus(); break;
        case Field::InMoneyKind: LostMoneyKindFocus(); break;
        default: LostExchangeRateFocus(); break;
        }
        if (state_.Refused)
            return;
    }
    MoveRecordNext(row);
}

void CashVoucherWindow::MoveRecordNext(int row)
{
    const int k = row + state_.TopLine;
    if (k >= CashLastFilledLine)
        return;
    // the last slot must be free, or the line pushed out of it would be lost
    if (!OpenLineAt(cash_.lines, k)) {
        WarnEntry(QStringLiteral("凭证分录已满，不能再插入分录！"));
        return;
    }
    mdlGlobal::gblnVoucherDirty = true;
    // the leave step emptied the editor: it goes back on the field with the line's value
    redraw();
    LocateTextOrPicture();
}

void CashVoucherWindow::WhenPressDeleteKey()
{
    bool textField = false;
    const int row = lineRowOfCommand(&textField);
    if (row >= 0)
        DeleteRecord(row);
    hideItemBox();
}

void CashVoucherWindow::DeleteRecord(int row)
{
    const int k = row + state_.TopLine;
    if (k >= CashLastFilledLine)
        return;
    for (int i = k + 1; i <= CashLastFilledLine; ++i)
        CopyLine(cash_.lines, i, i - 1);
    ClearLine(cash_.lines, CashLastFilledLine);
    mdlGlobal::gblnVoucherDirty = true;
    redraw();
    LocateTextOrPicture();
}
