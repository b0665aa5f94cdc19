// The filter wizard. Column names come only from the table's schema; values enter the condition as
// quoted literals, and each attribute's comparisons stand in their own parentheses.
#include "ledger/items/BASE_hsxm_Filter.h"

#include "core/FormRegistry.h"
#include "ledger/items/ItemBoxes.h"
#include "ledger/items/ItemWindows.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "ledger/store/AuxCategories.h"
#include "platform/vb/vb.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

// Builds a filter condition from the user's choices on two pages and runs it against the
// category's table. Form_Load reads the table's columns and offers them; the chosen ones are
// copied to List3 when page 2 opens. ChooseAttribute then turns the one set of boxes over to
// another attribute, first writing the condition left behind to cztj. onScreen_ is the List3 row
// the boxes belong to, -1 for none. The condition still on screen at the end is not stored:
// StartFind joins it to the stored ones, fills the result lists and closes. CategoryName and
// Position must be set before Form_Load, which derives the table from them.
CORVANE_REGISTER_FORM(BASE_hsxm_Filter)

namespace {

// The list items show a label; the real column name travels under this role through List1, List2
// and List3, and the SQL is built from it.
constexpr int kAttributeColumnRole = Qt::UserRole;
// The INSERT in SaveCondition and the SELECT in storedConditions spell this name out, so a new
// name has to be changed there too.
const QString kWorkTable = QStringLiteral("cztj");
// Also the last position with a fixed table, which table() uses as its upper bound.
constexpr int kStaffPosition = 4;

QString cellText(const QVariant& value) { return vb::Nz(value).toString(); }

} // namespace

