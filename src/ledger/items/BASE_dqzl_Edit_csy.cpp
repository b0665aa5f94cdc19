// The region chooser.
#include "ledger/items/BASE_dqzl_Edit_csy.h"

#include "ledger/items/BASE_dqzl.h"
#include "ledger/items/ItemBoxes.h"
#include "core/FormRegistry.h"
#include "core/mdlGlobal.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// Shows the region tree in a modal window and keeps the id and name of the picked node for the
// caller to read once the window has closed. The constructor fills the tree, and both buttons end
// the dialog. For the inventory caller the name also travels through the shared gstrPickResult.
CORVANE_REGISTER_FORM(BASE_dqzl_Edit_csy)

BASE_dqzl_Edit_csy::BASE_dqzl_Edit_csy(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("BASE_dqzl_Edit_csy"));
    setWindowTitle(QStringLiteral("从属于"));
    tree_ = BASE_dqzl::NewRegionTree(this);
    auto* confirm = itemboxes::NamedButton(QStringLiteral("确定"), QStringLiteral("CmdConfirm"), this);
    auto* cancel = itemboxes::NamedButton(QStringLiteral("取消"), QStringLiteral("CmdCancel"), this);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(tree_, 1);
    layout->addLayout(buttons);
    connect(confirm, &QPushButton::clicked, this, [this] { CmdConfirm_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { CmdCancel_Click(); });
    // The node is made current first because CmdConfirm_Click reads the tree's current item, not
    // the clicked one.
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* node) {
        tree_->setCurrentItem(node);
        CmdConfirm_Click();
    });

    mdlGlobal::FixSystemFonts(this);
    try {
        BASE_dqzl::LoadRegionTree(tree_);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

void BASE_dqzl_Edit_csy::CmdConfirm_Click()
{
    QTreeWidgetItem* node = tree_->currentItem();
    if (!node) {
        // Confirming with no node selected counts as a cancel, so chosenId_ stays 0.
        reject();
        return;
    }
    chosenId_ = BASE_dqzl::regionIdOf(node);
    chosenName_ = node->text(0);
    if (mdlGlobal::gstrPickCaller == kInventory)
        mdlGlobal::gstrPickResult = chosenName_;
    accept();
}

void BASE_dqzl_Edit_csy::CmdCancel_Click()
{
    // Clearing keeps the inventory from taking a name left by an earlier pick.
    if (mdlGlobal::gstrPickCaller == kInventory)
        mdlGlobal::gstrPickResult.clear();
    reject();
}
