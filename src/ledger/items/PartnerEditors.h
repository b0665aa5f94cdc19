// The fields that the customer and the supplier editors share: both tables have the same columns.
#pragma once

#include "ledger/items/ItemEditor.h"

namespace PartnerEditors {

// The editor's variant for a partner table; "客户" or "供应商" is the word of its messages.
ItemEditor::Variant partnerVariant(const QString& table, const QString& word, bool customer);

} // namespace PartnerEditors
