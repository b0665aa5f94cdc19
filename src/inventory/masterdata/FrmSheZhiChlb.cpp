#include "inventory/masterdata/FrmSheZhiChlb.h"

#include "core/CErrorLabel.h"
#include "core/Factory.h"
#include "core/FormRegistry.h"
#include "core/mdlGlobal.h"
#include "inventory/masterdata/FrmSheZhichlbadd.h"
#include "inventory/store/JxcCategories.h"
#include "inventory/masterdata/JxcListWindow.h"
#include "platform/dialogs/Dialogs.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidgetItemIterator>
#include <QTreeWidget>
#include <QVBoxLayout>

CORVANE_REGISTER_FORM(FrmSheZhiChlb)

namespace {

const QString kPickAny = QStringLiteral("代码");
const QString kPickDetail = QStringLiteral("存货类别");
constexpr int kCodeRole = Qt::UserRole;
constexpr int kNameRole = Qt::UserRole + 1;
constexpr int kDigestRole = Qt::UserRole + 2; // the digest of the row as the tree read it

} // namespace

FrmSheZhiChlb::FrmSheZhiChlb(QWidget* owner) : QDialog(owner), role_(mdlGlobal::gstrFindField)
{
    build();
    errorLabel_ = Factory::NewErrorLabel(lblInfoError, kMessageLineTwips);
    IniList();
}

FrmSheZhiChlb::~FrmSheZhiChlb() = default;

bool FrmSheZhiChlb::isPicker() const { return role_ == kPickAny || role_ == kPickDetail; }

void FrmSheZhiChlb::build()
{
    setObjectName(QStringLiteral("FrmSheZhiChlb"));
    setWindowTitle(QStringLiteral("设置存货类别"));
    tree = new QTreeWidget(this);
    tree->setHeaderHidden(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->installEventFilter(this);
    const JxcListButtons b = BuildListWindow(*this, *tree, isPicker());
    Command4 = b.add;
    Command6 = b.modify;
    Command5 = b.remove;
    Command3 = b.print;
    Command2 = b.ok;
    Command1 = b.close;
    lblInfoError = b.message;
    resize(480, 380);

    connect(Command4, &QPushButton::clicked, this, [this] { AddClick(); });
    connect(Command6, &QPushButton::clicked, this, [this] { ModifyClick(); });
    connect(Command5, &QPushButton::clicked, this, [this] { DeleteClick(); });
    connect(Command3, &QPushButton::clicked, this, [this] { PrintClick(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Choose(); });
    connect(Command1, &QPushButton::clicked, this, [this] {
        mdlGlobal::gstrFindValue.clear();
        reject();
    });
    connect(tree, &QTreeWidget::itemDoubleClicked, this, [this] { isPicker() ? Choose() : ModifyClick(); });
    connect(tree, &QTreeWidget::itemActivated, this, [this] { isPicker() ? Choose() : ModifyClick(); });
}

void FrmSheZhiChlb::IniList()
{
    tree->clear();
    QHash<QString, QTreeWidgetItem*> nodes;
    for (const JxcCategories::Category& c : JxcCategories::All()) {
        const QString key = c.code.toUpper();
        QTreeWidgetItem* parent = c.parent.isEmpty() ? nullptr : nodes.value(c.parent.toUpper());
        auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        node->setText(0, c.code + QStringLiteral("    ") + c.name);
        node->setData(0, kCodeRole, key);
        node->setData(0, kNameRole, c.name);
        node->setData(0, kDigestRole, c.loaded);
        nodes.insert(key, node);
    }
    for (QTreeWidgetItem* node : std::as_const(nodes))
        node->setIcon(0, style()->standardIcon(node->childCount() > 0 ? QStyle::SP_DirClosedIcon : QStyle::SP_FileIcon));
    tree->sortItems(0, Qt::AscendingOrder);
    if (tree->topLevelItemCount() > 0)
        tree->setCurrentItem(tree->topLevelItem(0));
}

QString FrmSheZhiChlb::selectedCode() const
{
    const QTreeWidgetItem* node = tree->currentItem();
    return node ? node->data(0, kCodeRole).toString() : QString();
}

bool FrmSheZhiChlb::selectCode(const QString& code)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, kCodeRole).toString() == code.toUpper()) {
            tree->setCurrentItem(*it);
            return true;
        }
    return false;
}

void FrmSheZhiChlb::selectIndex(int index)
{
    int position = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it, ++position)
        if (position == index) {
            tree->setCurrentItem(*it);
            return;
        }
}

int FrmSheZhiChlb::selectedIndex() const
{
    int index = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it, ++index)
        if (*it == tree->currentItem())
            return index;
    return -1;
}

void FrmSheZhiChlb::Choose()
{
    errorLabel_->Clear();
    QTreeWidgetItem* node = tree->currentItem();
    if (role_ == kPickAny) {
        if (node)
            mdlGlobal::gstrFindValue = selectedCode();
    } else if (role_ == kPickDetail) {
        if (!node)
            return;
        if (node->childCount() > 0) {
            errorLabel_->Show(QStringLiteral("您选择的类别为非明细类别，请重新选择！"), tree);
            return;
        }
        // The item editor reads the code and the name once this window has closed.
        mdlGlobal::gstrFindValue = selectedCode();
        chosenName_ = node->data(0, kNameRole).toString();
    }
    accept();
}

void FrmSheZhiChlb::showEditor(int mode)
{
    gblnEditCategory = mode;
    FrmSheZhichlbadd editor(this, mode == 0 ? QString() : selectedCode(), this);
    editor.pIndex = selectedIndex();
    dialogs::ShowModal(editor);
    tree->setFocus();
}

void FrmSheZhiChlb::AddClick()
{
    errorLabel_->Clear();
    showEditor(0);
}

void FrmSheZhiChlb::ModifyClick()
{
    errorLabel_->Clear();
    if (tree->topLevelItemCount() == 0) {
        errorLabel_->Show(QStringLiteral("当前无可编辑的记录!"));
        return;
    }
    if (tree->currentItem())
        showEditor(-1);
}

void FrmSheZhiChlb::DeleteClick()
{
    errorLabel_->Clear();
    if (tree->topLevelItemCount() == 0) {
        errorLabel_->Show(QStringLiteral("当前无可删除的记录!"));
        return;
    }
    const QString code = selectedCode();
    if (code.isEmpty())
        return;
    if (dialogs::MsgBox(QStringLiteral("确实要删除'") + code + QStringLiteral("'吗?"),
                        dialogs::vbOKCancel | dialogs::vbQuestion, dialogs::defaultTitle())
        != dialogs::vbOK)
        return;
    const QByteArray listed = tree->currentItem()->data(0, kDigestRole).toByteArray();
    try {
        const QString refusal = JxcCategories::Remove(code, listed);
        if (!refusal.isEmpty()) {
            errorLabel_->Show(refusal, tree);
            return;
        }
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    IniList();
}

void FrmSheZhiChlb::PrintClick()
{
    PrintListReport(*this, *errorLabel_, tree->topLevelItemCount() > 0, QStringLiteral("frmshezhichlb"), kCategoryReport);
}
