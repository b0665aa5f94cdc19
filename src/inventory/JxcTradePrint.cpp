// The print command of the order and trade forms.
#include "inventory/JxcTradePrint.h"

#include "inventory/JxcPrintBuffer.h"
#include "inventory/JxcSheet.h"
#include "inventory/JxcTradeForm.h"
#include "inventory/Kv_Report.h"

namespace JxcTradePrint {

bool PrintDocument(JxcTradeForm& form)
{
    if (!form.DataIsRight())
        return false;
    form.Picture1()->LoseSetfocus();
    if (!form.DataIsOk())
        return false;
    // The layout follows the form's kind for every row; a new document prints under the id it will take.
    const Kv_Jxc::SheetPrintJob job{form.Djlx(), form.DocumentId(), form.InvoiceKind(), {}};
    return Kv_Jxc::PrintSheetDocument(&form, form.Picture1()->model(), job);
}

} // namespace JxcTradePrint
