// The supplier editor.
#include "ledger/items/BASE_hsxm_gys_Edit.h"

#include "core/FormRegistry.h"
#include "ledger/items/PartnerEditors.h"

// All behaviour comes from ItemEditor, set up by partnerVariant for gys with false as its last
// argument.
CORVANE_REGISTER_FORM(BASE_hsxm_gys_Edit)

BASE_hsxm_gys_Edit::BASE_hsxm_gys_Edit(QWidget* owner)
    : ItemEditor(PartnerEditors::partnerVariant(QStringLiteral("gys"), QStringLiteral("供应商"), false),
                 QStringLiteral("BASE_hsxm_gys_Edit"), owner)
{
}
