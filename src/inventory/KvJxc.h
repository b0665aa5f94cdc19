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

} // namespace KvJxc
