// The staff editor. A save writes the member's row with everything it carries (sub-accounts of a new
// member, the new code and name in every table that names a changed one) in one transaction, and a
// member's stored department stays as it is unless the user picks another.
#include "ledger/items/BASE_hsxm_zy_Edit.h"

#include "ledger/items/BASE_hsxm_zylb.h"
#include "ledger/items/ItemBoxes.h"
#include "ledger/store/ItemServices.h"
#include "ledger/store/ChartSql.h"
#include "core/FormRegistry.h"
#include "core/mdlGlobal.h"
#include "ledger/store/CEmployeeCategory.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/jet/Jet.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ShownRecord.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Shows one row of zhiyuan in boxes, lists and date pickers and writes it back through
// ItemServices. The constructor builds the widgets and fills the lists; InitStaffEditor, run by
// the first show, needs the handed-over members and sets up add or modify mode. In add mode
// Command1_Click stores through saveNew and empties the form for the next member. In modify mode
// LoadCurrentRecord keeps the row as loaded_, loadedCode_ and loadedDigest_, and saveShownRecord
// works against these before SaveItemChange rewrites it. Navigate saves the shown member, then
// loads another.
CORVANE_REGISTER_FORM(BASE_hsxm_zy_Edit)

namespace {

constexpr int kStaffTextLength = 50; // the text columns of zhiyuan
// Serves twice: as the category when the opener handed over none, and as the sType value given to
// the department editor.
const QString kStaffCategory = QStringLiteral("职员");
const QString kBlankDate = QStringLiteral("____年__月__日");

const QString kCodeColumn = QStringLiteral("职员代码");
const QString kNameColumn = QStringLiteral("职员姓名");
// Text1 to Text5, the three dates and Combo2 to Combo4 in the order of StaffValues.
const std::array<QString, 5> kTextColumns = {kCodeColumn, kNameColumn, QStringLiteral("职务"), QStringLiteral("住址"),
                                             QStringLiteral("电话")};
// Loading, saving and the digest go through these arrays by index, so entry i must stay the column
// of dates_[i], just as in the text and list arrays.
const std::array<QString, 3> kDateColumns = {QStringLiteral("出生日期"), QStringLiteral("入职日期"), QStringLiteral("离职日期")};
// Entry 0 is the department, which the code treats apart from the other three: its value can come
// from the stored row instead of the list.
const std::array<QString, 4> kListColumns = {QStringLiteral("部门"), QStringLiteral("职员类别"), QStringLiteral("性别"),
                                             QStringLiteral("文化程度")};
// The inner spaces belong to the column name; the row is read and written under exactly this text.
const QString kSalespersonColumn = QStringLiteral("业 务 员");
const QString kEmployedColumn = QStringLiteral("在 职");

// The member's row as the editor shows and writes it; the payroll items of the same row are the
// payroll's, and a change to them is none of the editor's.
ItemServices::ShownRow shownStaffRow()
{
    ItemServices::ShownRow row{QStringLiteral("zhiyuan"), kCodeColumn, {}};
    // The list holds the same columns as staffColumns, with 部门代码 although no widget shows it. A
    // column added to one belongs in the other too, or the digest would not cover everything a
    // save writes.
    row.columns << QStringList(kTextColumns.begin(), kTextColumns.end()) << QStringList(kDateColumns.begin(), kDateColumns.end())
                << QStringList(kListColumns.begin(), kListColumns.end())
                << QStringList{QStringLiteral("部门代码"), kSalespersonColumn, kEmployedColumn};
    return row;
}

// Month and day are not padded: 5 March 2024 becomes "2024-3-5". No date gives an empty string,
// which staffColumns turns into an empty variant.
QString staffDateText(const std::optional<QDate>& date)
{
    return date ? QStringLiteral("%1-%2-%3").arg(date->year()).arg(date->month()).arg(date->day()) : QString();
}

// Reads a stored date leniently: empty text, the unfilled mask kBlankDate and text that
// vb::toDateTime cannot read all come back as no date, so the picker is left blank instead of the
// load failing.
std::optional<QDate> storedStaffDate(const QVariant& value)
{
    const QString text = vb::Trim(chart::text(value));
    if (text.isEmpty() || text == kBlankDate)
        return std::nullopt;
    const std::optional<QDateTime> date = vb::toDateTime(text);
    return date ? std::optional<QDate>(date->date()) : std::nullopt;
}

// Selects the first entry equal to the text, none when no entry is.
void selectStaffEntry(QComboBox* box, const QString& text)
{
    // findText gives -1 for a text that is not in the list, and setCurrentIndex(-1) then leaves
    // the box without a choice.
    box->setCurrentIndex(-1);
    box->setCurrentIndex(box->findText(text, Qt::MatchExactly));
}

QLabel* staffLabel(const QString& caption, QWidget* parent) { return new QLabel(caption, parent); }

} // namespace

