// The inventory module's services that the ledger calls.
#pragma once

namespace KvJxc {

// Carries the open inventory documents of the closed year into the year just written to qpls. Runs
// inside the caller's transaction, after the period has moved on.
void CarryOverOpenDocuments();

} // namespace KvJxc
