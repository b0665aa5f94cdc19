// What the voucher entry windows' helper module does on a window: hides and fills the lookup lists,
// switches the toolbar, shows list tool tips and opens the entry windows. Windows are reached by their
// controls' object names (List1 …); the rest of the module is vouchers/store/ACCT_Pub.
#pragma once

#include <QString>

class QListWidget;
class QWidget;

namespace ACCT_Pub {

// ---- Forms
void HideLookupLists(QWidget& form);
void FillVoucherWordList(QWidget& form);
// Toolbar1's buttons 8, 9 and 10 and the menu items crfl, scfl, czd; button 17 and YuE are disabled.
void EnableToolbarButtons(bool enabled, QWidget& form);
// Adds "code-name" of every item of the category to ListXm (emptied by the caller).
void FillItemList(const QString& category, QWidget& form);
void FillItemListEx(const QString& category, QWidget& form, QString& categoryOut);
// Items whose name contains the text: names into LstHmc, codes into lstZjm, in parallel.
void SearchItemsByName(const QString& category, const QString& text, QWidget& form);

// ---- List tool tips, position in twips; nothing while a button is pressed
void ShowListTip(QListWidget* list, int button, int shift, int x, int y);
inline void ShowListTip1(QListWidget* l, int b, int s, int x, int y) { ShowListTip(l, b, s, x, y); }
inline void ShowListTip2(QListWidget* l, int b, int s, int x, int y) { ShowListTip(l, b, s, x, y); }
inline void ShowListTip3(QListWidget* l, int b, int s, int x, int y) { ShowListTip(l, b, s, x, y); }
inline void ShowListTip4(QListWidget* l, int b, int s, int x, int y) { ShowListTip(l, b, s, x, y); }
inline void ShowListTip5(QListWidget* l, int b, int s, int x, int y) { ShowListTip(l, b, s, x, y); }
inline void ShowListTip6(QListWidget* l, int b, int s, int x, int y) { ShowListTip(l, b, s, x, y); }
inline void ShowListTip7(QListWidget* l, int b, int s, int x, int y) { ShowListTip(l, b, s, x, y); }
void ShowMnemonicTip(QListWidget* list, int button, int shift, int x, int y);
void ShowCodeListTip(QListWidget* list, int button, int shift, int x, int y);
void ShowNameListTip(QListWidget* list, int button, int shift, int x, int y);
void ShowItemListTip(QListWidget* list, int button, int shift, int x, int y);

// ---- Opening an entry window (modal, logged before and after)
// The three openers of the marked voucher open nothing when its word has no entry window, or when the
// voucher is no longer stored: then they say so ("此凭证已被其他用户删除，您不能修改！").
void OpenNewVoucher();
// logged false: the query window opens an editable voucher without log lines.
void OpenVoucherToModify(const QString& word, bool viewOnly, bool logged = true);
void OpenVoucherToAudit(const QString& word);
// Shows the marked voucher read-only, without auditing or moving to other vouchers.
void OpenVoucherToView(const QString& word);
void PlaceHintWindow();

} // namespace ACCT_Pub
