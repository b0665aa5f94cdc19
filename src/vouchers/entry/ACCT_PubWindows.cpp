// The routines of the voucher entry windows' helper module that work on a window: the lookup lists,
// the toolbar, the list tool tips and the openers of the entry windows.
#include "vouchers/entry/ACCT_PubWindows.h"

#include "core/FormRegistry.h"
#include "core/UIPublic.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"
#include "vouchers/entry/VoucherEntryMessages.h"
#include "vouchers/store/ACCT_Pub.h"
#include "vouchers/store/VoucherLoading.h"
#include "vouchers/store/VoucherSave.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QToolBar>

namespace ACCT_Pub {

namespace {

// There are 1440 twips to the inch, which at 96 pixels per inch makes 15 per pixel; a position of
// 300 twips is pixel 20.
constexpr int kTwipsPerPixel = 15;

// Searches the whole child tree and returns null when no child has both this name and this type,
// so a window may lack a control if the caller checks the result.
template <typename T>
T* control(QWidget& form, const char* name)
{
    return form.findChild<T*>(QString::fromLatin1(name));
}

// Positions count from 1, so button 14 is actions().at(13). Separators are actions too and take up
// a position, so inserting anything into Toolbar1 shifts the numbers used throughout this module.
QAction* toolbarButton(QWidget& form, int index)
{
    auto* bar = control<QToolBar>(form, "Toolbar1");
    if (!bar || index < 1 || index > bar->actions().size())
        return nullptr;
    return bar->actions().at(index - 1);
}

// Accepts null, which lets callers pass a lookup result straight in for windows that lack the
// button or menu item.
void setEnabled(QAction* action, bool enabled)
{
    if (action)
        action->setEnabled(enabled);
}

// The item under the pointer, or null when the pointer is over no item.
QListWidgetItem* itemUnder(QListWidget* list, int x, int y)
{
    return list->itemAt(QPoint(x / kTwipsPerPixel, y / kTwipsPerPixel));
}

// The tool tip of the item under the pointer, made by the given rule; cleared over no item.
template <typename MakeTip>
void showTip(QListWidget* list, int button, int x, int y, MakeTip makeTip)
{
    // While a button is held the list keeps its last tip; it is not cleared.
    if (!list || button != 0)
        return;
    QListWidgetItem* item = itemUnder(list, x, y);
    list->setToolTip(item ? makeTip(item->text()) : QString());
}

// Cuts at the first separator only. "1001-A-B" cut at '-' with the code list's labels gives "科目代码:
// 1001     名称: A-B".
QString splitTip(const QString& text, QChar separator, const QString& head, const QString& middle)
{
    const int at = text.indexOf(separator);
    // With no separator, at is -1 and left(-1) returns the whole text. The test then leaves the
    // second part empty, since mid(0) would show the text a second time.
    return head + text.left(at) + middle + (at < 0 ? QString() : text.mid(at + 1));
}

// Opens the entry window of the word's type modally with the members set, between two log lines unless
// told otherwise.
void openEntryForm(const QString& word, const QString& type, const QString& action, const QVariantMap& members,
                   bool disableAudit, bool disableBrowsing = false, bool logged = true)
{
    // Both ways out come before the first log line, so a start line is not written for a window
    // that cannot be created.
    const QString formName = EntryFormOfType(type);
    if (formName.isEmpty() || !FormRegistry::IsRegistered(formName))
        return;
    if (logged)
        mdlGlobal::WriteLog(action + type + QStringLiteral("，开始"));
    std::unique_ptr<QDialog> form = FormRegistry::Create(formName);
    // The word goes in last and so replaces any CredenceWord among the given members.
    QVariantMap all = members;
    all.insert(QStringLiteral("CredenceWord"), word);
    // The members have to be in place before ShowModal(), which does not return until the window
    // is closed.
    FormRegistry::SetMembers(*form, all);
    if (disableAudit) {
        setEnabled(toolbarButton(*form, 14), false);
        setEnabled(form->findChild<QAction*>(QStringLiteral("pzsh")), false);
    }
    if (disableBrowsing)
        for (int button : {19, 20, 21, 22})
            setEnabled(toolbarButton(*form, button), false);
    dialogs::ShowModal(*form);
    // Destroys the window first, so whatever its destructor does falls between the two log lines.
    form.reset();
    if (logged)
        mdlGlobal::WriteLog(action + type + QStringLiteral("，结束"));
}

// The marked stored voucher in the entry window of its word. Another operator may have deleted it since
// the list or ledger that marked it was read; the window would then open on no voucher at all, with no
// month to save it under, so it is not opened and the operator is told why.
void openMarkedVoucher(const QString& word, const QString& action, const QVariantMap& members, bool disableAudit,
                       bool disableBrowsing = false, bool logged = true)
{
    // A word without a type ends here silently; the message below is only for a voucher that is
    // gone.
    const QString type = VoucherWordType(word);
    if (type.isEmpty())
        return;
    // The check takes no argument: which voucher is marked is shared state that must be set before
    // this call, while word only selects the window and its log text.
    if (!voucherentry::MarkedVoucherStored()) {
        dialogs::MsgBox(voucherentry::kVoucherDeletedMessage, dialogs::vbExclamation, voucherentry::EntryProductTitle);
        return;
    }
    // Set before the window is created, so the window can already read it while being built.
    // OpenNewVoucher() sets the same global to false, and neither resets it after the window
    // closes.
    mdlGlobal::gblnOpenVoucher = true;
    openEntryForm(word, type, action, members, disableAudit, disableBrowsing, logged);
}

} // namespace

void HideLookupLists(QWidget& form)
{
    // Covers List1 to List6; a window that has only some of them is fine, as missing ones are
    // skipped.
    for (int n = 1; n <= 6; ++n)
        if (auto* list = form.findChild<QListWidget*>(QStringLiteral("List%1").arg(n)))
            list->hide();
}

// Lists each row of m4box as it comes, including repeated words, which
// VoucherTables::VoucherWords() would drop.
void FillVoucherWordList(QWidget& form)
{
    auto* list = control<QListWidget>(form, "List5");
    if (!list)
        return;
    list->clear();
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT lb FROM m4box"));
    for (; !rs->eof(); rs->moveNext())
        list->addItem(vb::CStr(vb::Nz(rs->field(0))));
    rs->close();
    list->show();
    // above the editor, which would otherwise show through the list
    list->raise();
    DoNothing();
}

void EnableToolbarButtons(bool enabled, QWidget& form)
{
    for (int button : {8, 9, 10})
        setEnabled(toolbarButton(form, button), enabled);
    for (const char* item : {"crfl", "scfl", "czd"})
        setEnabled(control<QAction>(form, item), enabled);
    // Does not depend on enabled: a call with true turns these two off as well.
    setEnabled(toolbarButton(form, 17), false);
    setEnabled(control<QAction>(form, "YuE"), false);
}

// An unknown category or an empty item table returns before Text2 and Label1 are shown, so the
// input field does not appear when there is nothing to choose. Rows are appended, so a second call
// without clearing ListXm would list the items twice.
void FillItemList(const QString& category, QWidget& form)
{
    const auto items = ItemTableOf(category);
    if (!items)
        return;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [%1], [%2] FROM %3 ORDER BY [%1]")
                                        .arg(items->code, items->name, items->table));
    if (rs->eof())
        return;
    if (auto* box = control<QWidget>(form, "Text2"))
        box->show();
    if (auto* caption = control<QWidget>(form, "Label1"))
        caption->show();
    auto* list = control<QListWidget>(form, "ListXm");
    // Without ListXm the loop ends at once, though the field and its caption are already visible.
    for (; !rs->eof() && list; rs->moveNext())
        list->addItem(vb::CStr(vb::Nz(rs->field(0))) + u'-' + vb::CStr(vb::Nz(rs->field(1))));
    rs->close();
}

