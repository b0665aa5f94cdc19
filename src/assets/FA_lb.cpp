/*
 * Shows the asset categories by name and opens FA_lb_Edit to add or change one. The list is filled
 * at the first show; after that the editor updates it through the list pointer it is given,
 * without a new read.
 */
#include "assets/FA_lb.h"

#include "assets/FA_lb_Edit.h"
#include "assets/store/AssetBaseData.h"
#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "core/mdlPUB.h"
#include "platform/dialogs/Dialogs.h"

#include <QListWidget>

CORVANE_REGISTER_BOOK_FORM(FA_lb)

FA_lb::FA_lb(QWidget* owner) : AssetNameList(owner, QStringLiteral("FA_lb"), QStringLiteral("资产类别维护"), QStringLiteral("lstzclb"))
{
    addButtons({QStringLiteral("append"), QStringLiteral("modify"), QStringLiteral("delete"), QStringLiteral("close")});
    resize(400, 300);
}

void FA_lb::showEvent(QShowEvent* event)
{
    if (!loaded_)
        Load();
    QDialog::showEvent(event);
}

void FA_lb::Load()
{
    // Set before the read, so a fill that fails is reported once and not tried again at the next
    // show.
    loaded_ = true;
    try {
        mdlPUB::FillListFromTable(list_, QStringLiteral("gdzclbb"), QStringLiteral("lbmc"), QString(), QStringLiteral("lbmc"), true);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    selectName(SelectedName);
}

// With modify true the list must have a current entry, because its text is read without a check
// here; Modify tests for it first.
void FA_lb::showEditor(bool modify)
{
    FA_lb_Edit editor(this, list_);
    editor.IsModify = modify;
    editor.FromMenu = FromMenu;
    editor.SelectedName = modify ? list_->currentItem()->text() : QString();
    dialogs::ShowModal(editor); // loads it with these members
}

void FA_lb::Append() { showEditor(false); }

void FA_lb::Modify()
{
    if (list_->currentItem())
        showEditor(true);
}

void FA_lb::Delete() { deleteSelected(dialogs::vbQuestion | dialogs::vbYesNo, dialogs::vbYes, AssetBaseData::DeleteCategory); }
