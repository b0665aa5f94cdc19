// The inventory store's routines for its master data: the account check of inventory vouchers and
// the saves and deletes of summary phrases, designated accounts, payment types and stock-change
// types. Each save or delete is one transaction that commits or rolls back itself; a refusal is a
// result code, never a message.
#pragma once

#include <QString>

namespace Kv_Jxc {

// 0 usable by inventory vouchers; -10 empty code; -1 not in the chart; -2 has sub-accounts; -20 a
// fixed-asset or accumulated-depreciation account; -4 the class is not in leibie; -5 the item is not
// in the class. An account without auxiliary class empties klass and itemCode and returns 0.
int CheckAccountCode(const QString& code, QString& klass, QString& itemCode);

// 1 when the document type already has the new phrase (nothing changed), else 0.
int SaveSummaryPhrase(const QString& djlx, const QString& oldPhrase, const QString& newPhrase);

// The settings kept per supplier (gys) or per customer (LSZD2).
bool IsSupplierSetting(const QString& setting);
bool IsCustomerSetting(const QString& setting);
// Replaces the setting's row (of the party for the per-party settings); an empty code clears it.
// Results of CheckAccountCode, or -20 when a current-account setting gets another kind of account.
int SaveDocumentAccount(const QString& setting, const QString& code, QString& klass, QString& itemCode,
                        const QString& party);

// 1 when the new name is taken. A rename carries the name into the payment documents.
int SavePaymentType(const QString& oldName, const QString& newName, const QString& account);
// 3 while a payment document names the type.
int DeletePaymentType(const QString& name);
// 1 when the new name is taken or is one of the fixed types 借入 and 借出. classText "入库类" gives
// the stock-in class, anything else the stock-out class.
int SaveChangeType(const QString& oldName, const QString& newName, const QString& classText);
// 3 while an other stock-in or stock-out names the type.
int DeleteChangeType(const QString& name);

} // namespace Kv_Jxc
