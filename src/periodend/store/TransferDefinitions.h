// The stored automatic transfer definitions (zztable, one row per definition; zzmx, its lines in the
// order the editor wrote them) and the chart look-ups that definitions, checks and generation share.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace TransferDefinitions {

inline const QString kNone = QStringLiteral("(无)");
inline const QString kIn = QStringLiteral("转入");
inline const QString kOutBalance = QStringLiteral("转出余额");
inline const QString kOutMovement = QStringLiteral("转出发生额");
inline const QString kFormula = QStringLiteral("公式");

// Names in the order the table returns them.
QStringList Names();
bool Exists(const QString& name);
// Deletes the definition and its lines in one transaction, when they are still what the list showed
// (listed: DefinitionDigest(name) taken when it was listed); kChangedRecordMessage when another
// operator changed, renamed or deleted it since, and nothing is deleted; empty once deleted.
QString Delete(const QString& name, const QByteArray& listed);
// The statements that read a definition as the editor loads it: its row, then its lines in stored order.
QString DefinitionSql(const QString& name);
QString DefinitionLinesSql(const QString& name);
// The digest (loadedrecord) of the definition's row and lines, taken before the editor reads them.
QByteArray DefinitionDigest(const QString& name);

// Completes the item flags of a definition's lines: "0" without an item or when the item is the
// account's own category, "1" for an item code; a flag already set stays.
void EditUpdateHslb(const QString& name);

// The preset account lists of an industry; false for an industry without presets.
bool InitDate(int tradeId, QStringList& incomeAccounts, QStringList& costAccounts, QString& profitAccount);
bool HasPresets(int tradeId);
// Writes the presets that are possible in one transaction and returns their names, income first.
// The refusal for the error label, when the book lacks what presets need or nothing was written.
QStringList WritePresets(int tradeId, QString& refusal);

// A stored text, Null read as empty.
QString StoredText(const QVariant& value);

// ---- Chart look-ups (codes compared as stored)
bool AccountExists(const QString& code);
// Whether any account names the code as its parent.
bool HasSubAccounts(const QString& code);
// fzhsxm for an account, kmbj for an item sub-account (a code with "-"); "(无)" when empty or missing.
QString AccountCategory(const QString& code);
QString AccountNature(const QString& code);
// Whether the account's nature is "现金科目" or "银行存款".
bool IsCashOrBank(const QString& code);
// Whether the base account (before any "-") keeps the quantity ledger "数量三栏帐".
bool KeepsQuantity(const QString& account);
// The account a line stands for: the code, or the item sub-account "code-item".
QString LineAccount(const QString& code, const QString& item, const QString& flag);
// Accounts whose code begins with the line account and that are nobody's parent, in code order.
QStringList DetailAccounts(const QString& lineAccount);
// The code before the first "-".
QString BaseAccount(const QString& code);

} // namespace TransferDefinitions
