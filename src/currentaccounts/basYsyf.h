// The write-off store of the current accounts.
#pragma once

namespace basYsyf {

// Keeps the current-account voucher lines that are not yet fully written off, so that they outlive the
// closed year's vouchers. Runs inside the caller's transaction.
void RebuildWriteOffs();

} // namespace basYsyf
