// The region window. Changing regions needs the base-data right x24; picking one does not.
#include "ledger/items/BASE_dqzl.h"

#include "ledger/items/ItemBoxes.h"
#include "ledger/items/BASE_dqzl_Edit.h"
#include "ledger/store/RegionServices.h"
#include "ledger/store/ChartSql.h"
#include "core/FormRegistry.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"

#include <QHBoxLayout>
#include <QHash>
#include <QSet>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// Shows the regions stored in DiQu as a tree and lets the user change them or pick one. The
// constructor builds the widgets and fills the tree; from then on the button and double-click
// handlers act on the tree's current node. Each node carries its region id as a text key, which
// ties the tree to the database. Adding and modifying go to BASE_dqzl_Edit, which updates this
// tree itself, while a deletion goes through RegionServices and removes the node here. sDblicked
// decides whether a double click modifies a region or picks it.
CORVANE_REGISTER_FORM(BASE_dqzl)

namespace {

// Under this role a node holds text such as "P12", not a number. addRegionNode writes it, and
// regionIdOf and nodeOfRegion rely on that form.
constexpr int kRegionKeyRole = Qt::UserRole;

struct RegionRow {
    int id = 0;
    QString name;
    int parentId = 0;
};

} // namespace

BASE_dqzl::BASE_dqzl(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("BASE_dqzl"));
    setWindowTitle(QStringLiteral("地区资料"));
    tree_ = NewRegionTree(this);

    cmdAdd_ = itemboxes::NamedButton(QStringLiteral("增加..."), QStringLiteral("CmdAdd"), this);
    cmdModify_ = itemboxes::NamedButton(QStringLiteral("修改..."), QStringLiteral("CmdModify"), this);
    cmdDel_ = itemboxes::NamedButton(QStringLiteral("删除"), QStringLiteral("CmdDel"), this);
    auto* dispOne = itemboxes::NamedButton(QStringLiteral("显示一层"), QStringLiteral("CmdDispOne"), this);
    auto* dispAll = itemboxes::NamedButton(QStringLiteral("全部显示"), QStringLiteral("CmdDispAll"), this);
    cmdOk_ = itemboxes::NamedButton(QStringLiteral("确定"), QStringLiteral("CmdOk"), this);
    auto* close = itemboxes::NamedButton(QStringLiteral("关闭"), QStringLiteral("CmdClose"), this);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {cmdAdd_, cmdModify_, cmdDel_, dispOne, dispAll})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdOk_);
    buttons->addWidget(close);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(tree_, 1);
    layout->addLayout(buttons);

    connect(cmdAdd_, &QPushButton::clicked, this, [this] { CmdAdd_Click(); });
    connect(cmdModify_, &QPushButton::clicked, this, [this] { CmdModify_Click(); });
    connect(cmdDel_, &QPushButton::clicked, this, [this] { CmdDel_Click(); });
    connect(dispOne, &QPushButton::clicked, this, [this] { CmdDispOne_Click(); });
    connect(dispAll, &QPushButton::clicked, this, [this] { CmdDispAll_Click(); });
    connect(cmdOk_, &QPushButton::clicked, this, [this] { CmdOk_Click(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* node) { NodeDoubleClicked(node); });

    mdlGlobal::FixSystemFonts(this);
    // Stays false when the right cannot be read, so a failed check leaves the three changing
    // buttons disabled.
    bool mayChange = false;
    try {
        mayChange = mdlGlobal::HasRight(QStringLiteral("x24"));
        LoadRegionTree(tree_);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    for (QPushButton* b : {cmdAdd_, cmdModify_, cmdDel_})
        b->setEnabled(mayChange);
    // Starts outside picker mode, with CmdOk hidden; a caller that wants a choice sets sDblicked
    // after construction.
    setSDblicked({});
}

void BASE_dqzl::setSDblicked(const QString& value)
{
    sDblicked_ = value;
    cmdOk_->setVisible(value == kCustomerPick);
}

void BASE_dqzl::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    tree_->setFocus();
}

QPushButton* BASE_dqzl::button(const QString& name) const { return findChild<QPushButton*>(name); }

// Reads the table once, groups the rows by parent and places one level at a time, because
// addRegionNode can hang a child only under a node that is already there. With region 1 under 0, 2
// under 1 and 3 under a missing 9, the first pass places 1, the second places 2, and 3 is never
// reached. Clearing deletes the old nodes, so no node pointer may be kept across a call.
void BASE_dqzl::LoadRegionTree(QTreeWidget* tree)
{
    tree->clear();
    QHash<int, QList<RegionRow>> children;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT DqId, DqMc, CsyId FROM DiQu"));
    // A null CsyId counts as 0, the parent of the top regions.
    for (; !rs->eof(); rs->moveNext())
        children[vb::CLng(vb::Nz(rs->field(2), 0))].append(
            {vb::CLng(rs->field(0)), chart::text(rs->field(1)), vb::CLng(vb::Nz(rs->field(2), 0))});
    rs->close();
    // Level by level from the top regions, so a region whose parent is missing stays out as before.
    QList<int> level{0};
    QSet<int> placed;
    while (!level.isEmpty()) {
        QList<int> next;
        for (int parentId : level) {
            for (const RegionRow& row : children.value(parentId)) {
                if (placed.contains(row.id))
                    continue; // a repeated id would otherwise hang the tree under itself
                placed.insert(row.id);
                addRegionNode(tree, row.id, row.name, row.parentId);
                next << row.id;
            }
        }
        level = next;
    }
}

