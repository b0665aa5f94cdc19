// The item window and picker. A category row's key is "p" and the category name, an item row's key
// "p" and the item code. The window edits nothing itself: the editors write, and the window lists
// the category's items again from its table when an editor closes.
#include "ledger/items/BASE_hsxm.h"

#include "core/CMouse.h"
#include "core/Factory.h"
#include "core/FormRegistry.h"
#include "core/LoadedRecord.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "ledger/store/CategoryServices.h"
#include "ledger/store/ItemServices.h"
#include "ledger/items/ItemBoxes.h"
#include "ledger/items/ItemWindows.h"
#include "ledger/store/AuxCategories.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/Twips.h"
#include "platform/vb/vb.h"
#include "reports/engine/GridReportSettings.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Shows the categories in one list and the items of the current category in the other, and serves
// both for upkeep and for picking an item. The caller's tag in gstrPickCaller decides which
// category opens, which buttons work and whether a code or a name goes back through
// gstrPickResult. A change of category or find text leads through CategoryClicked to LoadItems,
// which reads the table again. Loading enables buttons by row count alone, so the right held in
// mayChange_ has to be applied after it or tested before it.
CORVANE_REGISTER_FORM(BASE_hsxm)

namespace {

constexpr int kItemKeyRole = Qt::UserRole;
constexpr int kItemIconRole = Qt::UserRole + 1;
constexpr int kItemNameRole = Qt::UserRole + 2;
// the item's digest as the list read it (loadedrecord::RowFingerprint): its delete is refused when
// another operator changed it since; rows the list did not read carry none
constexpr int kItemDigestRole = Qt::UserRole + 3;
// Positions count from 1, and 0 means that no category is selected. Positions 1 to 4 are the fixed
// categories and 5 is the first one from UserCategories. Tests with "> kFirstOwnPosition"
// therefore leave position 5 out of renaming and deleting, although its items use the same editor
// as the later ones.
constexpr int kFirstOwnPosition = 5;

struct FixedCategory {
    const char16_t* name;
    int icon;
};
// The order is part of the contract: a row's position indexes the editor names in editorOf and the
// report names and codes in Print. Moving an entry here means moving it there too.
const FixedCategory kFixed[] = {{u"供应商", 6}, {u"客户", 2}, {u"部门", 3}, {u"职员", 1}};

// The editors by category position: 1 suppliers, 2 customers, 3 departments, 4 staff, then own items.
QString editorOf(int position)
{
    // The position must be at least 1, since 0 would read before the array. AddItem and ModifyItem
    // return early when no category is selected.
    static const char* const fixed[] = {"BASE_hsxm_gys_Edit", "BASE_hsxm_kh_Edit", "BASE_hsxm_bm_Edit",
                                        "BASE_hsxm_zy_Edit"};
    return position >= kFirstOwnPosition ? QStringLiteral("BASE_hsxm_qt_Edit") : QString::fromLatin1(fixed[position - 1]);
}

// Tags whose choice hands back the item's code.
bool returnsCode(const QString& tag)
{
    static const QStringList tags{u"记帐凭证"_s, u"转帐凭证"_s, u"付款凭证"_s, u"收款凭证"_s, u"选择明细账"_s,
                                  u"万能转帐"_s, u"工资"_s,     u"工资1"_s,    u"固定资产"_s, u"应收应付"_s,
                                  u"进销存"_s};
    return tags.contains(tag);
}
const QString kContractTag = QStringLiteral("合同管理");
const QString kMaintainTag = QStringLiteral("维护");

// Tags that open on the category the caller names.
bool opensCallerCategory(const QString& tag)
{
    // The two wage tags are absent because SetPickMode gives them a fixed category of its own,
    // departments or staff, and does not look at gstrPickClass for them.
    static const QStringList tags{u"记帐凭证"_s, u"转帐凭证"_s, u"收款凭证"_s, u"付款凭证"_s,
                                  u"选择明细账"_s, u"万能转帐"_s, u"固定资产"_s, u"应收应付"_s,
                                  u"进销存"_s,   u"Jxc_模块"_s, u"合同管理"_s};
    return tags.contains(tag);
}

// CInt((1680 - CInt(w)) / 60) blanks: the filter wizard spaces its rows so.
int filterSpacing(const QString& code, const QFont& font)
{
    // The width is in twips, so a code 480 twips wide gets (1680 - 480) / 60 = 20 blanks. A code
    // wider than 1680 would give a negative count and gets none.
    const int width = vb::CInt(double(ui::pixelsToTwips(QFontMetrics(font).horizontalAdvance(code))));
    return std::max(0, vb::CInt((1680.0 - width) / 60.0));
}

} // namespace

