#include "currentaccounts/basYsyf.h"

namespace basYsyf {

// The write-off store does not exist yet: there is nothing to keep until it does.
void RebuildWriteOffs() {}

} // namespace basYsyf