// Builds the widgets and fills the lists, but reads none of the handed-over members: the opener
// can set those only after construction, so whatever depends on the mode waits for
// InitStaffEditor.
BASE_hsxm_zy_Edit::BASE_hsxm_zy_Edit(QWidget* owner) : QDialog(owner)
{
    shown_ = new ui::ShownRecord(this);
    setObjectName(QStringLiteral("BASE_hsxm_zy_Edit"));
    setWindowTitle(QStringLiteral("职员编辑"));
    for (int i = 0; i < 5; ++i) {
        texts_[i] = new QLineEdit(this);
        texts_[i]->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        texts_[i]->setMaxLength(kStaffTextLength);
        itemboxes::RefuseCharacters(texts_[i], QStringLiteral("-'|"));
        // The filter sees key presses of the five text boxes and, further down, of the department
        // list; the other widgets keep their usual handling of Enter.
        texts_[i]->installEventFilter(this);
    }
    for (int i = 0; i < 4; ++i) {
        combos_[i] = new QComboBox(this);
        combos_[i]->setObjectName(QStringLiteral("Combo%1").arg(i + 1));
        combos_[i]->setMinimumWidth(130);
    }
    combos_[0]->installEventFilter(this);
    combos_[2]->addItems({QStringLiteral("男"), QStringLiteral("女")});
    combos_[3]->addItems({QStringLiteral("小学"), QStringLiteral("初中"), QStringLiteral("高中"), QStringLiteral("大专"),
                          QStringLiteral("本科"), QStringLiteral("研究生"), QStringLiteral("硕士"), QStringLiteral("博士"),
                          QStringLiteral("博士后")});
    combos_[3]->setCurrentIndex(-1); // a list preselects its first entry; only 性别 starts with one
    const char* dateNames[] = {"dpDateBorn", "dpDateIn", "dpDataOut"};
    for (int i = 0; i < 3; ++i) {
        dates_[i] = new ui::DatePicker(this);
        dates_[i]->setObjectName(QString::fromLatin1(dateNames[i]));
    }
    chYwy_ = new QCheckBox(QStringLiteral("业务员"), this);
    chYwy_->setObjectName(QStringLiteral("ChYwy"));
    chZz_ = new QCheckBox(QStringLiteral("在职"), this);
    chZz_->setObjectName(QStringLiteral("ChZz"));
    auto* command4 = itemboxes::NamedButton(QStringLiteral("..."), QStringLiteral("Command4"), this);
    command4->setToolTip(QStringLiteral("增加部门"));
    auto* command3 = itemboxes::NamedButton(command4->text(), QStringLiteral("Command3"), this); // Command4's picture
    command3->setToolTip(QStringLiteral("职员类别"));
    for (QPushButton* b : {command4, command3})
        b->setFixedWidth(28);
    command1_ = itemboxes::NamedButton(QStringLiteral("增加"), QStringLiteral("Command1"), this);
    command2_ = itemboxes::NamedButton(QStringLiteral("关闭"), QStringLiteral("Command2"), this);
    auto* navigation = new ui::NavigationBar(this);
    data1_ = navigation;
    connect(navigation, &ui::NavigationBar::moveRequested, this, [this](int move) { Navigate(move); });

    auto* grid = new QGridLayout;
    grid->addWidget(staffLabel(QStringLiteral("代码："), this), 0, 0);
    grid->addWidget(texts_[0], 0, 1);
    grid->addWidget(staffLabel(QStringLiteral("姓名："), this), 0, 3);
    grid->addWidget(texts_[1], 0, 4);
    grid->addWidget(staffLabel(QStringLiteral("部门："), this), 1, 0);
    grid->addWidget(combos_[0], 1, 1);
    grid->addWidget(command4, 1, 2);
    grid->addWidget(staffLabel(QStringLiteral("类别："), this), 1, 3);
    grid->addWidget(combos_[1], 1, 4);
    grid->addWidget(command3, 1, 5);
    grid->addWidget(staffLabel(QStringLiteral("性别："), this), 2, 0);
    grid->addWidget(combos_[2], 2, 1);
    grid->addWidget(staffLabel(QStringLiteral("出生日期："), this), 2, 3);
    grid->addWidget(dates_[0], 2, 4);
    grid->addWidget(staffLabel(QStringLiteral("职务："), this), 3, 0);
    grid->addWidget(texts_[2], 3, 1);
    grid->addWidget(staffLabel(QStringLiteral("文化程度："), this), 3, 3);
    grid->addWidget(combos_[3], 3, 4);
    grid->addWidget(staffLabel(QStringLiteral("住址："), this), 4, 0);
    grid->addWidget(texts_[3], 4, 1, 1, 4);
    grid->addWidget(staffLabel(QStringLiteral("电话："), this), 5, 0);
    grid->addWidget(texts_[4], 5, 1);
    grid->addWidget(staffLabel(QStringLiteral("进入公司日期："), this), 5, 3);
    grid->addWidget(dates_[1], 5, 4);
    grid->addWidget(chYwy_, 6, 1);
    grid->addWidget(staffLabel(QStringLiteral("离职日期："), this), 6, 3);
    grid->addWidget(dates_[2], 6, 4);
    grid->addWidget(chZz_, 7, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(data1_);
    buttons->addStretch();
    buttons->addWidget(command1_);
    buttons->addWidget(command2_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // Only code and name decide whether the save button is enabled, so only these two boxes are
    // watched. The department is checked later, in saveNew.
    for (QLineEdit* box : {texts_[0], texts_[1]})
        connect(box, &QLineEdit::textChanged, this, [this] { updateSaveEnabled(); });
    // QComboBox emits activated only for a choice made by the user. Filling or selecting from code
    // leaves departmentPicked_ alone, which is how a stored department is told from a picked one.
    connect(combos_[0], &QComboBox::activated, this, [this] { departmentPicked_ = true; });
    connect(command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(command2_, &QPushButton::clicked, this, [this] {
        loadingFlag_ = false; // closing validates and saves nothing
        reject();
    });
    connect(command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(command4, &QPushButton::clicked, this, [this] { Command4_Click(); });

    mdlGlobal::FixSystemFonts(this);
    // A failed read is reported here and the dialog still opens, with whatever lists were filled
    // before the failure.
    try {
        LoadStaffLists();
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

BASE_hsxm_zy_Edit::~BASE_hsxm_zy_Edit() = default;

void BASE_hsxm_zy_Edit::showEvent(QShowEvent* event)
{
    // Runs before the base class handles the event, so the fields are filled by the time the
    // dialog appears. A caller that has already run InitStaffEditor itself is not served twice.
    if (!initialised_) {
        try {
            InitStaffEditor();
        } catch (const std::exception& error) {
            mdlGlobal::ShowError(error);
        }
    }
    QDialog::showEvent(event);
}

void BASE_hsxm_zy_Edit::LoadStaffLists()
{
    for (ui::DatePicker* date : dates_)
        date->clear();
    LoadStaffCategories();
    loadDepartments();
    // The first entry, 男, is the starting choice of a new member; departments and categories start
    // with none.
    combos_[2]->setCurrentIndex(0);
}

void BASE_hsxm_zy_Edit::LoadStaffCategories()
{
    QComboBox* box = combos_[1];
    box->clear();
    // The "no payroll" entry takes index 0, so the category at place n of getAllItems, counted
    // from 0, sits at index n + 1. BASE_hsxm_zylb::setSelectedPosition relies on this shift.
    box->addItem(kNoPayroll);
    for (const CEmployeeCategory& category : CEmployeeCategory().getAllItems())
        box->addItem(category.Name);
    box->setCurrentIndex(-1);
}

// Refills the department list and departmentCodes_ together, one code for each entry, so that an
// index into the box is also an index into the codes. The box ends without a choice, and callers
// that want the old one back must select it again.
void BASE_hsxm_zy_Edit::loadDepartments()
{
    QComboBox* box = combos_[0];
    box->clear();
    departmentCodes_.clear();
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT bmdm, bmmc FROM bumen"));
    for (; !rs->eof(); rs->moveNext()) {
        departmentCodes_ << chart::text(rs->field(0));
        box->addItem(chart::text(rs->field(1)));
    }
    rs->close();
    box->setCurrentIndex(-1);
}

void BASE_hsxm_zy_Edit::InitStaffEditor()
{
    // Set before any work, so an exception further down does not make a later show run the set-up
    // again and append the codes to records_ a second time.
    initialised_ = true;
    if (categoryName_.isEmpty())
        categoryName_ = kStaffCategory;
    data1_->setVisible(!addMode_);
    if (addMode_) {
        setWindowTitle(QStringLiteral("职员增加"));
        command1_->setText(QStringLiteral("增加"));
        command2_->setText(QStringLiteral("关闭"));
        loaded_ = shownValues();
        updateSaveEnabled();
        return;
    }
    setWindowTitle(QStringLiteral("职员修改"));
    command1_->setText(QStringLiteral("确定"));
    command2_->setText(QStringLiteral("取消"));
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT 职员代码 FROM zhiyuan ORDER BY 职员代码"));
    for (; !rs->eof(); rs->moveNext())
        records_ << chart::text(rs->field(0));
    rs->close();
    // Navigate saves the shown record only while loadingFlag_ is true. It is therefore false while
    // a record is being filled in and true once the fields hold a complete one.
    loadingFlag_ = false;
    // With an empty or unknown code nothing is loaded and position_ stays -1, which
    // saveShownRecord takes as nothing to save.
    if (!itemCode_.isEmpty() && records_.contains(itemCode_))
        LoadCurrentRecord(itemCode_);
    loadingFlag_ = true;
    loaded_ = shownValues();
    updateSaveEnabled();
}

// Fills the form from the stored row and renews everything a later save is measured against:
// digest, code, position, stored department and shown values. A code that has no row leaves the
// fields as they were.
void BASE_hsxm_zy_Edit::LoadCurrentRecord(const QString& code)
{
    // before the read: a change another operator makes while it is read counts as one
    loadedDigest_ = ItemServices::ItemDigest(shownStaffRow(), code);
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM zhiyuan WHERE 职员代码 = ") + chart::q(code));
    if (rs->eof())
        return;
    for (int i = 0; i < 5; ++i)
        texts_[i]->setText(chart::text(rs->field(kTextColumns[i])));
    chYwy_->setChecked(vb::CBool(vb::Nz(rs->field(kSalespersonColumn), 0)));
    chZz_->setChecked(vb::CBool(vb::Nz(rs->field(kEmployedColumn), 0)));
    for (int i = 0; i < 3; ++i)
        dates_[i]->setValue(storedStaffDate(rs->field(kDateColumns[i])));
    for (int i = 0; i < 4; ++i)
        selectStaffEntry(combos_[i], chart::text(rs->field(kListColumns[i])));
    // Kept apart from the list, because a stored department that bumen no longer holds leaves the
    // box empty and would otherwise be lost on saving.
    storedDepartmentName_ = chart::text(rs->field(QStringLiteral("部门")));
    storedDepartmentCode_ = chart::text(rs->field(QStringLiteral("部门代码")));
    rs->close();
    // Must come before shownValues below, which asks departmentName: with the flag still set from
    // the previous member it would take the list's text instead of the stored name.
    departmentPicked_ = false;
    position_ = int(records_.indexOf(code));
    // The code stays exactly as stored, because it is the key the rewrite looks for; itemCode_,
    // which the opener reads, gets the trimmed form.
    loadedCode_ = code;
    itemCode_ = vb::Trim(code);
    // Taken from the widgets, not from the row, so both sides of the later comparison have passed
    // through the same conversions. A date stored in another notation does not count as an edit.
    loaded_ = shownValues();
    shown_->remember();
}

// Empties texts, lists and dates for the next new member. The two check boxes keep their state,
// and 性别 ends without a choice, unlike after LoadStaffLists.
void BASE_hsxm_zy_Edit::ClearFields()
{
    for (QLineEdit* box : texts_)
        box->clear();
    for (QComboBox* box : combos_)
        box->setCurrentIndex(-1);
    for (ui::DatePicker* date : dates_)
        date->clear();
    departmentPicked_ = false;
}

// In modify mode the stored name is returned until the user picks a department; in add mode the
// list always decides. departmentCode follows the same rule, so name and code come from the same
// source.
QString BASE_hsxm_zy_Edit::departmentName() const
{
    if (!addMode_ && !departmentPicked_)
        return storedDepartmentName_;
    return combos_[0]->currentText();
}

QString BASE_hsxm_zy_Edit::departmentCode() const
{
    if (!addMode_ && !departmentPicked_)
        return storedDepartmentCode_;
    // With no choice the index is -1, and QStringList::value answers an index out of range with an
    // empty string.
    return departmentCodes_.value(combos_[0]->currentIndex());
}

// Collects the form in the shape that is both compared and written. The department code is not
// part of it; staffColumns asks departmentCode for that when the columns are built.
BASE_hsxm_zy_Edit::StaffValues BASE_hsxm_zy_Edit::shownValues() const
{
    StaffValues values;
    for (int i = 0; i < 5; ++i)
        values.texts[i] = ItemServices::StaffText(texts_[i]->text());
    for (int i = 0; i < 3; ++i)
        values.dates[i] = staffDateText(dates_[i]->value());
    values.lists[0] = departmentName();
    for (int i = 1; i < 4; ++i)
        values.lists[i] = combos_[i]->currentText();
    values.salesperson = chYwy_->isChecked();
    values.employed = chZz_->isChecked();
    return values;
}

void BASE_hsxm_zy_Edit::updateSaveEnabled()
{
    // Trimmed first, so a code or name made of blanks alone keeps the button disabled.
    command1_->setEnabled(!vb::Trim(texts_[0]->text()).isEmpty() && !vb::Trim(texts_[1]->text()).isEmpty());
}

// Reports a code already in use and puts the cursor back on it. In modify mode call it only for a
// changed code, since the member's own row would count as a duplicate.
bool BASE_hsxm_zy_Edit::CheckCodeUnique(const QString& code)
{
    if (!mdlDAO::ValueExists(QStringLiteral("zhiyuan"), kCodeColumn, code))
        return true;
    dialogs::MsgBox(QStringLiteral("职员代码【") + code + QStringLiteral("】已经存在，请重新输入！"), dialogs::vbCritical,
                    chart::kTitle);
    texts_[0]->setFocus();
    texts_[0]->selectAll();
    errorFlag_ = true;
    return false;
}

// Pairs each value with its column for AddStaff and RewriteStaff. The department code is read from
// the form at this moment, so departmentPicked_ must still describe the record being saved.
ItemServices::StaffColumns BASE_hsxm_zy_Edit::staffColumns(const StaffValues& values) const
{
    ItemServices::StaffColumns columns;
    for (int i = 0; i < 5; ++i)
        columns.emplace_back(kTextColumns[i], values.texts[i]);
    // A missing date goes out as an empty variant, not as an empty string.
    for (int i = 0; i < 3; ++i)
        columns.emplace_back(kDateColumns[i], values.dates[i].isEmpty() ? QVariant() : QVariant(values.dates[i]));
    for (int i = 0; i < 4; ++i)
        columns.emplace_back(kListColumns[i], values.lists[i]);
    columns.emplace_back(QStringLiteral("部门代码"), departmentCode());
    columns.emplace_back(kSalespersonColumn, values.salesperson);
    columns.emplace_back(kEmployedColumn, values.employed);
    return columns;
}

// Add mode keeps the dialog open after a save, modify mode closes it with accept. An exception
// from the store is shown and counts as a failed save.
bool BASE_hsxm_zy_Edit::Command1_Click()
{
    // Closing the dialog can also lead here, without a click on the button, so its enabled state
    // has to be tested again.
    if (!command1_->isEnabled())
        return false;
    try {
        if (addMode_)
            return saveNew();
        if (saveShownRecord()) {
            loadingFlag_ = false;
            accept();
            return true;
        }
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    return false;
}

bool BASE_hsxm_zy_Edit::saveNew()
{
    // A new member has no stored department to fall back on, so a choice from the list is
    // required.
    if (combos_[0]->currentIndex() < 0) {
        dialogs::MsgBox(QStringLiteral("请选择部门！"), dialogs::vbCritical, chart::kTitle);
        combos_[0]->setFocus();
        return false;
    }
    errorFlag_ = false;
    const StaffValues values = shownValues();
    if (!CheckCodeUnique(values.texts[0]))
        return false;
    if (const QString refusal = ItemServices::AddStaff(categoryName_, staffColumns(values)); !refusal.isEmpty()) {
        mdlGlobal::ShowRefusal(refusal);
        mdlGlobal::FocusAndSelectAll(texts_[0]);
        errorFlag_ = true;
        return false;
    }
    // Holds the code of the member added last, for the opener to read once the dialog has closed.
    itemCode_ = values.texts[0];
    command1_->setEnabled(false);
    ClearFields();
    texts_[0]->setFocus();
    // Remembered only after the fields were emptied, so the blank form is the new unchanged state
    // and closing now has nothing to ask about.
    shown_->remember();
    return true;
}

bool BASE_hsxm_zy_Edit::saveShownRecord()
{
    errorFlag_ = false;
    if (position_ < 0)
        return true; // nothing shown, nothing to save
    const StaffValues values = shownValues();
    // The code is looked up only when it differs from the loaded one; an unchanged code would find
    // the member's own row and be refused.
    if (values.texts[0] != vb::Trim(loadedCode_) && !CheckCodeUnique(values.texts[0]))
        return false;
    // An unchanged record counts as saved without a write, so paging through members does not
    // touch the table.
    if (values == loaded_)
        return true;
    const QString refusal = SaveItemChange(values);
    if (!refusal.isEmpty()) {
        mdlGlobal::ShowRefusal(refusal);
        return false;
    }
    return true;
}

QString BASE_hsxm_zy_Edit::SaveItemChange(const StaffValues& values)
{
    // The old code finds the row and the new one is what it shall have; they are equal unless the
    // user changed it. The write itself is passed as a callable, and nothing below may run after a
    // refusal, since the editor's state would then claim a save that did not happen.
    const QString refusal = ItemServices::SaveShownItem(
        shownStaffRow(), loadedCode_, values.texts[0], loadedDigest_, [&] {
            ItemServices::RewriteStaff(categoryName_, loadedCode_, staffColumns(values), values.texts[0], values.texts[1]);
        });
    if (!refusal.isEmpty())
        return refusal;
    // The navigation list follows the new code, still in code order.
    records_.replace(position_, values.texts[0]);
    records_.sort();
    loadedCode_ = values.texts[0];
    // Sorting can move the member, so its position is looked up again: with 001, 002, 003,
    // changing 001 to 004 gives 002, 003, 004 and position 2 instead of 0.
    position_ = int(records_.indexOf(loadedCode_));
    itemCode_ = loadedCode_;
    storedDepartmentName_ = values.lists[0];
    // Must run before departmentPicked_ is reset. Once the flag is false, departmentCode answers
    // with the old stored code: after a change from 01 to 02 it would keep 01.
    storedDepartmentCode_ = departmentCode();
    departmentPicked_ = false;
    loaded_ = values;
    return {};
}

void BASE_hsxm_zy_Edit::Navigate(int which)
{
    if (addMode_ || records_.isEmpty())
        return;
    // The target is fixed as a code before the save, because a changed code re-sorts records_ and
    // the same position could then mean another member.
    const QString targetCode = records_.value(ui::NavigationBar::Target(which, position_, int(records_.size())));
    if (loadingFlag_) {
        // A refused record does not stop the move: its edits are dropped.
        try {
            saveShownRecord();
        } catch (const std::exception& error) {
            mdlGlobal::ShowError(error);
        }
    }
    loadingFlag_ = false;
    LoadCurrentRecord(targetCode);
    loadingFlag_ = true;
}

void BASE_hsxm_zy_Edit::selectDepartmentCode(const QString& code)
{
    // An unknown code gives -1 and clears the choice; of equal codes the first is selected.
    combos_[0]->setCurrentIndex(int(departmentCodes_.indexOf(code)));
}

void BASE_hsxm_zy_Edit::Command4_Click()
{
    // Code and name are noted before the editor opens, since loadDepartments empties both the list
    // and the codes.
    const int selected = combos_[0]->currentIndex();
    const QString code = departmentCodes_.value(selected);
    const QString name = selected >= 0 ? combos_[0]->currentText() : QString();
    try {
        std::unique_ptr<QDialog> editor = FormRegistry::Create(QStringLiteral("BASE_hsxm_bm_Edit"), this);
        if (!editor) {
            dialogs::MsgBox(QStringLiteral("此功能尚未提供。"), dialogs::vbInformation, chart::kTitle);
            return;
        }
        // The department editor adds in the department category and, told it serves the staff
        // editor, leaves the items window's list alone.
        FormRegistry::SetMembers(*editor, {{QStringLiteral("AddMode"), true},
                                           {QStringLiteral("CategoryName"), QStringLiteral("部门")},
                                           {QStringLiteral("ItemCode"), QString()},
                                           {QStringLiteral("sType"), kStaffCategory}});
        dialogs::ShowModal(*editor);
        loadDepartments();
        // The old choice returns only if a department with both the same code and the same name is
        // still stored; otherwise the box stays empty.
        const bool stillThere = selected >= 0 && combos_[0]->count() > 0
                                && mdlDAO::RecordExists(QStringLiteral("bumen"), QStringLiteral("bmdm = %1 AND bmmc = %2")
                                                                                     .arg(chart::q(code), chart::q(name)));
        if (stillThere)
            selectDepartmentCode(code);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

void BASE_hsxm_zy_Edit::Command3_Click()
{
    const int position = combos_[1]->currentIndex();
    try {
        BASE_hsxm_zylb categories(this);
        categories.setSelectedPosition(position);
        dialogs::ShowModal(categories);
        LoadStaffCategories();
        // The choice is put back by index. An index past the end becomes none: 5 in a list now
        // holding 5 entries gives -1.
        combos_[1]->setCurrentIndex(position < combos_[1]->count() ? position : -1);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

// Makes Enter walk through the form: code, name, department, and separately 职务, 住址, 电话 and back to
// the code. On the department list it saves. Returning true keeps the key from QDialog, which
// would otherwise press its default button.
bool BASE_hsxm_zy_Edit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return QDialog::eventFilter(watched, event);
    if (watched == combos_[0]) {
        if (command1_->isEnabled())
            Command1_Click();
        // Enter is swallowed here even when the save button is disabled.
        return true;
    }
    const std::pair<QWidget*, QWidget*> moves[] = {{texts_[0], texts_[1]}, {texts_[1], combos_[0]}, {texts_[2], texts_[3]},
                                                   {texts_[3], texts_[4]}, {texts_[4], texts_[0]}};
    for (const auto& [from, to] : moves) {
        if (watched == from) {
            to->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void BASE_hsxm_zy_Edit::reject()
{
    // Saving on the way out takes the same path as the button, with the same checks; the
    // callback's result tells whether it went through.
    if (shown_->mayLeave([this] { return Command1_Click(); }))
        QDialog::reject();
}
