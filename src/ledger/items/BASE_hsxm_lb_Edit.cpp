// The category editor. A name is checked whole when confirmed, so a pasted name meets the same rule
// as a typed one; adding and renaming each run in one transaction.
#include "ledger/items/BASE_hsxm_lb_Edit.h"

#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "ledger/store/CategoryServices.h"
#include "ledger/items/ItemBoxes.h"
#include "ledger/items/ItemWindows.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"
#include "platform/ui/ShownRecord.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Adds or renames one category through CategoryServices. Form_Load sets the window up for the mode
// and records the starting name in oldName_, which Confirm needs for its check and for the rename.
// Adding keeps the window open for the next name, while a rename closes it. Leaving goes through
// reject, which may call Confirm first.
CORVANE_REGISTER_FORM(BASE_hsxm_lb_Edit)

BASE_hsxm_lb_Edit::BASE_hsxm_lb_Edit(QWidget* owner) : QDialog(owner)
{
    shown_ = new ui::ShownRecord(this);
    setObjectName(QStringLiteral("BASE_hsxm_lb_Edit"));
    setWindowTitle(QStringLiteral("核算项目类别"));
    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setMaxLength(CategoryServices::kNameLength);
    text1_->setMinimumWidth(180);
    itemboxes::RefuseCharacters(text1_, CategoryServices::kRefusedCharacters);
    command1_ = itemboxes::NamedButton(QStringLiteral("确定"), QStringLiteral("Command1"), this);
    command2_ = itemboxes::NamedButton(QStringLiteral("取消"), QStringLiteral("Command2"), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("类别名称："), text1_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(command1_);
    buttons->addWidget(command2_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    itemboxes::BindNameToSave(text1_, command1_, [this] { Confirm(); });
    connect(command2_, &QPushButton::clicked, this, [this] { reject(); });
}

void BASE_hsxm_lb_Edit::Form_Load()
{
    // Confirm calls this too, so a repeat must not overwrite what has been typed.
    if (loaded_)
        return;
    loaded_ = true;
    mdlGlobal::FixSystemFonts(this);
    if (addMode_) {
        command1_->setText(QStringLiteral("增加"));
        command2_->setText(QStringLiteral("关闭"));
        text1_->clear();
    } else {
        try {
            text1_->setText(mdlDAO::LookupByText(QStringLiteral("leibie"), QStringLiteral("lb"), QStringLiteral("lb"),
                                                 categoryName_));
        } catch (const std::exception& error) {
            mdlGlobal::ShowError(error);
        }
    }
    // Taken after the box is filled: blank when adding, the stored name when modifying. A failed
    // lookup leaves it blank and the confirm button disabled.
    oldName_ = vb::RTrim(text1_->text());
    command1_->setEnabled(!oldName_.isEmpty());
    text1_->setFocus();
}

bool BASE_hsxm_lb_Edit::Confirm()
{
    // Makes sure that oldName_ is set even when Confirm is called before the window was loaded.
    Form_Load();
    // Trailing blanks are cut, so a name of blanks alone counts as empty and is not saved.
    const QString name = vb::RTrim(text1_->text());
    if (name.isEmpty())
        return false;
    try {
        const QString refusal = CategoryServices::CheckCategoryName(name, oldName_);
        if (!refusal.isEmpty()) {
            dialogs::MsgBox(refusal, dialogs::vbCritical, ItemWindows::kTitle);
            text1_->selectAll();
            text1_->setFocus();
            return false;
        }
        if (addMode_) {
            CategoryServices::AddCategory(name);
            text1_->clear();
            text1_->setFocus();
            // The box is empty again, so there is nothing to confirm until a new name is entered.
            command1_->setEnabled(false);
            return true;
        }
        if (const QString refused = CategoryServices::RenameCategory(oldName_, name, CategoryServices::UserCategoryPosition(oldName_));
            !refused.isEmpty()) {
            mdlGlobal::ShowRefusal(refused);
            return false;
        }
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return false;
    }
    // Set before accept, so that the new name is in place when the dialog finishes.
    categoryName_ = name;
    accept();
    return true;
}

// QDialog sends Escape and the closing of a visible window here as well as the cancel button, so
// one check covers them all.
void BASE_hsxm_lb_Edit::reject()
{
    if (shown_->mayLeave([this] { return Confirm(); }))
        QDialog::reject();
}
