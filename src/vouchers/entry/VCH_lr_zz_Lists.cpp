// The pop-up lists of the transfer voucher window (phrases, accounts by code, mnemonic and name, items,
// settlement methods, voucher words), the pickers of the dictionary command and the calculator.
#include "vouchers/entry/VCH_lr_zz.h"

#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "ledger/store/mAccount.h"
#include "vouchers/store/ACCT_Pub.h"
#include "vouchers/entry/DigitCells.h"
#include "vouchers/entry/EntrySearchLists.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

using namespace voucherentry;

void VCH_lr_zz::selectByPrefix(QListWidget* list, const QString& text, bool scroll)
{
    SelectByPrefix(list, text, scroll, SearchListSizes{});
}

// ---- The account searches

void VCH_lr_zz::Lst_KmDm() { ShowAccountsByCode(*this, Text1->text(), SearchListSizes{}); }

void VCH_lr_zz::DisPlayLstZjm(const QString& text) { ShowAccountsByMnemonic(*this, text, SearchListSizes{}); }

void VCH_lr_zz::DisPlayLstMc(const QString& text) { ShowAccountsByName(*this, text, SearchListSizes{}); }

void VCH_lr_zz::FindRecordOfInAbstractRect() { ShowPhrases(*this, Text1->text(), SearchListSizes{}); }

// ---- Choices

bool VCH_lr_zz::chooseFromOwnList(const QString& listName)
{
    if (listName != u"List5" && listName != u"List6")
        return false;
    // these two stay open without a selection
    QListWidget* list = List(listName);
    if (list->isHidden() || list->currentRow() < 0)
        return true;
    const QString text = list->currentItem()->text();
    if (listName == u"List5") {
        switchVoucherWord(text);
    } else if (!ControlInput) {
        writeQuietly(Text1, text);
        list->hide();
    }
    return true;
}

// ---- The pickers and the calculator

QString VCH_lr_zz::pickCaller() const { return QStringLiteral("记帐凭证"); }

// An amount cell takes the result only while the other side of its line is empty; a foreign amount
// only on a line with a currency.
void VCH_lr_zz::takeCalculatorAmount(const QString& text)
{
    const int line = state_.CurrentLine();
    const Column column = state_.Current == Field::InBorrow ? Borrow : state_.Current == Field::InLend ? Lend : Original;
    if (!fitsCells(column, text))
        return;
    switch (state_.Current) {
    case Field::InBorrow:
        if (CentsOf(lines_.LendMoney[line]) == 0)
            lines_.BorrowMoney[line] = text;
        break;
    case Field::InLend:
        if (CentsOf(lines_.BorrowMoney[line]) == 0)
            lines_.LendMoney[line] = text;
        break;
    case Field::InOriginal:
        if (!lines_.MoneyKind[line].isEmpty()) {
            lines_.OriginalMoney[line] = text;
            ConvertOriginal();
        }
        break;
    default: break;
    }
    PrintSumBorrowAndLend();
}