void FillItemListEx(const QString& category, QWidget& form, QString& categoryOut)
{
    FillItemList(category, form);
    // Recorded even when FillItemList() found no such category or no items.
    categoryOut = category;
}

void SearchItemsByName(const QString& category, const QString& text, QWidget& form)
{
    auto* codes = control<QListWidget>(form, "lstZjm");
    auto* names = control<QListWidget>(form, "LstHmc");
    if (codes)
        codes->clear();
    const auto items = ItemTableOf(category);
    if (!items)
        return;
    // EscapeLike() makes wildcard characters in the typed text match literally; only the two added
    // stars act as wildcards. The text "现" searches for '*现*', and an empty text matches every
    // name that is not null.
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [%1], [%2] FROM %3 WHERE [%2] LIKE %4 ORDER BY [%2]")
                                        .arg(items->code, items->name, items->table,
                                             mdlDAO::QuoteSql(u'*' + mdlDAO::EscapeLike(text) + u'*')));
    // One pass adds the name and the code of the same row, both in name order.
    for (; !rs->eof(); rs->moveNext()) {
        if (names)
            names->addItem(vb::CStr(vb::Nz(rs->field(1))));
        if (codes)
            codes->addItem(vb::CStr(vb::Nz(rs->field(0))));
    }
    rs->close();
}