BASE_hsxm::BASE_hsxm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("BASE_hsxm"));
    setWindowTitle(QStringLiteral("核算项目"));

    list1_ = new QListWidget(this);
    list1_->setObjectName(QStringLiteral("list1"));
    list1_->setToolTip(QStringLiteral("Class"));
    list1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list1_->setMinimumSize(150, 300);
    list2_ = new QListWidget(this);
    list2_->setObjectName(QStringLiteral("list2"));
    list2_->setToolTip(QStringLiteral("Item"));
    list2_->setMinimumSize(300, 300);
    QFont listFont(QStringLiteral("宋体"));
    listFont.setPointSize(10);
    list2_->setFont(listFont);
    txtFind_ = new QLineEdit(this);
    txtFind_->setObjectName(QStringLiteral("TxtFind"));
    txtFind_->setMaxLength(50);
    auto* findLabel = new QLabel(QStringLiteral("查找名称(&S)："), this);
    findLabel->setBuddy(txtFind_);

    command1_ = itemboxes::NamedButton(QStringLiteral("增加类别(&N)..."), QStringLiteral("Command1"), this);
    command2_ = itemboxes::NamedButton(QStringLiteral("修改类别(&E)..."), QStringLiteral("Command2"), this);
    command3_ = itemboxes::NamedButton(QStringLiteral("删除类别(&R)"), QStringLiteral("Command3"), this);
    command6_ = itemboxes::NamedButton(QStringLiteral("增加(&A)..."), QStringLiteral("Command6"), this);
    command7_ = itemboxes::NamedButton(QStringLiteral("修改(&M)..."), QStringLiteral("Command7"), this);
    command8_ = itemboxes::NamedButton(QStringLiteral("删除(&D)"), QStringLiteral("Command8"), this);
    command9_ = itemboxes::NamedButton(QStringLiteral("过滤(&F)..."), QStringLiteral("Command9"), this);
    command5_ = itemboxes::NamedButton(QStringLiteral("打印(&P)..."), QStringLiteral("Command5"), this);
    command10_ = itemboxes::NamedButton(QStringLiteral("确定"), QStringLiteral("Command10"), this);
    command4_ = itemboxes::NamedButton(QStringLiteral("关闭"), QStringLiteral("Command4"), this);

    frame1_ = new QGroupBox(QStringLiteral("类别(&T)"), this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    auto* categoryButtons = new QVBoxLayout(frame1_);
    for (QPushButton* b : {command1_, command2_, command3_})
        categoryButtons->addWidget(b);
    frame2_ = new QGroupBox(QStringLiteral("核算项目(&L)"), this);
    frame2_->setObjectName(QStringLiteral("Frame2"));
    auto* itemButtons = new QVBoxLayout(frame2_);
    for (QPushButton* b : {command6_, command7_, command8_, command9_, command5_})
        itemButtons->addWidget(b);

    auto* findRow = new QHBoxLayout;
    findRow->addWidget(findLabel);
    findRow->addWidget(txtFind_, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(frame1_);
    buttons->addWidget(frame2_);
    buttons->addStretch();
    buttons->addWidget(command10_);
    buttons->addWidget(command4_);
    auto* lists = new QHBoxLayout;
    lists->addWidget(list1_, 1);
    lists->addWidget(list2_, 2);
    auto* left = new QVBoxLayout;
    left->addLayout(findRow);
    left->addLayout(lists, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    connect(command1_, &QPushButton::clicked, this, [this] { AddCategory(); });
    connect(command2_, &QPushButton::clicked, this, [this] { ModifyCategory(); });
    connect(command3_, &QPushButton::clicked, this, [this] { DeleteCategory(); });
    connect(command6_, &QPushButton::clicked, this, [this] { AddItem(); });
    connect(command7_, &QPushButton::clicked, this, [this] { ModifyItem(); });
    connect(command8_, &QPushButton::clicked, this, [this] { DeleteItem(); });
    connect(command9_, &QPushButton::clicked, this, [this] { FilterItems(); });
    connect(command5_, &QPushButton::clicked, this, [this] { Print(); });
    connect(command10_, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(command4_, &QPushButton::clicked, this, [this] { Cancel(); });
    // Moving the current row by mouse, keyboard or code runs CategoryClicked. Methods that load
    // the items themselves block this signal while they move the row.
    connect(list1_, &QListWidget::currentItemChanged, this, [this] { CategoryClicked(); });
    connect(list1_, &QListWidget::itemDoubleClicked, this, [this] {
        if (categoryEditorAllowed())
            ModifyCategory();
    });
    connect(list2_, &QListWidget::itemDoubleClicked, this, [this] { ItemActivated(); });
    // Each edit of the find text reads the items again, because LoadItems passes that text to the
    // query. With no category selected nothing happens.
    connect(txtFind_, &QLineEdit::textChanged, this, [this] { CategoryClicked(); });
    // The lists receive key presses before the window does, so Enter and Delete on a row have to
    // be caught in eventFilter.
    list1_->installEventFilter(this);
    list2_->installEventFilter(this);

    // Loading comes last because it fills and switches the widgets created above.
    Form_Load();
}

BASE_hsxm::~BASE_hsxm() = default;

void BASE_hsxm::Form_Load()
{
    const auto hourglass = Factory::NewMouse(vbHourglass);
    mdlGlobal::FixSystemFonts(this);
    try {
        // The order matters. SetPickMode needs the category rows to select one and load its items.
        // UpdateItemButtons then enables by row count without regard to rights, so ApplyRights
        // must follow to switch the changing buttons off again. UpdateCategoryButtons comes last
        // because it relies on the mayChange_ that ApplyRights sets.
        LoadCategories();
        SetPickMode();
        UpdateItemButtons();
        ApplyRights();
        UpdateCategoryButtons();
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

// ---------------------------------------------------------------- lists

int BASE_hsxm::GetCodeSpacing(const QString& code, const QFont& font)
{
    // A code 650 twips wide gets (1700 - 650) / 105 = 10 blanks, and one wider than 1700 gets
    // none. SelectListItem rebuilds a row's text with this same count, so a change here must reach
    // both the adding and the searching side.
    const int width = vb::CInt(double(ui::pixelsToTwips(QFontMetrics(font).horizontalAdvance(code))));
    return std::max(0, vb::CInt((1700.0 - width) / 105.0));
}

QString BASE_hsxm::ItemText(const QString& code, const QString& name, int spacing)
{
    return code + QString(spacing, u' ') + name;
}

void BASE_hsxm::LoadCategories()
{
    // Clearing the list can change the current row, which would start CategoryClicked while the
    // list is half built.
    const QSignalBlocker blocker(list1_);
    list1_->clear();
    QList<std::pair<QString, int>> rows;
    for (const FixedCategory& fixed : kFixed)
        rows.append({QString::fromUtf16(fixed.name), fixed.icon});
    for (const QString& name : CategoryServices::UserCategories())
        rows.append({name, 4});
    for (const auto& [name, icon] : rows) {
        // Passing list1_ appends the row and makes the list its owner. No row is selected here, so
        // callers select one by name afterwards.
        auto* row = new QListWidgetItem(ItemWindows::CategoryIcon(icon), name, list1_);
        row->setData(kItemKeyRole, u'p' + name);
        row->setData(kItemIconRole, icon);
    }
}

void BASE_hsxm::SetPickMode()
{
    // The tag is matched as text. For example, 工资 opens on 部门, while 记帐凭证 opens on whatever
    // category gstrPickClass names.
    const QString tag = mdlGlobal::gstrPickCaller;
    QString shown;
    if (tag == kMaintainTag) {
        shown = QStringLiteral("供应商");
    } else if (tag == QStringLiteral("工资")) {
        shown = QStringLiteral("部门");
    } else if (tag == QStringLiteral("工资1")) {
        shown = QStringLiteral("职员");
    } else if (opensCallerCategory(tag)) {
        shown = mdlGlobal::gstrPickClass;
    }
    // A category the list does not hold opens the window as for any other tag.
    const bool found = !shown.isEmpty() && SelectCategory(shown);
    // With no current row CurrentPosition gives 0, and the add, modify, delete, filter and print
    // actions return at once until the user picks a category.
    if (!found) {
        const QSignalBlocker blocker(list1_);
        list1_->setCurrentRow(-1);
        list1_->clearSelection();
    }
    // A caller that got its category is picking an item, not maintaining categories. Disabling the
    // frame also disables the buttons inside it, even when UpdateCategoryButtons enables them
    // later.
    const bool fixedCategory = found && tag != kMaintainTag;
    frame1_->setEnabled(!fixedCategory);
    // Upkeep has no caller waiting for a value. The disabled button also stops Enter from
    // confirming in keyPressEvent.
    command10_->setEnabled(tag != kMaintainTag);
    command4_->setText(fixedCategory ? QStringLiteral("取消") : QStringLiteral("关闭"));
}

bool BASE_hsxm::SelectCategory(const QString& name)
{
    for (int i = 0; i < list1_->count(); ++i) {
        if (list1_->item(i)->text() != name)
            continue;
        {
            // The signal is blocked so that the items are read once, by the call below. That
            // direct call is needed anyway, as no signal comes when the row is already current,
            // and it lets a read error reach the caller.
            const QSignalBlocker blocker(list1_);
            list1_->setCurrentRow(i);
        }
        list1_->scrollToItem(list1_->item(i));
        LoadItems();
        return true;
    }
    return false;
}

// Refills the item list from the table for the current category, narrowed by the find text. With
// no category it leaves the list empty. Database errors are not handled here, so callers wrap the
// call and show them.
void BASE_hsxm::LoadItems()
{
    const int position = CurrentPosition();
    list2_->clear();
    if (position == 0)
        return;
    const QString category = CurrentCategory();
    frame2_->setTitle(category + QStringLiteral("(&L)"));
    const auto source = AuxCategories::ItemSourceByPosition(position, category);
    auto rs = mdlDAO::OpenRecordset(ItemServices::ItemListSql(*source, txtFind_->text()));
    for (; !rs->eof(); rs->moveNext()) {
        AddListItem(vb::Nz(rs->field(0)).toString(), vb::Nz(rs->field(1)).toString());
        // AddListItem leaves its new row current, so currentItem is the row just read. The digest
        // is taken from the raw fields, before Nz replaces nulls, and goes to DeleteItem later.
        list2_->currentItem()->setData(kItemDigestRole, loadedrecord::RowFingerprint({rs->field(0), rs->field(1)}));
    }
    // Adding moved the selection down to the last row, so it is brought back to the first.
    if (list2_->count() > 0)
        list2_->setCurrentRow(0);
}

void BASE_hsxm::addRow(const QString& code, const QString& name, int spacing)
{
    const int icon = iconOfCurrent();
    auto* row = new QListWidgetItem(ItemWindows::CategoryIcon(icon), ItemText(code, name, spacing), list2_);
    // The key and the name are stored apart from the shown text, so that SelectedCode and
    // SelectedName need not split the padded line. Code "1001" is stored as "p1001".
    row->setData(kItemKeyRole, u'p' + code);
    row->setData(kItemIconRole, icon);
    row->setData(kItemNameRole, name);
    // Making the new row current is relied on by LoadItems, which attaches the digest to the
    // current row.
    list2_->setCurrentItem(row);
    list2_->scrollToItem(row);
}

void BASE_hsxm::AddListItem(const QString& code, const QString& name)
{
    addRow(code, name, GetCodeSpacing(code, list2_->font()));
}

// Replaces the list with the wizard's result, without reading the table. The two lists run in
// parallel, and a missing name becomes an empty one. These rows carry no digest, and the last one
// stays current. A later LoadItems drops the filtered view.
void BASE_hsxm::ShowFilteredItems(const QStringList& codes, const QStringList& names)
{
    list2_->clear();
    for (qsizetype i = 0; i < codes.size(); ++i)
        addRow(codes[i], names.value(i), filterSpacing(codes[i], font()));
    if (list2_->count() > 0) {
        list2_->setCurrentRow(list2_->currentRow());
        list2_->setFocus();
    }
    command9_->setEnabled(list2_->count() > 0);
    // Without the right to change, these two buttons must stay as ApplyRights left them.
    if (mayChange_) {
        command7_->setEnabled(list2_->count() > 0);
        command8_->setEnabled(list2_->count() > 0);
    }
}

void BASE_hsxm::SelectListItem(const QString& code, const QString& name)
{
    // The whole padded text is compared, so a row that the filter spaced differently is not found.
    // Without a match the selection stays as it was. SelectActiveItem compares keys and does not
    // depend on spacing.
    const QString text = ItemText(code, name, GetCodeSpacing(code, list2_->font()));
    for (int i = 0; i < list2_->count(); ++i) {
        if (list2_->item(i)->text() == text) {
            list2_->clearSelection();
            list2_->setCurrentRow(i);
            list2_->scrollToItem(list2_->item(i));
            return;
        }
    }
}

void BASE_hsxm::UpdateSelectedListItem(const QString& code, const QString& name)
{
    QListWidgetItem* row = list2_->currentItem();
    if (!row)
        return;
    row->setText(ItemText(code, name, GetCodeSpacing(code, list2_->font())));
    row->setData(kItemKeyRole, u'p' + code);
    row->setData(kItemNameRole, name);
    // The stored digest describes the old code and name, so it is dropped rather than kept beside
    // the new ones.
    row->setData(kItemDigestRole, QVariant());
}

void BASE_hsxm::SelectActiveItem(const QString& code)
{
    for (int i = 0; i < list2_->count(); ++i) {
        if (list2_->item(i)->data(kItemKeyRole).toString() == u'p' + code) {
            list2_->setCurrentRow(i);
            list2_->scrollToItem(list2_->item(i));
            return;
        }
    }
}

void BASE_hsxm::setAcctiveItem(const QString& code)
{
    // The code is remembered even when the list does not hold it; the selection then stays
    // unchanged.
    acctiveItem_ = code;
    SelectActiveItem(code);
}

// ---------------------------------------------------------------- buttons' state

void BASE_hsxm::UpdateItemButtons()
{
    // Rights are not looked at here. A caller has to test mayChange_ first or run ApplyRights
    // afterwards, or modify and delete would become available to a user without the right.
    const bool rows = list2_->count() > 0;
    for (QPushButton* b : {command7_, command8_, command9_})
        b->setEnabled(rows);
}

void BASE_hsxm::ApplyRights()
{
    mayChange_ = mdlGlobal::HasRight(QStringLiteral("x24"));
    if (!mayChange_)
        for (QPushButton* b : {command1_, command2_, command3_, command6_, command7_, command8_})
            b->setEnabled(false);
}

void BASE_hsxm::UpdateCategoryButtons()
{
    if (!mayChange_)
        return;
    // Position 5 gives false and position 6 true, so the first own category can be neither renamed
    // nor deleted, just like the four fixed ones.
    const bool own = CurrentPosition() > kFirstOwnPosition;
    command2_->setEnabled(own);
    command3_->setEnabled(own);
}

bool BASE_hsxm::categoryEditorAllowed() const { return mayChange_ && CurrentPosition() > kFirstOwnPosition; }

// ---------------------------------------------------------------- state

int BASE_hsxm::CurrentPosition() const
{
    // The row index counts from 0, so the first row gives 1 and 0 is left free to mean "none".
    return list1_->currentItem() ? list1_->currentRow() + 1 : 0;
}

QString BASE_hsxm::CurrentCategory() const { return list1_->currentItem() ? list1_->currentItem()->text() : QString(); }

int BASE_hsxm::iconOfCurrent() const { return list1_->currentItem() ? list1_->currentItem()->data(kItemIconRole).toInt() : 0; }

QString BASE_hsxm::SelectedCode() const
{
    // mid(1) removes the "p" in front of the code, so "p1001" gives "1001". With no current row
    // the result is empty.
    return list2_->currentItem() ? list2_->currentItem()->data(kItemKeyRole).toString().mid(1) : QString();
}

QString BASE_hsxm::SelectedName() const
{
    return list2_->currentItem() ? list2_->currentItem()->data(kItemNameRole).toString() : QString();
}

QStringList BASE_hsxm::ItemTexts() const { return ItemWindows::ListTexts(list2_); }

QStringList BASE_hsxm::CategoryTexts() const { return ItemWindows::ListTexts(list1_); }

// The name is the object name set in the constructor, such as "Command6", not the caption. An
// unknown name gives null.
QPushButton* BASE_hsxm::button(const QString& name) const { return findChild<QPushButton*>(name); }

// ---------------------------------------------------------------- actions

void BASE_hsxm::CategoryClicked()
{
    // The signal also comes when the current row disappears, and then there is nothing to load.
    if (!list1_->currentItem())
        return;
    try {
        LoadItems();
        if (mayChange_)
            UpdateItemButtons();
        UpdateCategoryButtons();
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

void BASE_hsxm::AddCategory() { openCategoryEditor(true); }

void BASE_hsxm::ModifyCategory()
{
    if (CurrentPosition() > kFirstOwnPosition)
        openCategoryEditor(false);
}

void BASE_hsxm::openCategoryEditor(bool addMode)
{
    // The name is taken before the editor runs, because LoadCategories rebuilds the list
    // afterwards and loses the selection. After adding, the category that was selected before is
    // shown again, not the new one.
    const QString current = CurrentCategory();
    const auto editor = ItemWindows::ShowModalByName(
        QStringLiteral("BASE_hsxm_lb_Edit"),
        {{QStringLiteral("AddMode"), addMode}, {QStringLiteral("CategoryName"), addMode ? QString() : current}}, this);
    if (!editor)
        return;
    // A renamed category keeps its place under its new name.
    const QString shown = addMode ? current : editor->property("CategoryName").toString();
    try {
        LoadCategories();
        // When nothing was selected or the name is gone, the items are cleared so that none are
        // shown without their category.
        if (!shown.isEmpty() && SelectCategory(shown))
            UpdateCategoryButtons();
        else
            list2_->clear();
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    list1_->setFocus();
}

// Checks run from the items to other uses of the category, and the user is asked only when both
// pass. The row leaves the list after the service has deleted the category, so a refusal or an
// error leaves the window unchanged.
void BASE_hsxm::DeleteCategory()
{
    const QString category = CurrentCategory();
    if (CurrentPosition() <= kFirstOwnPosition)
        return;
    try {
        // The table is asked, not the list: a find text may hide the category's items.
        if (AuxCategories::HasItems(*AuxCategories::ItemSourceByPosition(CurrentPosition(), category))) {
            mdlGlobal::ShowMsgBox(QStringLiteral("该核算项目有明细类别，不能删除！"), dialogs::vbExclamation,
                                  ItemWindows::kTitle);
            list2_->setFocus();
            return;
        }
        const QString refusal = CategoryServices::CheckCategoryInUse(category);
        if (!refusal.isEmpty()) {
            mdlGlobal::ShowMsgBox(refusal, dialogs::vbExclamation, ItemWindows::kTitle);
            return;
        }
        if (dialogs::MsgBox(QStringLiteral("确定要删除吗？"), dialogs::vbYesNo | dialogs::vbQuestion, ItemWindows::kTitle)
            != dialogs::vbYes)
            return;
        // The service can still refuse after the user agreed; a text that is not empty is its
        // reason.
        if (const QString refused = CategoryServices::DeleteCategory(category); !refused.isEmpty()) {
            mdlGlobal::ShowMsgBox(refused, dialogs::vbExclamation, ItemWindows::kTitle);
            return;
        }
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return;
    }
    const int row = list1_->currentRow();
    // takeItem gives up the list's ownership, so the row has to be deleted here.
    delete list1_->takeItem(row);
    if (list1_->count() > 0) {
        // The next category moves up into the freed place. Of 7 rows, removing index 5 selects
        // index 5 again, while removing index 6 selects min(6, 5) = 5.
        list1_->setCurrentRow(std::min(row, list1_->count() - 1));
        list1_->setFocus();
    }
    UpdateCategoryButtons();
    // Called directly because taking the row may already have moved the selection to its final
    // place, and then setCurrentRow sends no signal.
    CategoryClicked();
}

void BASE_hsxm::AddItem()
{
    if (CurrentPosition() == 0)
        return;
    openItemEditor(true);
    if (mayChange_)
        UpdateItemButtons();
}

void BASE_hsxm::ModifyItem()
{
    if (CurrentPosition() == 0 || !list2_->currentItem())
        return;
    openItemEditor(false);
    if (list2_->count() > 0)
        list2_->setFocus();
}

void BASE_hsxm::openItemEditor(bool addMode)
{
    const int position = CurrentPosition();
    const QString code = addMode ? QString() : SelectedCode();
    const auto editor = ItemWindows::ShowModalByName(editorOf(position),
                                                     {{QStringLiteral("CategoryName"), CurrentCategory()},
                                                      {QStringLiteral("AddMode"), addMode},
                                                      {QStringLiteral("ItemCode"), code}},
                                                     this);
    if (!editor)
        return;
    // The editor leaves the code it showed last; the list is read again from the table, so it shows
    // exactly what was written.
    const QString shown = editor->property("ItemCode").isValid() ? editor->property("ItemCode").toString() : code;
    try {
        LoadItems();
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    // LoadItems has put the selection on the first row, so the edited item is looked up
    // afterwards. If the find text hides it, the first row stays selected.
    if (!shown.isEmpty())
        SelectActiveItem(shown);
}

void BASE_hsxm::selectCurrentItem()
{
    if (list2_->count() == 0)
        return;
    // A current row of -1 becomes 0, so some row is selected whenever the list has any.
    list2_->setCurrentRow(std::max(0, list2_->currentRow()));
    list2_->setFocus();
}

void BASE_hsxm::DeleteItem()
{
    const int position = CurrentPosition();
    if (position == 0 || !list2_->currentItem())
        return;
    // A false result means that the item was not deleted, so its row stays.
    if (!ItemServices::DeleteItem(CurrentCategory(), position, SelectedCode(),
                                  list2_->currentItem()->data(kItemDigestRole).toByteArray())) {
        list2_->setFocus();
        return;
    }
    // Only this row is removed and the table is not read again, which keeps a filtered list
    // filtered.
    delete list2_->takeItem(list2_->currentRow());
    selectCurrentItem();
    if (mayChange_)
        UpdateItemButtons();
}

void BASE_hsxm::FilterItems()
{
    const int position = CurrentPosition();
    if (position == 0)
        return;
    const auto wizard = ItemWindows::ShowModalByName(
        QStringLiteral("BASE_hsxm_Filter"),
        {{QStringLiteral("CategoryName"), CurrentCategory()}, {QStringLiteral("Position"), position}}, this);
    // Leaving the wizard without accepting keeps the present list.
    if (wizard && wizard->result() == QDialog::Accepted)
        ShowFilteredItems(wizard->property("ResultCodes").toStringList(), wizard->property("ResultNames").toStringList());
}

void BASE_hsxm::Print()
{
    const int position = CurrentPosition();
    if (position == 0 || list2_->count() == 0)
        return;
    static const char* const fixedReports[] = {"gys", "kehu", "bumen", "zhiyuan"};
    const QString report = position < kFirstOwnPosition ? QString::fromLatin1(fixedReports[position - 1]) : CurrentCategory();
    static const int fixedCodes[] = {9, 12, 13, 14};
    // Position 2 gives report "kehu" with code 12. Position 5 uses the category's name with code
    // 17, and position 6 and above the name with code 15.
    const int code = position < kFirstOwnPosition ? fixedCodes[position - 1] : position == kFirstOwnPosition ? 17 : 15;
    try {
        // The report is marked before its window opens; if that fails, the window is not shown.
        reports::MarkCalled(report);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return;
    }
    // The grid report window lists the category's items by its report code.
    ItemWindows::ShowModalByName(QStringLiteral("PUB_Report"), {{QStringLiteral("transdata"), code}}, this);
}

void BASE_hsxm::Confirm()
{
    if (list2_->count() == 0)
        return;
    const QString tag = mdlGlobal::gstrPickCaller;
    // A tag in neither group leaves gstrPickResult as it is, and the window still closes as
    // accepted.
    if (returnsCode(tag))
        mdlGlobal::gstrPickResult = SelectedCode();
    else if (tag == kContractTag)
        mdlGlobal::gstrPickResult = SelectedName();
    accept();
}

// Serves both double-click and Enter on an item: a picking caller gets the item, while the upkeep
// and Jxc_模块 tags open its editor if the user may change it. Other tags do nothing.
void BASE_hsxm::ItemActivated()
{
    if (list2_->count() == 0)
        return;
    const QString tag = mdlGlobal::gstrPickCaller;
    if (returnsCode(tag) || tag == kContractTag)
        Confirm();
    else if ((tag == kMaintainTag || tag == QStringLiteral("Jxc_模块")) && mayChange_)
        ModifyItem();
}

void BASE_hsxm::Cancel()
{
    // Every other caller keeps the value it set before the show.
    if (mdlGlobal::gstrPickCaller == QStringLiteral("进销存"))
        mdlGlobal::gstrPickResult.clear();
    QDialog::reject();
}

// ---------------------------------------------------------------- keys

void BASE_hsxm::keyPressEvent(QKeyEvent* event)
{
    // Escape takes the same way as the close button, so Cancel can clear the result for the
    // inventory caller.
    if (event->key() == Qt::Key_Escape) {
        Cancel();
        return;
    }
    // Enter on a focused button presses that button before it gets here (the application's dispatch),
    // so on 取消 it never picks the selected item.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && command10_->isEnabled()) {
        Confirm();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool BASE_hsxm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Shift+Delete is not treated as a delete and goes on to the list.
    const bool del = key->key() == Qt::Key_Delete && !(key->modifiers() & Qt::ShiftModifier);
    if (watched == list1_ && CurrentPosition() > kFirstOwnPosition) {
        if (enter && categoryEditorAllowed()) {
            ModifyCategory();
            return true;
        }
        // Testing the button covers the right, the position and a disabled category frame
        // together, so Delete removes no category while an item is being picked.
        if (del && command3_->isEnabled()) {
            DeleteCategory();
            return true;
        }
    } else if (watched == list2_) {
        if (enter) {
            ItemActivated();
            // Returning true ends the key press here. Passed on, Enter could reach keyPressEvent
            // and confirm the window as well.
            return true;
        }
        if (del && command8_->isEnabled()) {
            DeleteItem();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
