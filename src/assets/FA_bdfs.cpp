/*
 * Keeps one list of change-method names, filtered by style, in step with two radio buttons. The
 * first show runs Load, which finds the style of SelectedName, fills the list through ShowStyle
 * and then selects that name. Adding and modifying go through one modal editor, which is handed
 * this window so that it can read the shown style and update the entries.
 */
#include "assets/FA_bdfs.h"

#include "assets/FA_bdfs_Edit.h"
#include "assets/store/AssetBaseData.h"
#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "core/mdlPUB.h"
#include "platform/dialogs/Dialogs.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

CORVANE_REGISTER_BOOK_FORM(FA_bdfs)

FA_bdfs::FA_bdfs(QWidget* owner)
    : AssetNameList(owner, QStringLiteral("FA_bdfs"), QStringLiteral("固定资产变动方式"), QStringLiteral("lstBdfs"))
{
    additions_ = new QRadioButton(QStringLiteral("增加方式(&I)"), this);
    additions_->setObjectName(QStringLiteral("optStyle0"));
    reductions_ = new QRadioButton(QStringLiteral("减少方式(&E)"), this);
    reductions_->setObjectName(QStringLiteral("optStyle1"));
    connect(additions_, &QRadioButton::clicked, this, [this] { ShowStyle(true); });
    connect(reductions_, &QRadioButton::clicked, this, [this] { ShowStyle(false); });
    auto* styles = new QHBoxLayout;
    styles->addWidget(additions_);
    styles->addWidget(reductions_);
    styles->addStretch();
    side->insertLayout(0, styles);
    addButtons({QStringLiteral("cmdAppend"), QStringLiteral("cmdEdit"), QStringLiteral("cmdDelete"), QStringLiteral("cmdClose")});
    resize(420, 320);
}

void FA_bdfs::showEvent(QShowEvent* event)
{
    if (!loaded_)
        Load();
    QDialog::showEvent(event);
}

// With neither button checked yet this answers true, so addition is the default style.
bool FA_bdfs::AdditionStyle() const { return !reductions_->isChecked(); }

void FA_bdfs::ShowStyle(bool addition)
{
    (addition ? additions_ : reductions_)->setChecked(true);
    try {
        mdlPUB::FillListFromTable(list_, QStringLiteral("gdzcbdb"), QStringLiteral("name"),
                                  addition ? QStringLiteral("[style] = True") : QStringLiteral("[style] = False"),
                                  QStringLiteral("name"), true);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    // The refilled list starts at its first entry; Load moves the selection to SelectedName
    // afterwards, so its two calls must keep their order.
    selectName(QString());
}

void FA_bdfs::Load()
{
    loaded_ = true;
    bool addition = true;
    if (!SelectedName.isEmpty()) {
        try {
            const QVariant style = mdlDAO::GetScalar(QStringLiteral("SELECT [style] FROM gdzcbdb WHERE name = ")
                                                     + mdlDAO::QuoteSql(SelectedName));
            // A null style counts as addition, as does any non-zero value: -1 gives addition, 0
            // gives reduction.
            addition = style.isNull() || style.toInt() != 0;
        } catch (const std::exception& error) {
            mdlGlobal::ShowError(error);
        }
    }
    ShowStyle(addition);
    selectName(SelectedName);
}

// With modify set a list entry must be current, because its text is read without a check; Modify
// tests for that first.
void FA_bdfs::showEditor(bool modify)
{
    FA_bdfs_Edit editor(this, this);
    editor.IsModify = modify;
    editor.FromMenu = FromMenu;
    editor.SelectedName = modify ? list_->currentItem()->text() : QString();
    dialogs::ShowModal(editor); // loads it with these members
}

void FA_bdfs::Append() { showEditor(false); }

void FA_bdfs::Modify()
{
    if (list_->currentItem())
        showEditor(true);
}

void FA_bdfs::Delete() { deleteSelected(dialogs::vbExclamation | dialogs::vbOKCancel, dialogs::vbOK, AssetBaseData::DeleteChangeMethod); }
