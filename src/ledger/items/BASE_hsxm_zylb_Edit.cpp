// The staff category editor.
#include "ledger/items/BASE_hsxm_zylb_Edit.h"

#include "ledger/items/BASE_hsxm_zylb.h"
#include "ledger/items/ItemBoxes.h"
#include "ledger/store/ChartSql.h"
#include "core/mdlGlobal.h"
#include "ledger/store/CEmployeeCategory.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/ShownRecord.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kCategoryNameLength = 50; // zylb.zylbmc
}

// The rename flag decides the setup: the controls are built without captions, then one branch
// fills in the texts and, when renaming, the name box. The name argument is not read when adding.
BASE_hsxm_zylb_Edit::BASE_hsxm_zylb_Edit(BASE_hsxm_zylb* categories, bool rename, const QString& name)
    : QDialog(categories), categories_(categories), rename_(rename)
{
    shown_ = new ui::ShownRecord(this);
    setObjectName(QStringLiteral("BASE_hsxm_zylb_Edit"));
    txtName_ = new QLineEdit(this);
    txtName_->setObjectName(QStringLiteral("txtName"));
    txtName_->setMaxLength(kCategoryNameLength);
    txtName_->setMinimumWidth(220);
    itemboxes::RefuseCharacters(txtName_, QStringLiteral("-'|"));
    cmdOK_ = itemboxes::NamedButton({}, QStringLiteral("cmdOK"), this);
    auto* cmdCancel = itemboxes::NamedButton({}, QStringLiteral("cmdCancel"), this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("类别名称："), this));
    row->addWidget(txtName_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);

    // Bound before the name is filled in, so the setText below already runs the enabling rule.
    itemboxes::BindNameToSave(txtName_, cmdOK_, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    mdlGlobal::FixSystemFonts(this);
    if (rename_) {
        CEmployeeCategory category;
        category.Name = name;
        category.getItem();
        txtName_->setText(category.Name);
        txtName_->selectAll();
        setWindowTitle(QStringLiteral("职员类别修改"));
        cmdOK_->setText(QStringLiteral("确定"));
        cmdCancel->setText(QStringLiteral("取消"));
    } else {
        setWindowTitle(QStringLiteral("职员类别增加"));
        cmdOK_->setText(QStringLiteral("增加"));
        cmdCancel->setText(QStringLiteral("关闭"));
    }
    // When adding, the box stays empty and sends no textChanged, so the button, enabled by
    // default, has to be set here.
    cmdOK_->setEnabled(!vb::RTrim(txtName_->text()).isEmpty());
    // Right-trimmed like the new name in cmdOK_Click, so an untouched name compares equal. Empty
    // when adding.
    oldName_ = vb::RTrim(txtName_->text());
}

// Leaves the refused name in the box, selected, so the next key typed replaces it.
void BASE_hsxm_zylb_Edit::showDuplicate(const QString& name)
{
    dialogs::MsgBox(QStringLiteral("类别名称【") + name + QStringLiteral("】已经存在，请重新输入！"), dialogs::vbCritical,
                    chart::kTitle);
    txtName_->setFocus();
    txtName_->selectAll();
}

void BASE_hsxm_zylb_Edit::cmdOK_Click()
{
    CEmployeeCategory category;
    category.Name = vb::RTrim(txtName_->text());
    // The button is disabled for a blank name, but reject() calls this method directly, so the
    // test is repeated here.
    if (category.Name.isEmpty())
        return;
    // Only the letter case changed: the same category, which the duplicate test would refuse.
    const bool sameCategory = rename_ && category.Name.compare(oldName_, Qt::CaseInsensitive) == 0;
    // With the old name "Sales", entering "Sales" closes here without a write, "SALES" skips the
    // duplicate test but is written, and "Buyers" goes through the test first.
    if (rename_ && category.Name == oldName_) {
        accept();
        return;
    }
    if (!sameCategory && !category.IsItemValid())
        return showDuplicate(category.Name);
    if (rename_) {
        // A failed write leaves the dialog open with the text as typed, so the user can correct it
        // or try again.
        if (!category.updateItem(oldName_)) {
            if (category.refused())
                dialogs::MsgBox(category.lastErrorDescription(), dialogs::vbExclamation, chart::kTitle);
            else
                category.ShowError();
            return;
        }
        // The list changes after the write has succeeded, so a failed rename never shows there.
        if (categories_)
            categories_->RenameSelectedItem(category.Name);
        accept();
        return;
    }
    if (!category.AddItem()) {
        if (category.refused())
            dialogs::MsgBox(category.lastErrorDescription(), dialogs::vbExclamation, chart::kTitle);
        else
            category.ShowError();
        return;
    }
    if (categories_)
        categories_->AddCategoryItem(category.Name);
    // Adding does not close the dialog; the emptied box takes the next category.
    txtName_->clear();
    txtName_->setFocus();
    cmdOK_->setEnabled(false);
}

void BASE_hsxm_zylb_Edit::reject()
{
    // cmdOK_Click returns nothing, so whether the save went through is read from shown_
    // afterwards.
    const auto save = [this] {
        cmdOK_Click();
        return shown_->stored();
    };
    if (shown_->mayLeave(save))
        QDialog::reject();
}
