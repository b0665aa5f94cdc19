// The receipt and payment voucher windows: the cash and bank list of the header account, the
// pickers of the dictionary command, the calculator and the current-balance window.
#include "vouchers/entry/CashVoucherWindow.h"

#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/vb.h"
#include "vouchers/entry/CashDigitCells.h"
#include "vouchers/store/CashVoucherBalance.h"
#include "vouchers/entry/DigitCells.h"
#include "vouchers/entry/EntrySearchLists.h"
#include "vouchers/entry/VCH_lr_dqye.h"

#include <QLineEdit>
#include <QListWidget>

using namespace voucherentry;

namespace {

SearchListSizes searchSizes(CashKind kind)
{
    SearchListSizes sizes;
    sizes.height = 170;
    sizes.mnemonicWidth = kind == CashKind::Receipt ? 183 : 181;
    sizes.phraseWidth = 212;
    return sizes;
}

} // namespace

void CashVoucherWindow::Lst_KmDm() { ShowAccountsByCode(*this, Text1->text(), searchSizes(Kind())); }

void CashVoucherWindow::DisPlayLstZjm(const QString& text) { ShowAccountsByMnemonic(*this, text, searchSizes(Kind())); }

void CashVoucherWindow::DisPlayLstMc(const QString& text) { ShowAccountsByName(*this, text, searchSizes(Kind())); }

void CashVoucherWindow::FindRecordOfInAbstractRect() { ShowPhrases(*this, Text1->text(), searchSizes(Kind())); }

bool CashVoucherWindow::chooseFromOwnList(const QString& listName)
{
    if (listName != u"List7")
        return false;
    ChooseList7();
    return true;
}

// The list stays open after a choice; the account is tested when the box is left.
void CashVoucherWindow::ChooseList7()
{
    QListWidget* list = List(QStringLiteral("List7"));
    const int index = list->currentRow();
    if (list->isHidden() || index < 0 || index >= cashCodes_.size() || ControlInput)
        return;
    setEditorText(cashCodes_[index]);
    List(QStringLiteral("lstZjm"))->hide();
    Text1->setFocus();
    Text1->end(false);
    mdlGlobal::gblnVoucherDirty = true;
}

// A key that moves nothing writes nothing.
void CashVoucherWindow::MoveList7(int KeyCode)
{
    QListWidget* list = List(QStringLiteral("List7"));
    const int before = list->currentRow();
    moveListSelection(list, KeyCode, true, CashListRows);
    const int index = list->currentRow();
    if (index >= 0 && index != before && index < cashCodes_.size())
        writeQuietly(Text1, cashCodes_[index]);
}

QString CashVoucherWindow::pickCaller() const
{
    return Kind() == CashKind::Receipt ? QStringLiteral("收款凭证") : QStringLiteral("付款凭证");
}

// The pickers learn which window asks.
void CashVoucherWindow::notePickCaller() { mdlGlobal::gstrPickCaller = pickCaller(); }

// The amount cell takes the result whatever the line held; a foreign amount only on a line with a
// currency, converted at the line's rate.
void CashVoucherWindow::takeCalculatorAmount(const QString& amount)
{
    if (state_.Current == amountField()) {
        cash_.amount(state_.TopLine + amountRowValue()) = amount;
    } else if (state_.Current == Field::InOriginal) {
        const int line = state_.TopLine + state_.OriginalRow;
        if (cash_.lines.MoneyKind[line].isEmpty())
            return;
        cash_.lines.OriginalMoney[line] = amount;
        ConvertOriginal(cash_, line);
    } else {
        return;
    }
    PrintSumBorrowAndLend();
}

void CashVoucherWindow::WhenPressCurrentBalance()
{
    int line = 0;
    if (state_.Current == headerField())
        line = FixedLine;
    else if (state_.Current == Field::InAccout)
        line = state_.TopLine + state_.TextRow;
    else
        return;
    const QString code = vb::RTrim(cash_.text(&VoucherLine::AccoutCode, line));
    if (code.isEmpty())
        return;
    const auto balance = ComputeCurrentBalance(code, balanceHeader(), cash_, line);
    if (!balance)
        return;
    VCH_lr_dqye window(this);
    window.Fill(*balance);
    dialogs::ShowModal(window);
}
