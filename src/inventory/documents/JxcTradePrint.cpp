// The print command of the order and trade forms.
#include "inventory/documents/JxcTradePrint.h"

#include "inventory/printing/JxcPrintBuffer.h"
#include "inventory/sheet/JxcSheet.h"
#include "inventory/documents/JxcTradeForm.h"
#include "inventory/printing/Kv_Report.h"

namespace JxcTradePrint {

bool PrintDocument(JxcTradeForm& form)
{
    if (!form.DataIsRight())
        return false;
    form.Picture1()->LoseSetfocus();
    if (!form.DataIsOk())
        return false;
    return Kv_Jxc::PrintSheetDocument(&form, form.Picture1()->model(), form.printJob());
}

} // namespace JxcTradePrint