BASE_hsxm_Filter::BASE_hsxm_Filter(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("BASE_hsxm_Filter"));
    setWindowTitle(QStringLiteral("查找窗口"));
    pages_ = new QStackedWidget(this);

    auto* frame1 = new QGroupBox(QStringLiteral("属性"), pages_);
    frame1->setObjectName(QStringLiteral("Frame1"));
    list1_ = new QListWidget(frame1);
    list1_->setObjectName(QStringLiteral("List1"));
    list2_ = new QListWidget(frame1);
    list2_->setObjectName(QStringLiteral("List2"));
    auto* command3 = itemboxes::NamedButton(QStringLiteral(">"), QStringLiteral("Command3"), frame1);
    auto* command4 = itemboxes::NamedButton(QStringLiteral(">>"), QStringLiteral("Command4"), frame1);
    auto* command1 = itemboxes::NamedButton(QStringLiteral("<"), QStringLiteral("Command1"), frame1);
    auto* command2 = itemboxes::NamedButton(QStringLiteral("<<"), QStringLiteral("Command2"), frame1);
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    for (QPushButton* b : {command3, command4, command1, command2})
        moves->addWidget(b);
    moves->addStretch();
    auto* page1 = new QGridLayout(frame1);
    page1->addWidget(new QLabel(QStringLiteral("可用属性："), frame1), 0, 0);
    page1->addWidget(new QLabel(QStringLiteral("查询属性："), frame1), 0, 2);
    page1->addWidget(list1_, 1, 0);
    page1->addLayout(moves, 1, 1);
    page1->addWidget(list2_, 1, 2);
    pages_->addWidget(frame1);

    auto* frame2 = new QGroupBox(QStringLiteral("请定义数据过滤条件："), pages_);
    frame2->setObjectName(QStringLiteral("Frame2"));
    list3_ = new QListWidget(frame2);
    list3_->setObjectName(QStringLiteral("List3"));
    frame3_ = new QGroupBox(frame2);
    frame3_->setObjectName(QStringLiteral("Frame3"));
    auto* conditions = new QGridLayout(frame3_);
    for (int i = 0; i < 6; ++i) {
        combos_[i] = new QComboBox(frame3_);
        combos_[i]->setObjectName(QStringLiteral("Combo%1").arg(i + 1));
        // Odd indexes are value boxes and even ones operator boxes, so comparison n uses
        // combos_[2n] and combos_[2n + 1]: comparison 1 is Combo3 and Combo4.
        const bool value = i % 2 == 1;
        combos_[i]->setEditable(value);
        combos_[i]->setMinimumWidth(value ? 160 : 90);
        if (!value)
            combos_[i]->addItems(FilterCondition::OperatorWords());
        // Comparisons take grid rows 0, 2 and 4, leaving rows 1 and 3 for the connectives between
        // them.
        conditions->addWidget(combos_[i], (i / 2) * 2, i % 2);
    }
    for (int g = 0; g < 2; ++g) {
        auto* group = new QButtonGroup(frame3_);
        auto* row = new QHBoxLayout;
        for (int k = 0; k < 2; ++k) {
            // Each pair holds "and" at the even index and "or" at the odd one: g = 1, k = 1 gives
            // options_[3], named Option4. onScreen and SetConnective rely on this order.
            QRadioButton*& option = options_[g * 2 + k];
            option = new QRadioButton(k == 0 ? QStringLiteral("与") : QStringLiteral("或"), frame3_);
            option->setObjectName(QStringLiteral("Option%1").arg(g * 2 + k + 1));
            group->addButton(option);
            row->addWidget(option);
            // Choosing either connective opens the operator box after it: group 0 opens Combo3,
            // group 1 Combo5. The button being switched off emits toggled as well, hence the test
            // of its state.
            connect(option, &QRadioButton::toggled, this, [this, g](bool on) {
                if (on)
                    combos_[2 + g * 2]->setEnabled(true);
            });
        }
        row->addStretch();
        conditions->addLayout(row, g * 2 + 1, 0, 1, 2);
    }
    auto* page2 = new QGridLayout(frame2);
    page2->addWidget(new QLabel(QStringLiteral("欲过滤的字段："), frame2), 0, 0);
    page2->addWidget(new QLabel(QStringLiteral("只包含满足下列条件的行："), frame2), 0, 1);
    page2->addWidget(list3_, 1, 0);
    page2->addWidget(frame3_, 1, 1);
    pages_->addWidget(frame2);

    command5_ = itemboxes::NamedButton(QStringLiteral("上一步(&P)"), QStringLiteral("Command5"), this);
    command6_ = itemboxes::NamedButton(QStringLiteral("下一步(&N)"), QStringLiteral("Command6"), this);
    command7_ = itemboxes::NamedButton(QStringLiteral("取消(&C)"), QStringLiteral("Command7"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {command5_, command6_, command7_})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addLayout(buttons);

    connect(command3, &QPushButton::clicked, this, [this] { MoveChosen(false); });
    connect(command4, &QPushButton::clicked, this, [this] { MoveChosen(true); });
    connect(command1, &QPushButton::clicked, this, [this] { MoveBack(false); });
    connect(command2, &QPushButton::clicked, this, [this] { MoveBack(true); });
    connect(command5_, &QPushButton::clicked, this, [this] { Previous(); });
    connect(command6_, &QPushButton::clicked, this, [this] { Next(); });
    connect(command7_, &QPushButton::clicked, this, [this] { Cancel(); });
    // A click on the attribute already on screen clears its boxes too, so a click chooses on its own;
    // the arrow keys choose the attribute they move to, as a click on it would.
    connect(list3_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { ChooseAttribute(list3_->row(item)); });
    connect(list3_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!clicking_ && row >= 0)
            ChooseAttribute(row);
    });
    // Mouse events on an item view arrive at its viewport, so a filter on the list itself would
    // not see the presses.
    list3_->viewport()->installEventFilter(this);
    // Each step of a condition opens the next box.
    for (int i : {0, 2, 4})
        connect(combos_[i], &QComboBox::currentIndexChanged, this, [this, i](int index) {
            // An index of -1 means that no operator is chosen, which must not open the value box.
            if (index >= 0)
                combos_[i + 1]->setEnabled(true);
        });
    for (int i : {1, 3})
        connect(combos_[i], &QComboBox::currentTextChanged, this, [this, i](const QString& value) {
            // Value box 1 opens options 0 and 1, value box 3 opens options 2 and 3. The last value
            // box has no connective after it and so no handler.
            if (!value.trimmed().isEmpty())
                for (int k : {i - 1, i})
                    options_[k]->setEnabled(true);
        });
}

BASE_hsxm_Filter::~BASE_hsxm_Filter() = default;

