// The cash and bank accounts of the inventory module: system rows of jxcgczb (djlx '现金银行') named
// by the payment documents (hvlv) and the payment types (kvjxc.f3).
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

namespace JxcCashBank {

inline const QString kCash = QStringLiteral("现金科目");
inline const QString kBank = QStringLiteral("银行存款");

struct Account {
    QString name;        // dh
    QString kind;        // ydh: kCash or kBank
    QString bankAccount; // fph
    QString bankName;    // bb
    QString code;        // kjkm
    QString klass;       // hsxml
    QString itemCode;    // hsxmdm
};

// Ordered by kind, then name.
QList<Account> All();
// Names in name order.
QStringList Names();
bool Find(const QString& name, Account& account);
// "[code-item]name-itemname" as the list shows it; a vanished item warns and shows no item name.
QString LedgerText(const Account& account);

struct LedgerAccount {
    QString code;
    QString name;
};
// Leaf accounts without "-" of the kind, in code order.
QList<LedgerAccount> OfferedAccounts(const QString& kind);
// The account's auxiliary class; empty for none or "(无)".
QString AuxClass(const QString& code);

struct Refusal {
    QString message; // may be empty for a refusal the user is not told about
    int icon = 0;
    bool refused = false;
};
// The digest (loadedrecord) of an account's stored row, taken when the editor shows it; Digests gives
// each listed account's by name, read before the list's rows.
QByteArray Digest(const QString& name);
QHash<QString, QByteArray> Digests();
// Adds (oldName empty) or replaces the account in one transaction; a rename is carried into the
// payment documents and the payment types. Cash accounts keep no bank fields. An account replaced or
// deleted must still read as loaded (empty: not checked), else loadedrecord::kChangedRecordMessage.
Refusal Save(const QString& oldName, const QByteArray& loaded, Account account);
// The refusal "本记录已在往来业务中使用，不能删除！" while a payment type or document names it.
Refusal Remove(const QString& name, const QByteArray& listed);

} // namespace JxcCashBank