QTreeWidget* BASE_dqzl::NewRegionTree(QWidget* parent)
{
    auto* tree = new QTreeWidget(parent);
    tree->setObjectName(QStringLiteral("tvwDq"));
    tree->setHeaderHidden(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setMinimumSize(280, 300);
    return tree;
}

// Drops the leading letter, so "P12" gives 12. The result is 0 for a null node or one without a
// usable key.
int BASE_dqzl::regionIdOf(const QTreeWidgetItem* node)
{
    return node ? node->data(0, kRegionKeyRole).toString().mid(1).toInt() : 0;
}

// Walks the tree, collapsed branches included, and compares whole keys, so looking for 1 does not
// stop at "P12".
QTreeWidgetItem* BASE_dqzl::nodeOfRegion(QTreeWidget* tree, int id)
{
    const QString key = QLatin1Char('P') + QString::number(id);
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, kRegionKeyRole).toString() == key)
            return *it;
    return nullptr;
}

// A parent id that is not in the tree puts the node at the top level, just as 0 does. The tree
// owns the new node.
QTreeWidgetItem* BASE_dqzl::addRegionNode(QTreeWidget* tree, int id, const QString& name, int parentId)
{
    QTreeWidgetItem* parent = parentId == 0 ? nullptr : nodeOfRegion(tree, parentId);
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    node->setText(0, name);
    node->setData(0, kRegionKeyRole, QLatin1Char('P') + QString::number(id));
    return node;
}

void BASE_dqzl::ReloadTree()
{
    LoadRegionTree(tree_);
}

// The editor reads the database while it is being built, so its construction has to sit inside the
// try as well.
void BASE_dqzl::openEditor(bool modify)
{
    try {
        BASE_dqzl_Edit editor(this, modify);
        dialogs::ShowModal(editor);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    // The window is active again: the arrows walk the tree, not the buttons.
    tree_->setFocus();
}

void BASE_dqzl::CmdAdd_Click()
{
    if (cmdAdd_->isEnabled())
        openEditor(false);
}

void BASE_dqzl::CmdModify_Click()
{
    // The button's enabled state carries the right to change. A double click arrives here without
    // the button, so the state is tested again.
    if (cmdModify_->isEnabled() && tree_->currentItem())
        openEditor(true);
}

void BASE_dqzl::CmdDel_Click()
{
    QTreeWidgetItem* node = tree_->currentItem();
    if (!cmdDel_->isEnabled() || !node)
        return;
    try {
        const int id = regionIdOf(node);
        const QString refusal = RegionServices::CheckRegionDeletable(id);
        if (!refusal.isEmpty()) {
            dialogs::MsgBox(refusal, dialogs::vbCritical, chart::kTitle);
            return;
        }
        const QString question = QStringLiteral("你真的要删除【") + node->text(0) + QStringLiteral("】吗？");
        if (dialogs::MsgBox(question, dialogs::vbYesNo | dialogs::vbExclamation | dialogs::vbDefaultButton2, chart::kTitle)
            != dialogs::vbYes)
            return;
        // The deletion can still be refused after the first check has passed, so the node goes
        // only once this result is empty.
        if (const QString refused = RegionServices::DeleteRegion(id, node->text(0)); !refused.isEmpty()) {
            mdlGlobal::ShowRefusal(refused);
            return;
        }
        // Deleting the item also takes it out of the tree, so no reload is needed and the open
        // branches stay open.
        delete node;
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

void BASE_dqzl::CmdOk_Click()
{
    QTreeWidgetItem* node = tree_->currentItem();
    if (!node)
        return;
    // The caller gets the region's name, not its id.
    if (sDblicked_ == kCustomerPick)
        chosenRegion_ = node->text(0);
    accept();
}

void BASE_dqzl::CmdDispOne_Click()
{
    tree_->collapseAll();
    tree_->setFocus();
}

void BASE_dqzl::CmdDispAll_Click()
{
    tree_->expandAll();
    tree_->setFocus();
}

void BASE_dqzl::NodeDoubleClicked(QTreeWidgetItem* node)
{
    if (!node)
        return;
    // Both handlers work on the current item, so the clicked node has to become it first.
    tree_->setCurrentItem(node);
    if (sDblicked_ == kCustomerPick)
        CmdOk_Click();
    else
        CmdModify_Click();
}
