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

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

using namespace voucherentry;

namespace {

constexpr int kPagedListHeight = 170;

// The accounts a list offers: auxiliary sub-accounts ("code-item") are left out.
const QString kOrdinaryAccounts = QStringLiteral("SELECT Facctid, Kmname, Zjm FROM qpyeyjlj WHERE NOT (Facctid LIKE '*-*')");

QString accountColumnBeginsWith(const QString& column, const QString& text)
{
    return QStringLiteral(" AND ") + column + QStringLiteral(" LIKE ")
           + mdlDAO::QuoteSql(mdlDAO::EscapeLike(text.left(1)) + u'*');
}

void showListAt(QListWidget* list, int left, int top, int width, int height)
{
    list->setGeometry(left, top, width, height);
    list->show();
    list->raise();
}

} // namespace

QListWidget* VCH_lr_zz::List(const QString& name) const { return findChild<QListWidget*>(name); }

void VCH_lr_zz::selectByPrefix(QListWidget* list, const QString& text, bool scroll)
{
    list->setCurrentRow(-1);
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchStartsWith);
    if (found.isEmpty())
        return;
    int first = list->count();
    for (QListWidgetItem* item : found)
        first = qMin(first, list->row(item));
    list->setCurrentRow(first);
    if (scroll && first > 0) {
        list->scrollToItem(list->item(first), QAbstractItemView::PositionAtTop);
        list->resize(list->width(), kPagedListHeight);
    }
}

// ---- The account searches

void VCH_lr_zz::Lst_KmDm()
{
    QListWidget* list = List(QStringLiteral("ListDm"));
    const QString text = Text1->text();
    if (!list->isHidden()) {
        selectByPrefix(list, text, true);
        return;
    }
    auto rs = mdlDAO::OpenRecordset(kOrdinaryAccounts + QStringLiteral(" ORDER BY Facctid"), jet::dbOpenSnapshot);
    QStringList items;
    bool anyBegins = false;
    for (; !rs->eof(); rs->moveNext()) {
        const QString code = vb::CStr(vb::Nz(rs->field(0)));
        anyBegins = anyBegins || code.startsWith(text.left(1), Qt::CaseInsensitive);
        items << code + u'-' + vb::CStr(vb::Nz(rs->field(1)));
    }
    rs->close();
    if (!anyBegins) {
        list->hide();
        return;
    }
    list->clear();
    list->addItems(items);
    showListAt(list, 380, 19, 244, 156);
}

void VCH_lr_zz::DisPlayLstZjm(const QString& text)
{
    QListWidget* list = List(QStringLiteral("lstZjm"));
    if (list->isHidden() || list->count() == 0 || list->item(0)->text().left(1) != text.left(1)) {
        auto rs = mdlDAO::OpenRecordset(kOrdinaryAccounts + accountColumnBeginsWith(QStringLiteral("Zjm"), text)
                                            + QStringLiteral(" ORDER BY Zjm, Facctid"),
                                        jet::dbOpenSnapshot);
        if (rs->eof()) {
            list->hide();
        } else {
            list->clear();
            for (; !rs->eof(); rs->moveNext())
                list->addItem(vb::CStr(vb::Nz(rs->field(2))) + u':' + vb::CStr(vb::Nz(rs->field(0))) + u'-'
                              + vb::CStr(vb::Nz(rs->field(1))));
            showListAt(list, listShown("ListDm") ? 192 : 446, 19, 178, 156);
        }
        rs->close();
    }
    if (list->isHidden())
        return;
    if (!listHasSelection("ListDm"))
        selectByPrefix(list, text, true);
    else
        list->setCurrentRow(-1);
}

void VCH_lr_zz::DisPlayLstMc(const QString& text)
{
    QListWidget* list = List(QStringLiteral("LstMc"));
    QListWidget* names = List(QStringLiteral("LstN"));
    if (list->isHidden() || names->count() == 0 || names->item(0)->text().left(1) != text.left(1)) {
        auto rs = mdlDAO::OpenRecordset(kOrdinaryAccounts + accountColumnBeginsWith(QStringLiteral("Kmname"), text)
                                            + QStringLiteral(" ORDER BY Kmname, Facctid"),
                                        jet::dbOpenSnapshot);
        if (rs->eof()) {
            list->hide();
        } else {
            list->clear();
            names->clear();
            for (; !rs->eof(); rs->moveNext()) {
                const QString name = vb::CStr(vb::Nz(rs->field(1)));
                list->addItem(vb::CStr(vb::Nz(rs->field(0))) + u'-' + name);
                names->addItem(name);
            }
            const bool codes = listShown("ListDm");
            const bool mnemonics = listShown("lstZjm");
            showListAt(list, codes && mnemonics ? 8 : codes ? 192 : mnemonics ? 258 : 446, 19, 178, 156);
        }
        rs->close();
    }
    if (list->isHidden())
        return;
    if (listHasSelection("ListDm") || listHasSelection("lstZjm")) {
        list->setCurrentRow(-1);
        return;
    }
    selectByPrefix(names, text, false);
    list->setCurrentRow(names->currentRow());
    if (names->currentRow() > 0) {
        list->scrollToItem(list->currentItem(), QAbstractItemView::PositionAtTop);
        list->resize(list->width(), kPagedListHeight);
    }
}

// The phrases that begin as the summary does; read again when the first character changes.
void VCH_lr_zz::FindRecordOfInAbstractRect()
{
    QListWidget* list = List(QStringLiteral("List1"));
    const QString text = Text1->text();
    if (text.isEmpty()) {
        list->hide();
        return;
    }
    if (list->isHidden() || list->count() == 0 || list->item(0)->text().left(1) != text.left(1)) {
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT zy FROM qpyk WHERE zy LIKE ")
                                            + mdlDAO::QuoteSql(mdlDAO::EscapeLike(text.left(1)) + u'*')
                                            + QStringLiteral(" ORDER BY zy"),
                                        jet::dbOpenSnapshot);
        if (rs->eof()) {
            list->hide();
            return;
        }
        list->clear();
        for (; !rs->eof(); rs->moveNext())
            list->addItem(vb::CStr(vb::Nz(rs->field(0))));
        rs->close();
        showListAt(list, 260, 163, 244, 156);
    }
    selectByPrefix(list, text, false);
}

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

void VCH_lr_zz::WhenPressCalculator()
{
    auto calculator = FormRegistry::Create(QStringLiteral("PUB_Calculator"));
    if (!calculator)
        return;
    dialogs::ShowModal(*calculator);
    if (ControlInput || !calculator->property("IsConfirm").toBool())
        return;
    const QString amount = CentsText(CalculatorCents(calculator->property("sValue").toString()));
    const QString text = CentsOf(amount) == 0 ? QStringLiteral("00") : amount;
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
