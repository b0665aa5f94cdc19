// The customer editor.
#include "ledger/items/BASE_hsxm_kh_Edit.h"

#include "core/FormRegistry.h"
#include "ledger/items/PartnerEditors.h"

// Sets ItemEditor up through partnerVariant for kehu, passing true where the supplier editor
// passes false.
CORVANE_REGISTER_FORM(BASE_hsxm_kh_Edit)

BASE_hsxm_kh_Edit::BASE_hsxm_kh_Edit(QWidget* owner)
    : ItemEditor(PartnerEditors::partnerVariant(QStringLiteral("kehu"), QStringLiteral("客户"), true),
                 QStringLiteral("BASE_hsxm_kh_Edit"), owner)
{
}
