// The inventory module's services that the ledger and the module's set-up call.
#pragma once

#include <QString>

namespace KvJxc {

// Carries the open inventory documents of the closed year into the year just written to qpls. Runs
// inside the caller's transaction, after the period has moved on.
void CarryOverOpenDocuments();

// The module works with vouchers unless the settings say otherwise: a Null flag counts as joined.
bool IsJoinedWithLedger();

// The auxiliary class of a role: 供应商, 客户, 部门 and 职员 by the class's icon, any other text the
// class of that name; empty when there is none.
QString GetPartyClass(const QString& role);
// The role of a class: 职员, 供应商, 客户 or 部门 by its icon, the class name otherwise; empty when
// the class does not exist.
QString GetClassRole(const QString& klass);
// The name of an auxiliary item of the class. An item that is not there warns with the class's role
// followed by "代码错误！" and gives an empty name; an empty code gives an empty name quietly.
QString AuxItemNameOrWarn(const QString& klass, const QString& itemCode);
// True when the setting (per party through gstrJxcAcctCode for the four per-party settings) has an
// account. Otherwise says "请指定" + name + "！", opens the designated-account dialog and returns False.
bool CheckSettlementAccount(const QString& setting, const QString& djlx, bool readOnly);
// Opens a document's entry form for viewing.
void ShowDocument(const QString& djlx, long id);

} // namespace KvJxc