void ShowListTip(QListWidget* list, int button, int shift, int x, int y)
{
    UIPublic::ShowListTooltip(list, button, shift, x, y);
}

// Expects "mnemonic:account" texts: "xj:1001" becomes "助记码 xj： 科目 1001". The shift state is not
// used.
void ShowMnemonicTip(QListWidget* list, int button, int, int x, int y)
{
    showTip(list, button, x, y,
            [](const QString& text) { return splitTip(text, u':', QStringLiteral("助记码 "), QStringLiteral("： 科目 ")); });
}

void ShowCodeListTip(QListWidget* list, int button, int, int x, int y)
{
    showTip(list, button, x, y, [](const QString& text) {
        return splitTip(text, u'-', QStringLiteral("科目代码: "), QStringLiteral("     名称: "));
    });
}

void ShowNameListTip(QListWidget* list, int button, int shift, int x, int y) { ShowCodeListTip(list, button, shift, x, y); }

// Relies on the "code-name" form that FillItemList() writes, with no hyphen inside the code.
void ShowItemListTip(QListWidget* list, int button, int, int x, int y)
{
    showTip(list, button, x, y, [](const QString& text) {
        return splitTip(text, u'-', QStringLiteral("核算项目代码: "), QStringLiteral("     名称: "));
    });
}

// Picks the voucher word to start with: the first row whose tcbj is true, otherwise the first row
// of the table. With rows A (false), B (true) and C (true) it is B; with no true row it is A. An
// empty m4box opens nothing.
void OpenNewVoucher()
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT lb, pzlbsx, tcbj FROM m4box"));
    if (rs->eof())
        return;
    QString word = vb::CStr(vb::Nz(rs->field(0)));
    QString type = vb::CStr(vb::Nz(rs->field(1)));
    // The loop starts on the row just read, without moving on, so the first row's own mark is
    // tested too.
    for (; !rs->eof(); rs->moveNext())
        if (vb::CBool(vb::Nz(rs->field(2), false))) {
            word = vb::CStr(vb::Nz(rs->field(0)));
            type = vb::CStr(vb::Nz(rs->field(1)));
            break;
        }
    // Closed before the modal window opens, so the recordset is not held for as long as the user
    // is entering vouchers.
    rs->close();
    mdlGlobal::gblnOpenVoucher = false;
    openEntryForm(word, type, QStringLiteral("录入"), {}, true);
}

// viewOnly reaches the window as ControlInput. Unlike OpenVoucherToView(), this leaves the audit
// and browsing buttons alone even when it is true.
void OpenVoucherToModify(const QString& word, bool viewOnly, bool logged)
{
    openMarkedVoucher(word, QStringLiteral("修改"), {{QStringLiteral("ControlInput"), viewOnly}}, false, false, logged);
}

void OpenVoucherToView(const QString& word)
{
    openMarkedVoucher(word, QStringLiteral("查看"), {{QStringLiteral("ControlInput"), true}}, true, true);
}

// The audit button must stay usable here, hence false for disableAudit.
void OpenVoucherToAudit(const QString& word)
{
    openMarkedVoucher(word, QStringLiteral("审核"), {{QStringLiteral("IsCheck"), true}}, false);
}

// Finds the window by object name among all top-level windows and does nothing if there is none.
// It only moves and repaints the window and does not show a hidden one; the numbers are pixels,
// not twips.
void PlaceHintWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QStringLiteral("输入框提示")) {
            window->setGeometry(100, 80, 310, 180);
            window->update();
        }
}

} // namespace ACCT_Pub
