// The pop-up lists of the transfer voucher window (phrases, accounts by code, mnemonic and name, items,
// settlement methods, voucher words), the pickers of the dictionary command and the calculator.
#include "vouchers/entry/VCH_lr_zz.h"

#include "core/FormRegistry.h"
#include "core/UIBasic.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "ledger/setup/mAccount.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"
#include "vouchers/ACCT_Pub.h"
#include "vouchers/entry/DigitCells.h"
#include "vouchers/entry/EntrySearchLists.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

using namespace voucherentry;

QListWidget* VCH_lr_zz::List(const QString& name) const { return findChild<QListWidget*>(name); }

void VCH_lr_zz::selectByPrefix(QListWidget* list, const QString& text, bool scroll)
{
    SelectByPrefix(list, text, scroll, SearchListSizes{});
}

// ---- The account searches

void VCH_lr_zz::Lst_KmDm() { ShowAccountsByCode(*this, Text1->text(), SearchListSizes{}); }

void VCH_lr_zz::DisPlayLstZjm(const QString& text) { ShowAccountsByMnemonic(*this, text, SearchListSizes{}); }

void VCH_lr_zz::DisPlayLstMc(const QString& text) { ShowAccountsByName(*this, text, SearchListSizes{}); }

void VCH_lr_zz::FindRecordOfInAbstractRect() { ShowPhrases(*this, Text1->text(), SearchListSizes{}); }

void VCH_lr_zz::DisPlayLstFZHS(const QString& category) { ACCT_Pub::FillItemList(category, *this); }

void VCH_lr_zz::DisPlayLstMcHsxm(const QString& category)
{
    ACCT_Pub::SearchItemsByName(category, Text2->text(), *this);
}

// ---- Choices

void VCH_lr_zz::ChooseFromList(const QString& listName)
{
    QListWidget* list = List(listName);
    if (!list || list->isHidden())
        return;
    const int row = list->currentRow();
    if (row < 0) {
        if (listName != u"List5" && listName != u"List6")
            list->hide();
        return;
    }
    const QString text = list->item(row)->text();
    const auto hideAccountLists = [this] {
        for (const char* name : {"ListDm", "lstZjm", "LstMc"})
            List(QString::fromLatin1(name))->hide();
    };
    if (listName == u"List1") {
        writeQuietly(Text1, text);
        list->hide();
    } else if (listName == u"List5") {
        switchVoucherWord(text);
    } else if (listName == u"List6") {
        if (!ControlInput) {
            writeQuietly(Text1, text);
            list->hide();
        }
    } else if (listName == u"ListDm") {
        const QString code = text.section(u'-', 0, 0);
        if (!mAccount::CheckIsDetailAccount(code))
            return;
        const QString before = Text1->text();
        Text1->setText(code);
        Text1->end(false);
        hideAccountLists();
        if (Text1->text() != before)
            mdlGlobal::gblnVoucherDirty = true;
        if (!Text2->isHidden())
            Text2->setFocus();
    } else if (listName == u"lstZjm" || listName == u"LstMc") {
        const QString codeAndName = listName == u"lstZjm" ? text.section(u':', 1) : text;
        writeQuietly(Text1, codeAndName.section(u'-', 0, 0));
        hideAccountLists();
        Text1->setFocus();
    } else if (listName == u"ListXm") {
        const QString before = Text2->text();
        Text2->setText(text.section(u'-', 0, 0));
        Text2->end(false);
        list->hide();
        if (Text2->text() != before)
            mdlGlobal::gblnVoucherDirty = true;
    } else if (listName == u"LstHmc") {
        QListWidget* codes = List(QStringLiteral("lstZjm"));
        if (row < codes->count())
            writeQuietly(Text2, codes->item(row)->text());
        List(QStringLiteral("ListXm"))->hide();
        list->hide();
    }
}

// ---- The dictionary command and the calculator

// The contract box takes the dictionary command from the moment it has the focus.
void VCH_lr_zz::txtHt_GotFocus()
{
    CodeBoxFocused = false;
    LastSideBox = 2;
    for (const char* name : {"ListDm", "ListXm", "LstHmc", "List1", "List5", "List6", "LstMc", "LstN"})
        List(QString::fromLatin1(name))->hide();
}

void VCH_lr_zz::WhenPressFindDictionary()
{
    const QString before = Text1->text();
    if (state_.Current == Field::InAccout) {
        if (!CodeBoxFocused && LastSideBox == 1) {
            mdlGlobal::gstrPickClass = lines_.ItemClass[state_.TopLine + state_.TextRow];
            mdlGlobal::gstrPickCaller = QStringLiteral("记帐凭证");
            mdlGlobal::gstrPickResult = Text2->text();
            List(QStringLiteral("ListXm"))->hide();
            if (auto picker = FormRegistry::Create(QStringLiteral("BASE_hsxm"))) {
                FormRegistry::SetMembers(*picker, {{QStringLiteral("AcctiveItem"), vb::RTrim(Text2->text())}});
                dialogs::ShowModal(*picker);
            }
            if (ControlInput)
                return;
            const QString itemBefore = Text2->text();
            writeQuietly(Text2, mdlGlobal::gstrPickResult);
            Text2->setFocus();
            if (Text2->text() != itemBefore)
                mdlGlobal::gblnVoucherDirty = true;
            return;
        }
        if (!CodeBoxFocused && LastSideBox == 2) {
            mdlGlobal::gstrPickResult.clear();
            if (auto picker = FormRegistry::Create(QStringLiteral("CON_choose"))) {
                FormRegistry::SetMembers(*picker, {{QStringLiteral("strKjkm"), Text1->text()}});
                dialogs::ShowModal(*picker);
            }
            txtHt->setText(mdlGlobal::gstrPickResult);
            return;
        }
        for (const char* name : {"ListDm", "lstZjm", "LstMc"})
            List(QString::fromLatin1(name))->hide();
        const QString code = UIBasic::PickAccountCode(Text1->text(), true);
        if (ControlInput)
            return;
        if (!code.isEmpty())
            writeQuietly(Text1, code);
    } else if (state_.Current == Field::InAbstract) {
        mdlGlobal::gstrPickResult = Text1->text();
        List(QStringLiteral("List1"))->hide();
        if (auto picker = FormRegistry::Create(QStringLiteral("BASE_pzzy"))) {
            FormRegistry::SetMembers(*picker, {{QStringLiteral("MaintainMode"), false},
                                               {QStringLiteral("CurrentSummary"), vb::RTrim(Text1->text())}});
            dialogs::ShowModal(*picker);
        }
        if (ControlInput)
            return;
        writeQuietly(Text1, mdlGlobal::gstrPickResult);
    } else {
        return;
    }
    state_.TrackChanges = true;
    Text1->end(false);
    Text1->setFocus();
    if (Text1->text() != before)
        mdlGlobal::gblnVoucherDirty = true;
}

// An amount cell takes the result only while the other side of its line is empty; a foreign amount
// only on a line with a currency.
void VCH_lr_zz::takeCalculatorAmount(const QString& text)
{
    const int line = state_.CurrentLine();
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
