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
    return Kv_Jxc::PrintSheetDocument(&form, form.Picture1()->model(), form.printJob());
}

} // namespace JxcTradePrint