// Runs once, however often it is called; a second run would recreate the work table and lose the
// stored conditions. columns_ is filled first because DisplayField walks it, and StartFind later
// passes it on when the condition is built.
void BASE_hsxm_Filter::Form_Load()
{
    if (loaded_)
        return;
    loaded_ = true;
    mdlGlobal::FixSystemFonts(this);
    pages_->setCurrentIndex(0);
    command5_->setEnabled(false);
    command6_->setEnabled(false);
    try {
        columns_ = FilterCondition::TableColumns(table());
        DisplayField();
        BulidTable();
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

// ---------------------------------------------------------------- the category's table

QString BASE_hsxm_Filter::table() const
{
    static const char* const fixed[] = {"gys", "kehu", "bumen", "zhiyuan"};
    return position_ >= 1 && position_ <= kStaffPosition ? QString::fromLatin1(fixed[position_ - 1]) : categoryName_;
}

QString BASE_hsxm_Filter::codeColumn() const
{
    return position_ == 3 ? QStringLiteral("bmdm") : position_ == kStaffPosition ? QStringLiteral("职员代码") : QStringLiteral("dm");
}

QString BASE_hsxm_Filter::nameColumn() const
{
    return position_ == 3 ? QStringLiteral("bmmc") : position_ == kStaffPosition ? QStringLiteral("职员姓名") : QStringLiteral("mc");
}

// Staff columns are offered by their own names; other columns only under a label of traslate.
void BASE_hsxm_Filter::DisplayField()
{
    list1_->clear();
    QList<std::pair<QString, QString>> labels; // english, chinese, in stored order
    if (position_ != kStaffPosition) {
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT english, chinese FROM traslate"));
        for (; !rs->eof(); rs->moveNext())
            labels.append({cellText(rs->field(0)), cellText(rs->field(1))});
    }
    // The first non-empty label whose english entry matches the column, ignoring case, wins; later
    // matches are passed over. A column left without a label is not offered.
    for (const QString& column : std::as_const(columns_)) {
        QString label = position_ == kStaffPosition ? column : QString();
        for (const auto& [english, chinese] : std::as_const(labels))
            if (label.isEmpty() && english.compare(column, Qt::CaseInsensitive) == 0)
                label = chinese;
        if (label.isEmpty())
            continue;
        auto* item = new QListWidgetItem(label, list1_);
        item->setData(kAttributeColumnRole, column);
    }
}

void BASE_hsxm_Filter::BulidTable()
{
    // The old table goes first, so that each wizard starts with an empty cztj and no conditions of
    // an earlier run.
    dropWorkTable();
    mdlDAO::TableDef def = mdlDAO::CreateTableDef(kWorkTable);
    // One row holds one attribute's condition: operators in the odd combo columns, values in the
    // even ones, connectives in ljgx1 and ljgx2, the column name in sxm. The size 5 just fits "
    // and " with its two blanks.
    const std::pair<const char*, int> columns[] = {{"combo1", 10}, {"combo2", 100}, {"combo3", 10}, {"combo4", 100},
                                                   {"combo5", 10}, {"combo6", 100}, {"ljgx1", 5},   {"ljgx2", 5},
                                                   {"sxm", 20}};
    for (const auto& [name, size] : columns)
        def.fields.push_back(jet::Field{QString::fromLatin1(name), jet::dbText, size, QVariant()});
    mdlDAO::AppendTableDef(def);
}

void BASE_hsxm_Filter::dropWorkTable() { mdlDAO::DropTable(kWorkTable); }

// ---------------------------------------------------------------- page 1

void BASE_hsxm_Filter::MoveChosen(bool all) { moveAttributes(list1_, list2_, all); }

void BASE_hsxm_Filter::MoveBack(bool all) { moveAttributes(list2_, list1_, all); }

// Items are moved, not copied: takeItem hands over ownership and addItem passes it to the other
// list, with the column name still attached. They land at the end of the target, so the order of
// List2 is the order of moving.
void BASE_hsxm_Filter::moveAttributes(QListWidget* from, QListWidget* to, bool all)
{
    // findItems returns a separate list, so taking rows out during the loop does not disturb it.
    // With no current item the single entry is null and is skipped.
    const QList<QListWidgetItem*> moving = all ? from->findItems(QStringLiteral("*"), Qt::MatchWildcard)
                                               : QList<QListWidgetItem*>{from->currentItem()};
    for (QListWidgetItem* item : moving)
        if (item)
            to->addItem(from->takeItem(from->row(item)));
    updateNext();
}

void BASE_hsxm_Filter::updateNext() { command6_->setEnabled(list2_->count() > 0); }

QStringList BASE_hsxm_Filter::AvailableAttributes() const { return ItemWindows::ListTexts(list1_); }

QStringList BASE_hsxm_Filter::ChosenAttributes() const { return ItemWindows::ListTexts(list2_); }

// ---------------------------------------------------------------- page 2

void BASE_hsxm_Filter::Next()
{
    if (pages_->currentIndex() == 1) {
        StartFind();
        return;
    }
    if (list2_->count() == 0)
        return;
    pages_->setCurrentIndex(1);
    command5_->setEnabled(true);
    command6_->setText(QStringLiteral("完成(&F)"));
    resetBoxes();
    // resetBoxes leaves Combo1 enabled, but no attribute is on screen yet; it stays closed until
    // ChooseAttribute resets the boxes for a row.
    combos_[0]->setEnabled(false);
    list3_->clear();
    for (int i = 0; i < list2_->count(); ++i) {
        // Copies are made so that List2 keeps its items and the choice is still there after going
        // back.
        auto* item = new QListWidgetItem(list2_->item(i)->text(), list3_);
        item->setData(kAttributeColumnRole, list2_->item(i)->data(kAttributeColumnRole));
    }
}

void BASE_hsxm_Filter::Previous()
{
    // Going back drops the conditions, both the one on screen and those in cztj. The row is
    // forgotten because List3 is filled afresh by the next Next, and an old row number could then
    // mean another attribute.
    onScreen_ = -1;
    pages_->setCurrentIndex(0);
    command5_->setEnabled(false);
    command6_->setText(QStringLiteral("下一步(&N)"));
    resetBoxes();
    try {
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM ") + kWorkTable);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

void BASE_hsxm_Filter::Cancel()
{
    // A failure to drop the table is reported, but the window still closes.
    try {
        dropWorkTable();
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    reject();
}

// A row of -1 has no item and gives an empty name.
QString BASE_hsxm_Filter::columnOf(int row) const
{
    const QListWidgetItem* item = list3_->item(row);
    return item ? item->data(kAttributeColumnRole).toString() : QString();
}

// The filter runs before the list handles the event: clicking_ is set when the press changes the
// row and cleared before the release produces itemClicked. Without it one click on a new row would
// run ChooseAttribute twice. The event is passed on in either case.
bool BASE_hsxm_Filter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list3_->viewport()) {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            clicking_ = true;
        else if (event->type() == QEvent::MouseButtonRelease)
            clicking_ = false;
    }
    return QDialog::eventFilter(watched, event);
}

void BASE_hsxm_Filter::resetBoxes()
{
    for (int i = 0; i < 6; ++i) {
        // Blocked so that emptying a box does not run the handlers that open the boxes after it.
        const QSignalBlocker blocker(combos_[i]);
        combos_[i]->setCurrentIndex(-1);
        // Only value lists depend on the attribute; the operator words were added once in the
        // constructor and must stay.
        if (i % 2 == 1) {
            combos_[i]->clear();
            combos_[i]->setEditText(QString());
        }
        combos_[i]->setEnabled(i == 0);
    }
    for (QRadioButton* option : options_) {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted while both are cleared.
        option->group()->setExclusive(false);
        option->setChecked(false);
        option->group()->setExclusive(true);
        option->setEnabled(false);
    }
}

void BASE_hsxm_Filter::ChooseAttribute(int row)
{
    if (row < 0 || row >= list3_->count())
        return;
    {
        // Selecting the row from code would otherwise emit currentRowChanged and enter this method
        // again.
        const QSignalBlocker blocker(list3_);
        list3_->setCurrentRow(row);
    }
    try {
        // Saving comes before the reset and before onScreen_ changes, as it reads the old
        // attribute's boxes. Choosing the same row again stores nothing and just clears them.
        if (row != onScreen_)
            SaveCondition();
        resetBoxes();
        frame3_->setTitle(list3_->item(row)->text());
        AddCombol(columnOf(row));
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    onScreen_ = row;
}

// Reads the boxes as they stand. A connective with neither button checked becomes an empty string;
// the joining words carry their own blanks.
FilterCondition::AttributeCondition BASE_hsxm_Filter::onScreen() const
{
    FilterCondition::AttributeCondition condition;
    condition.column = columnOf(onScreen_);
    for (int i = 0; i < 3; ++i)
        condition.comparisons.push_back(
            {FilterCondition::change(combos_[i * 2]->currentText()), combos_[i * 2 + 1]->currentText().trimmed()});
    for (int g = 0; g < 2; ++g)
        condition.connectives << (options_[g * 2 + 1]->isChecked() ? QStringLiteral(" or ")
                                  : options_[g * 2]->isChecked()   ? QStringLiteral(" and ")
                                                                   : QString());
    return condition;
}

void BASE_hsxm_Filter::SaveCondition()
{
    if (onScreen_ < 0)
        return;
    const FilterCondition::AttributeCondition c = onScreen();
    // The first comparison decides: without both its operator and its value nothing is stored for
    // the attribute, whatever the other two hold.
    if (c.comparisons[0].op.isEmpty() || c.comparisons[0].value.isEmpty())
        return;
    QStringList values;
    for (const FilterCondition::Comparison& comparison : c.comparisons) {
        // An operator chosen without a value is stored as empty, so a half-filled second or third
        // comparison leaves no operator behind.
        const bool used = !comparison.value.isEmpty();
        values << mdlDAO::QuoteSql(used ? comparison.op : QString()) << mdlDAO::QuoteSql(comparison.value);
    }
    // %1 stands for six values, combo1 to combo6. All markers are filled by one arg call, so a
    // value that itself contains "%2" is not expanded again.
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO cztj (combo1, combo2, combo3, combo4, combo5, combo6, ljgx1, ljgx2, sxm) "
                                      "VALUES (%1, %2, %3, %4)")
                           .arg(values.join(QStringLiteral(", ")), mdlDAO::QuoteSql(c.connectives[0]), mdlDAO::QuoteSql(c.connectives[1]), mdlDAO::QuoteSql(c.column)));
}

void BASE_hsxm_Filter::AddCombol(const QString& column)
{
    const QString field = mdlDAO::QuoteIdentifier(column);
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT DISTINCT %1 FROM %2").arg(field, mdlDAO::QuoteIdentifier(table())));
    QStringList values;
    for (; !rs->eof(); rs->moveNext()) {
        const QString value = cellText(rs->field(0));
        if (!value.isEmpty())
            values << value;
    }
    for (int i : {1, 3, 5}) {
        // Filling an empty combo box selects its first entry; the index and text are put back to
        // blank, and the blocker keeps this from opening the connectives as if a value had been
        // entered.
        const QSignalBlocker blocker(combos_[i]);
        combos_[i]->addItems(values);
        combos_[i]->setCurrentIndex(-1);
        combos_[i]->setEditText(QString());
    }
}

// Works through the real boxes, so their signals open the following ones as for a user. A word
// that is not in the list gives index -1, no operator.
void BASE_hsxm_Filter::SetComparison(int index, const QString& operatorWord, const QString& value)
{
    combos_[index * 2]->setCurrentIndex(combos_[index * 2]->findText(operatorWord));
    combos_[index * 2 + 1]->setEditText(value);
}

void BASE_hsxm_Filter::SetConnective(int index, bool orJoined) { options_[index * 2 + (orJoined ? 1 : 0)]->setChecked(true); }

QComboBox* BASE_hsxm_Filter::Combo(int number) const { return combos_[number - 1]; }

// Reverses SaveCondition: i = 1 reads combo3 and combo4. The operators were converted by change
// before storing and are used as they are.
std::vector<FilterCondition::AttributeCondition> BASE_hsxm_Filter::storedConditions() const
{
    std::vector<FilterCondition::AttributeCondition> stored;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM cztj"));
    for (; !rs->eof(); rs->moveNext()) {
        FilterCondition::AttributeCondition c;
        c.column = cellText(rs->field(QStringLiteral("sxm")));
        for (int i = 0; i < 3; ++i)
            c.comparisons.push_back({cellText(rs->field(QStringLiteral("combo%1").arg(i * 2 + 1))),
                                     cellText(rs->field(QStringLiteral("combo%1").arg(i * 2 + 2)))});
        c.connectives << cellText(rs->field(QStringLiteral("ljgx1"))) << cellText(rs->field(QStringLiteral("ljgx2")));
        stored.push_back(c);
    }
    return stored;
}

// The table is gone after a finished or cancelled search, which counts as 0.
int BASE_hsxm_Filter::StoredConditionCount() const
{
    return mdlDAO::TableExists(kWorkTable) ? int(storedConditions().size()) : 0;
}

void BASE_hsxm_Filter::StartFind()
{
    // An attribute must be on screen, since its boxes supply the last part of the condition.
    if (onScreen_ < 0 || !list3_->currentItem())
        return;
    try {
        const QString stored = FilterCondition::CoalictionCondition(storedConditions(), columns_);
        condition_ = FilterCondition::CoalitionLastCondition(stored, onScreen(), columns_);
        DisplayFindResult(condition_);
        dropWorkTable();
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        // The window stays open after an error so that the condition can be corrected.
        return;
    }
    // Closing comes last: the opener finds the result lists already filled.
    accept();
}

void BASE_hsxm_Filter::DisplayFindResult(const QString& condition)
{
    // The two lists grow together, so the same index in both is one item. No match leaves both
    // empty.
    resultCodes_.clear();
    resultNames_.clear();
    auto rs = mdlDAO::OpenRecordset(FilterCondition::FindResultSql(table(), condition));
    for (; !rs->eof(); rs->moveNext()) {
        resultCodes_ << cellText(rs->field(codeColumn()));
        resultNames_ << cellText(rs->field(nameColumn()));
    }
}
