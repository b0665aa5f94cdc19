#include "inventory/KvJxc.h"

namespace KvJxc {

// The inventory documents are not kept by this program yet: there is nothing to carry over.
void CarryOverOpenDocuments() {}

} // namespace KvJxc
