// The register windows' check before they load, which opens the print settings window over them;
// the register's rules are JxcRegisterPlan.
#include "inventory/printing/JxcRegisterPlanControls.h"

#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/print/Printers.h"

namespace JxcRegister {

bool ReadyToLoad(QWidget* owner)
{
    if (printing::installedPrinters().isEmpty()) {
        mdlGlobal::ShowMsgBox(QStringLiteral("没有安装打印机！请先安装打印机后再试..."), dialogs::vbExclamation,
                              dialogs::defaultTitle());
        return false;
    }
    if (!mdlDAO::TableExists(QStringLiteral("VPrintInfo"))) {
        mdlGlobal::ShowMsgBox(QStringLiteral("请先进行打印设置！"), dialogs::vbInformation, dialogs::defaultTitle());
        FormRegistry::ShowByName(QStringLiteral("fmVPrintSetting"), owner);
    }
    return true;
}

} // namespace JxcRegister
