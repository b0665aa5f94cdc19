// The staff category window. Every read and write goes through CEmployeeCategory.
#include "ledger/items/BASE_hsxm_zylb.h"

#include "ledger/items/ItemBoxes.h"
#include "ledger/items/BASE_hsxm_zylb_Edit.h"
#include "ledger/store/ChartSql.h"
#include "core/FormRegistry.h"
#include "core/mdlGlobal.h"
#include "ledger/store/CEmployeeCategory.h"
#include "platform/dialogs/Dialogs.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// Lists the staff categories and lets a user who holds the right x24 add, rename or delete them.
// Adding and renaming open BASE_hsxm_zylb_Edit with this window as its owner, and AddCategoryItem
// and RenameSelectedItem change the list in place without reading the store again. Deleting is
// done here, after a check for use and a question. UpdateButtons ties the modify and delete
// buttons to the right and to the list having entries.
CORVANE_REGISTER_FORM(BASE_hsxm_zylb)

BASE_hsxm_zylb::BASE_hsxm_zylb(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("BASE_hsxm_zylb"));
    setWindowTitle(QStringLiteral("职员类别"));
    list1_ = new QListWidget(this);
    list1_->setObjectName(QStringLiteral("list1"));
    list1_->setMinimumSize(260, 280);
    list1_->installEventFilter(this);
    command2_ = itemboxes::NamedButton(QStringLiteral("增加(&A)..."), QStringLiteral("Command2"), this);
    command3_ = itemboxes::NamedButton(QStringLiteral("修改(&M)..."), QStringLiteral("Command3"), this);
    command4_ = itemboxes::NamedButton(QStringLiteral("删除(&D)"), QStringLiteral("Command4"), this);
    auto* command1 = itemboxes::NamedButton(QStringLiteral("关闭"), QStringLiteral("Command1"), this);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {command2_, command3_, command4_})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(command1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list1_, 1);
    layout->addLayout(buttons);

    connect(command2_, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(command3_, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(command4_, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(command1, &QPushButton::clicked, this, &QDialog::reject);
    connect(list1_, &QListWidget::itemDoubleClicked, this, [this] { Command3_Click(); });

    mdlGlobal::FixSystemFonts(this);
    try {
        // The right and the categories are read in one block, so a failure of the rights check
        // also leaves the list empty.
        mayChange_ = mdlGlobal::HasRight(QStringLiteral("x24"));
        for (const CEmployeeCategory& category : CEmployeeCategory().getAllItems())
            newCategoryItem(category.Name);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    // Adding needs only the right and works on an empty list; the other two buttons are set by
    // UpdateButtons, reached through setSelectedPosition.
    command2_->setEnabled(mayChange_);
    setSelectedPosition(0);
}

QPushButton* BASE_hsxm_zylb::button(const QString& name) const { return findChild<QPushButton*>(name); }

QListWidgetItem* BASE_hsxm_zylb::newCategoryItem(const QString& name)
{
    // Passing the list as parent appends the item to it at once and gives the list ownership.
    auto* item = new QListWidgetItem(name, list1_);
    // The role data is the name with a "p" added, so "A" carries "Ap". RenameSelectedItem has to
    // renew it together with the text.
    item->setData(Qt::UserRole, name + QLatin1Char('p'));
    return item;
}

void BASE_hsxm_zylb::setSelectedPosition(int position)
{
    selectedPosition_ = position;
    // The position counts like the staff editor's category box, whose entry 0 is the "no payroll"
    // line missing here: 3 selects row 2, while 0 and -1 both select row 0. A row past the end
    // leaves the selection alone.
    const int row = position <= 0 ? 0 : position - 1;
    if (row < list1_->count()) {
        list1_->setCurrentRow(row);
        list1_->scrollToItem(list1_->currentItem());
    }
    UpdateButtons();
}

// Needed whenever the list may have become empty or gained its first entry. It also moves the
// focus to the list when there is a current item.
void BASE_hsxm_zylb::UpdateButtons()
{
    const bool any = list1_->count() > 0;
    command3_->setEnabled(any && mayChange_);
    command4_->setEnabled(any && mayChange_);
    if (any && list1_->currentItem()) {
        list1_->currentItem()->setSelected(true);
        list1_->setFocus();
    }
}

// The buttons are not refreshed here; Command2_Click does that once the editor has closed, which
// matters for the first category of an empty list.
void BASE_hsxm_zylb::AddCategoryItem(const QString& name)
{
    QListWidgetItem* item = newCategoryItem(name);
    list1_->setCurrentItem(item);
    list1_->scrollToItem(item);
}

void BASE_hsxm_zylb::RenameSelectedItem(const QString& name)
{
    if (QListWidgetItem* item = list1_->currentItem()) {
        item->setText(name);
        item->setData(Qt::UserRole, name + QLatin1Char('p'));
        item->setSelected(true);
    }
}

// Runs the editor modally for both uses: adding passes false and an empty name, renaming passes
// true and the present name. Exceptions end here as a message, so the callers go on normally.
void BASE_hsxm_zylb::openEditor(bool rename, const QString& name)
{
    try {
        BASE_hsxm_zylb_Edit editor(this, rename, name);
        dialogs::ShowModal(editor);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

void BASE_hsxm_zylb::Command2_Click()
{
    if (!command2_->isEnabled())
        return;
    openEditor(false, {});
    UpdateButtons();
}

void BASE_hsxm_zylb::Command3_Click()
{
    QListWidgetItem* item = list1_->currentItem();
    // A double click and the Enter key come here without passing the button, so its enabled state
    // has to stop a user without the right. Command4_Click does the same for the Delete key.
    if (!command3_->isEnabled() || !item)
        return;
    openEditor(true, item->text());
    list1_->setFocus();
}

void BASE_hsxm_zylb::Command4_Click()
{
    QListWidgetItem* item = list1_->currentItem();
    if (!command4_->isEnabled() || !item)
        return;
    try {
        CEmployeeCategory category;
        category.Name = item->text();
        const QString bracketed = QStringLiteral("【") + category.Name + QStringLiteral("】");
        // A category in use is turned down before the question, so the user is not asked to
        // confirm something that cannot be done.
        if (category.IsItemHappened()) {
            dialogs::MsgBox(bracketed + QStringLiteral("已有发生，不能删除！"), dialogs::vbExclamation, chart::kTitle);
            return;
        }
        const QString question = QStringLiteral("真的要删除类别名称 ") + bracketed + QStringLiteral(" 吗？");
        if (dialogs::MsgBox(question, dialogs::vbYesNo | dialogs::vbQuestion, chart::kTitle) != dialogs::vbYes)
            return;
        if (!category.DeleteItem()) {
            // A refusal carries a text meant for the user and is shown as a warning; other
            // failures go through ShowError. Either way the list keeps the entry.
            if (category.refused())
                dialogs::MsgBox(category.lastErrorDescription(), dialogs::vbExclamation, chart::kTitle);
            else
                category.ShowError();
            return;
        }
        const int row = list1_->row(item);
        // takeItem hands ownership to the caller, so the item must be deleted here. The pointer is
        // not used after this line.
        delete list1_->takeItem(row);
        if (list1_->count() > 0)
            list1_->setCurrentRow(std::min(row, list1_->count() - 1));
        list1_->setFocus();
        // Without entries the modify and delete buttons have to be disabled; while entries remain,
        // their state does not change.
        if (list1_->count() == 0)
            UpdateButtons();
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

bool BASE_hsxm_zylb::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list1_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Command3_Click();
            // Consumed, so that Enter does not also press a default button of the dialog.
            return true;
        }
        if (key == Qt::Key_Delete) {
            Command4_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
