/*
 * Lists the contract categories with their kinds and lets the user add, change or delete them.
 * int_Grid fills the grid and, in the same pass, keeps each category's digest in listed_ by name.
 * The commands find their category through currentName, and deleteClick gives the store the digest
 * that belongs to the row shown. Adding and changing share showEditor, which reads the list again
 * once the editor closes.
 */
#include "contracts/CON_type_show.h"

#include "contracts/CON_type_add.h"
#include "contracts/store/ContractBook.h"
#include "core/FormRegistry.h"
#include "core/UIPublic.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FormControls.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

CORVANE_REGISTER_FORM(CON_type_show)

CON_type_show::CON_type_show(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("CON_type_show"));
    setWindowTitle(QStringLiteral("合同类别"));
    Grid1 = new ui::FlexGrid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    QFont font = Grid1->font();
    font.setPointSize(11);
    Grid1->setFont(font);
    Grid1->setSelectionMode(ui::FlexGrid::flexSelectionByRow);
    connect(Grid1, &ui::FlexGrid::DblClick, this, [this] { modifyClick(); });

    // Enter on the list presses no button: adding is asked for by its own button.
    auto button = [this](const QString& name, const QString& caption, auto slot) {
        QPushButton* b = ui::NamedButton(caption, name, this);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(button(QStringLiteral("append"), QStringLiteral("增加(&A)..."), [this] { appendClick(); }));
    buttons->addWidget(button(QStringLiteral("modify"), QStringLiteral("修改(&M)..."), [this] { modifyClick(); }));
    buttons->addWidget(button(QStringLiteral("delete"), QStringLiteral("删除(&D)"), [this] { deleteClick(); }));
    buttons->addStretch();
    buttons->addWidget(button(QStringLiteral("close"), QStringLiteral("关闭"), [this] { reject(); }));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Grid1, 1);
    layout->addLayout(buttons);
    resize(470, 320);
    UIPublic::SetFormIcon(this);
    // The list is filled during construction, so the window opens with its rows and needs no
    // loading call from its creator.
    int_Grid();
}

// Can be called again at any time: cutting the grid to one row drops the old categories and keeps
// the heading. If the reading fails, the error is shown and the digests are already cleared, so
// none from an earlier list remain.
void CON_type_show::int_Grid()
{
    try {
        Grid1->setRows(1);
        Grid1->setCols(2);
        Grid1->setFixedCols(0);
        Grid1->setTextMatrix(0, 0, QStringLiteral("类别"));
        Grid1->setTextMatrix(0, 1, QStringLiteral("合同类型"));
        listed_.clear();
        for (const ContractBook::ListedCategory& row : ContractBook::CategoryRows()) {
            // Kind 0 reads 收款合同 and any other value 付款合同, matching the order of the editor's
            // choice list.
            Grid1->AddItem(row.category.name + u'\t'
                           + (row.category.kind == 0 ? QStringLiteral("收款合同") : QStringLiteral("付款合同")));
            listed_.insert(row.category.name, row.loaded);
        }
        Grid1->setColWidth(0, 1950);
        Grid1->setColWidth(1, 1200);
        Grid1->setColAlignment(0, ui::FlexGrid::flexAlignLeftCenter);
        Grid1->setColAlignment(1, ui::FlexGrid::flexAlignCenterCenter);
        Grid1->setFixedAlignment(0, ui::FlexGrid::flexAlignCenterCenter);
        Grid1->setFixedAlignment(1, ui::FlexGrid::flexAlignCenterCenter);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

// Row 0 is the heading, so an empty list or no current row gives an empty name. Callers must test
// for that, since an empty name would open the editor for adding.
QString CON_type_show::currentName() const
{
    if (Grid1->Rows() <= 1 || Grid1->Row() < 1)
        return {};
    return Grid1->TextMatrix(Grid1->Row(), 0);
}

// An empty oldName adds, a filled one changes that category. It must be set before Load, which
// chooses between the two by it.
void CON_type_show::showEditor(const QString& oldName)
{
    CON_type_add editor(this);
    editor.oldName = oldName;
    editor.Load();
    dialogs::ShowModal(editor);
    // Runs whatever way the editor was closed: in adding mode several categories may have been
    // saved before the user pressed 关闭.
    int_Grid();
}

void CON_type_show::appendClick() { showEditor(QString()); }

void CON_type_show::modifyClick()
{
    const QString name = currentName();
    if (!name.isEmpty())
        showEditor(name);
}

// Does nothing without a current category, and asks before deleting. The store may still refuse by
// returning a text, which is shown and leaves the list as it is.
void CON_type_show::deleteClick()
{
    const QString name = currentName();
    if (name.isEmpty())
        return;
    if (dialogs::MsgBox(QStringLiteral("您确定要删除[") + name + QStringLiteral("]吗?"),
                        dialogs::vbExclamation | dialogs::vbYesNo, dialogs::defaultTitle())
        != dialogs::vbYes)
        return;
    try {
        // The digest is the one read with the list, so the store learns which state of the
        // category the user was looking at.
        const QString refusal = ContractBook::DeleteCategory(name, listed_.value(name));
        if (!refusal.isEmpty()) {
            mdlGlobal::ShowRefusal(refusal);
            return;
        }
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    // Reached after a deletion and also after an exception, so in both cases the list is read
    // afresh from the store.
    int_Grid();
}
