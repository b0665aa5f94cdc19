/*
 * Builds a condition text from a grid of field and value pairs, which the user fills through one
 * editor at a time. A row number from 1 to 11 ties the parts together: it picks the name in
 * FieldNames, the editor and column in kConditionFields and, held in current_, the field whose
 * editor is open. ShowField opens an editor; when that editor loses the focus, eventFilter runs
 * CommitCurrent, which writes the value into the grid. Confirm builds its text from the grid
 * alone, through Condition, so a value counts only once it is committed. The outcome goes into
 * result_ and to the nearest ancestor that has a strPVQGdzcSql property.
 */
#include "assets/FrmSheZhiGDZCChaXun.h"

#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "core/mdlPUB.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/DateBoxStep.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FormControls.h"
#include "platform/vb/vb.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

CORVANE_REGISTER_FORM(FrmSheZhiGDZCChaXun)

namespace {

// Shared by FieldNames and commitDates, because a grid row is found again by comparing this exact
// text.
const QString kEntryDateField = QStringLiteral("入帐日期");
// Must stay a single character: Condition skips exactly one position after it to reach the end
// date.
const QString kDateRangeMark = QStringLiteral("到");

// Row r of the field list: the editor (text box n, list n, or the dates) and the column of the term.
struct ConditionField {
    char editor; // 't' text box, 'l' list, 'd' the dates
    // Slot in texts_ or lists_, which both count from 1; the dates have no slot and carry 0.
    int index;
    // Not read for the entry date (row 7) or 增加方式 (row 8): Condition spells out rzrq and bdfs in
    // its own text, so a renamed column must be changed there too.
    const char* column;
};
// Entry r belongs to name r - 1 of FieldNames, so both lists must be changed together. Entry 0 is
// a filler that lets the row number serve as the index: row 6 is 使用情况, list 3, column syqk.
const ConditionField kConditionFields[12] = {{0, 0, nullptr},      {'t', 1, "daima"}, {'t', 2, "mingcheng"}, {'t', 3, "xinghao"},
                           {'l', 1, "leibie"},   {'l', 2, "sybm"},  {'l', 3, "syqk"},      {'d', 0, "rzrq"},
                           {'l', 4, "bdfs"},     {'l', 5, "zjff"},  {'t', 4, "yjsynx"},    {'t', 5, "yjgzzl"}};

// The whole text must be a date "yyyy-m-d" (month and day with or without their leading zero).
QDate readConditionDate(const QString& text)
{
    // Empty text or an impossible day such as 2024-2-30 gives an invalid QDate, so the caller has
    // to test isValid.
    return QDate::fromString(text.trimmed(), QStringLiteral("yyyy-M-d"));
}

} // namespace

const QStringList& FrmSheZhiGDZCChaXun::FieldNames()
{
    // These names are also the keys in column 0 of the condition grid; rowOf and Condition look
    // rows up by them, so each has to be unique.
    static const QStringList names = {QStringLiteral("代码"),     QStringLiteral("名称"),     QStringLiteral("型号"),
                                      QStringLiteral("类别"),     QStringLiteral("使用部门"), QStringLiteral("使用情况"),
                                      kEntryDateField,                 QStringLiteral("增加方式"), QStringLiteral("折旧方式"),
                                      QStringLiteral("预计使用年"), QStringLiteral("预计工作总量")};
    return names;
}

FrmSheZhiGDZCChaXun::FrmSheZhiGDZCChaXun(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmSheZhiGDZCChaXun"));
    setWindowTitle(QStringLiteral("设置查询条件"));
    fields_ = new QListWidget(this);
    fields_->setObjectName(QStringLiteral("FGrid"));
    fields_->addItems(FieldNames());
    // The list counts from 0 and the field rows from 1, hence the + 1. The press has already taken
    // the focus from the old editor, so its value is committed before current_ changes.
    connect(fields_, &QListWidget::itemClicked, this, [this] { ShowField(fields_->currentRow() + 1); });

    auto* textPage = new QWidget(this);
    auto* textLayout = new QStackedLayout(textPage);
    for (int n = 1; n <= 5; ++n) {
        texts_[n] = new QLineEdit(textPage);
        texts_[n]->setObjectName(QStringLiteral("Text1_%1").arg(n));
        // Boxes 4 and 5 hold the planned years and the planned workload, so they take digits only;
        // an empty box passes as well, which commitText needs to remove a condition.
        if (n >= 4)
            texts_[n]->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), texts_[n]));
        else
            ui::RefuseCharacters(texts_[n], QStringLiteral("'|"));
        texts_[n]->installEventFilter(this);
        textLayout->addWidget(texts_[n]);
    }
    // Like the text boxes, the five lists share one place on the form, and the stacked layout
    // shows one of them at a time.
    auto* listPage = new QWidget(this);
    auto* listLayout = new QStackedLayout(listPage);
    for (int n = 1; n <= 5; ++n) {
        lists_[n] = new QComboBox(listPage);
        lists_[n]->setObjectName(QStringLiteral("Combo1_%1").arg(n));
        lists_[n]->installEventFilter(this);
        listLayout->addWidget(lists_[n]);
    }
    auto* datePage = new QWidget(this);
    auto* dates = new QGridLayout(datePage);
    const auto dateBox = [this, datePage, dates](const QString& name, const QString& caption, int row) {
        auto* b = new QLineEdit(datePage);
        b->setObjectName(name);
        b->installEventFilter(this);
        // A tool button takes no focus from a mouse click by default, so the date box keeps its
        // caret for StepDate, and the new date is committed when the box itself is left.
        auto* up = new QToolButton(datePage);
        up->setArrowType(Qt::UpArrow);
        auto* down = new QToolButton(datePage);
        down->setArrowType(Qt::DownArrow);
        connect(up, &QToolButton::clicked, this, [this, b] { StepDate(b, true); });
        connect(down, &QToolButton::clicked, this, [this, b] { StepDate(b, false); });
        dates->addWidget(new QLabel(caption, datePage), row, 0);
        dates->addWidget(b, row, 1);
        dates->addWidget(up, row, 2);
        dates->addWidget(down, row, 3);
        return b;
    };
    start_ = dateBox(QStringLiteral("Text5"), QStringLiteral("起使日期"), 0);
    end_ = dateBox(QStringLiteral("Text4"), QStringLiteral("终止日期"), 1);
    textFrame_ = textPage;
    listFrame_ = listPage;
    dateFrame_ = datePage;
    fieldLabel_ = new QLabel(this);

    conditions_ = new ui::FlexGrid(this);
    conditions_->setObjectName(QStringLiteral("FGrid1"));
    conditions_->setCols(2);
    // Row 0 is the fixed heading and row 1 a blank row. Several methods rely on there being at
    // least one row below the heading.
    conditions_->setRows(2);
    conditions_->setFixedRows(1);
    conditions_->setFixedCols(0);
    conditions_->setTextMatrix(0, 0, QStringLiteral("条件名"));
    conditions_->setTextMatrix(0, 1, QStringLiteral("条件值"));
    conditions_->setColWidth(0, 1200);
    conditions_->setColWidth(1, 2080);
    for (int c = 0; c < 2; ++c)
        conditions_->setColAlignment(c, ui::FlexGrid::flexAlignLeftCenter);
    conditions_->setSelectionMode(ui::FlexGrid::flexSelectionByRow);
    connect(conditions_, &ui::FlexGrid::DblClick, this, [this] {
        // A blank row is not found, which makes -1 + 1 = 0, and the double click then does
        // nothing.
        const int r = FieldNames().indexOf(conditions_->TextMatrix(conditions_->Row(), 0)) + 1;
        if (r > 0)
            ShowField(r);
    });

    auto* define = new QGroupBox(QStringLiteral("定义条件"), this);
    auto* defineLayout = new QVBoxLayout(define);
    defineLayout->addWidget(new QLabel(QStringLiteral("条件项目"), define));
    defineLayout->addWidget(fields_, 1);
    defineLayout->addWidget(fieldLabel_);
    defineLayout->addWidget(textFrame_);
    defineLayout->addWidget(listFrame_);
    defineLayout->addWidget(dateFrame_);
    auto* right = new QVBoxLayout;
    auto* heading = new QLabel(QStringLiteral("已定义报表数据过滤条件"), this);
    heading->setAlignment(Qt::AlignCenter);
    right->addWidget(heading);
    right->addWidget(conditions_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const auto button = [this, buttons](const QString& caption, const QString& name, auto slot) {
        QPushButton* b = ui::NamedButton(caption, name, this);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
    };
    button(QStringLiteral("确定"), QStringLiteral("Command1"), [this] { Confirm(); });
    button(QStringLiteral("取消"), QStringLiteral("Command2"), [this] { Cancel(); });
    button(QStringLiteral("重置"), QStringLiteral("Command3"), [this] { Reset(); });
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(define, 1);
    layout->addLayout(right, 1);
    mdlGlobal::FixSystemFonts(this);
    resize(640, 460);
    // Comes last because it fills the lists and date boxes and hides the frames and the label, all
    // of which must exist by then.
    loadLists();
}

void FrmSheZhiGDZCChaXun::loadLists()
{
    // One failing read ends the whole filling: the lists after it stay empty, and so do both date
    // boxes. The error is shown and the dialog still opens.
    try {
        const auto fill = [](QComboBox* c, const QString& table, const QString& field, const QString& filter) {
            mdlPUB::FillComboFromTable(c, table, field, filter, QString(), QString(), true);
        };
        fill(lists_[1], QStringLiteral("gdzclbb"), QStringLiteral("lbmc"), QString());
        fill(lists_[2], QStringLiteral("bumen"), QStringLiteral("bmmc"), QString());
        lists_[3]->addItems({QStringLiteral("使用中"), QStringLiteral("未使用"), QStringLiteral("不需用"), QStringLiteral("经营性租出"),
                             QStringLiteral("融资性租出")});
        fill(lists_[4], QStringLiteral("gdzcbdb"), QStringLiteral("name"), QStringLiteral("[style]=True"));
        lists_[5]->addItems({QStringLiteral("不计提折旧"), QStringLiteral("平均年限法"), QStringLiteral("工作量法"), QStringLiteral("年数总和法"),
                             QStringLiteral("双倍余额递减法")});
        for (int n = 1; n <= 5; ++n)
            lists_[n]->setCurrentIndex(lists_[n]->count() > 0 ? 0 : -1);
        // The range starts as the whole year read here: 2024 gives 2024-01-01 to 2024-12-31.
        const QString year = vb::CStr(vb::Nz(mdlDAO::GetScalar(QStringLiteral("SELECT ij FROM qpls")), QString()));
        start_->setText(year + QStringLiteral("-01-01"));
        end_->setText(year + QStringLiteral("-12-31"));
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    // Outside the try block, so the editors are hidden after a failed read too; ShowField brings
    // back the one that is needed.
    for (QWidget* w : {textFrame_, listFrame_, dateFrame_, static_cast<QWidget*>(fieldLabel_)})
        w->hide();
}

void FrmSheZhiGDZCChaXun::ShowField(int row)
{
    if (row < 1 || row > 11)
        return;
    // Set only after the range check, since the commit methods use current_ as an index without
    // checking it again.
    current_ = row;
    const ConditionField& f = kConditionFields[row];
    textFrame_->setVisible(f.editor == 't');
    listFrame_->setVisible(f.editor == 'l');
    dateFrame_->setVisible(f.editor == 'd');
    if (f.editor == 't')
        static_cast<QStackedLayout*>(textFrame_->layout())->setCurrentWidget(texts_[f.index]);
    if (f.editor == 'l')
        static_cast<QStackedLayout*>(listFrame_->layout())->setCurrentWidget(lists_[f.index]);
    fieldLabel_->setText(FieldNames()[row - 1]);
    fieldLabel_->show();
}

bool FrmSheZhiGDZCChaXun::eventFilter(QObject* watched, QEvent* event)
{
    // Only the editor of the current field commits. With the dates, moving from one box to the
    // other commits too, so the grid may hold a half-edited range until the second box is left.
    if (event->type() == QEvent::FocusOut && current_ > 0) {
        const ConditionField& f = kConditionFields[current_];
        const bool mine = (f.editor == 't' && watched == texts_[f.index]) || (f.editor == 'l' && watched == lists_[f.index])
                          || (f.editor == 'd' && (watched == start_ || watched == end_));
        if (mine)
            CommitCurrent();
    }
    return QDialog::eventFilter(watched, event);
}

int FrmSheZhiGDZCChaXun::rowOf(const QString& field) const
{
    // Starts below the heading, so a hit is at least 1 and callers can test for row > 0.
    for (int r = 1; r < conditions_->Rows(); ++r)
        if (conditions_->TextMatrix(r, 0) == field)
            return r;
    return -1;
}

bool FrmSheZhiGDZCChaXun::lastRowNamed() const { return !conditions_->TextMatrix(conditions_->Rows() - 1, 0).isEmpty(); }

void FrmSheZhiGDZCChaXun::putRow(const QString& field, const QString& value)
{
    // A blank last row is used before a new one is added: the first condition fills row 1, the
    // second makes the grid three rows long and fills row 2.
    if (lastRowNamed())
        conditions_->setRows(conditions_->Rows() + 1);
    const int last = conditions_->Rows() - 1;
    conditions_->setTextMatrix(last, 0, field);
    conditions_->setTextMatrix(last, 1, value);
}

void FrmSheZhiGDZCChaXun::commitText(int n)
{
    const QString field = FieldNames()[current_ - 1];
    const QString typed = texts_[n]->text();
    const int row = rowOf(field);
    // The field already has a row, so that row is changed or removed; this keeps one row per
    // field, and Condition one term per field.
    if (row > 0) {
        if (!typed.isEmpty()) {
            conditions_->setTextMatrix(row, 1, typed);
            return;
        }
        // With a single condition the grid has only the heading and that row. Adding a spare row
        // first leaves a blank row 1 after the removal.
        if (conditions_->Rows() == 2)
            conditions_->setRows(3);
        conditions_->RemoveItem(row);
        return;
    }
    if (!typed.isEmpty())
        putRow(field, typed.trimmed());
}

void FrmSheZhiGDZCChaXun::commitList(int n)
{
    const QString field = FieldNames()[current_ - 1];
    const QString chosen = lists_[n]->currentText().trimmed();
    const int row = rowOf(field);
    if (row > 0) {
        conditions_->setTextMatrix(row, 1, chosen);
        return;
    }
    // After this the last row is blank, so putRow fills it and adds no second one. If the list has
    // no entries the blank row stays, and Condition passes over it.
    if (lastRowNamed())
        conditions_->setRows(conditions_->Rows() + 1);
    if (lists_[n]->count() > 0)
        putRow(field, chosen);
}

void FrmSheZhiGDZCChaXun::commitDates()
{
    // Both boxes are joined as typed, for example 2024-01-01到2024-12-31; whether they are dates is
    // checked only in Condition. Leaving a date box is enough to add the condition, even with the
    // dates unchanged.
    const QString value = start_->text() + kDateRangeMark + end_->text();
    const int row = rowOf(kEntryDateField);
    if (row > 0)
        conditions_->setTextMatrix(row, 1, value);
    else
        putRow(kEntryDateField, value);
}

void FrmSheZhiGDZCChaXun::CommitCurrent()
{
    // No field has been opened yet, and current_ - 1 would index before the first name.
    if (current_ < 1)
        return;
    const ConditionField& f = kConditionFields[current_];
    if (f.editor == 't')
        commitText(f.index);
    else if (f.editor == 'l')
        commitList(f.index);
    else
        commitDates();
    // A date range ("2024-01-01到2024-12-31") or a long name is shown whole, never cut.
    conditions_->WidenToContents(1);
}

void FrmSheZhiGDZCChaXun::Reset()
{
    // Shrinking to the heading drops all conditions with their text, and growing again gives the
    // blank row. The editors keep their contents, so leaving one again puts its value back into
    // the grid.
    conditions_->setRows(1);
    conditions_->setRows(2);
}

void FrmSheZhiGDZCChaXun::StepDate(QLineEdit* box, bool up) { DateBoxStep::Step(box, up); }

std::optional<QString> FrmSheZhiGDZCChaXun::Condition() const
{
    // Stays empty when no row names a field. That is a valid result meaning no restriction, unlike
    // nullopt, which means refused.
    QString condition;
    for (int r = 1; r < conditions_->Rows(); ++r) {
        const int field = FieldNames().indexOf(conditions_->TextMatrix(r, 0)) + 1;
        if (field < 1)
            continue;
        const QString value = conditions_->TextMatrix(r, 1);
        const ConditionField& f = kConditionFields[field];
        if (f.editor == 'd') {
            // User text reaches the statement only as a date written back from a real date.
            const int cut = int(value.indexOf(kDateRangeMark));
            // With 2024-1-5到2024-12-31 the mark is at 8: left(8) gives the start and mid(9) the
            // end, and the term gets #2024-01-05# and #2024-12-31#. Without a mark cut is -1, and
            // the test below refuses the row.
            const QDate from = readConditionDate(value.left(cut)), to = readConditionDate(value.mid(cut + 1));
            if (cut < 0 || !from.isValid() || !to.isValid()) {
                dialogs::MsgBox(QStringLiteral("入帐日期的起止日期必须是有效的日期！"), dialogs::vbInformation, QStringLiteral("提示："));
                return std::nullopt;
            }
            condition += QStringLiteral(" and cdate(rzrq) between #%1# and #%2#")
                             .arg(from.toString(QStringLiteral("yyyy-MM-dd")), to.toString(QStringLiteral("yyyy-MM-dd")));
        } else if (field == 8) {
            // The list offers the bare name while bdfs is compared with the prefixed form, so a
            // choice X becomes bdfs='增加：X'.
            condition += QStringLiteral(" and bdfs=") + mdlDAO::QuoteSql(QStringLiteral("增加：") + value);
        } else {
            condition += QStringLiteral(" and ") + QString::fromLatin1(f.column) + u'=' + mdlDAO::QuoteSql(value);
        }
    }
    return condition;
}

void FrmSheZhiGDZCChaXun::handOver(const QString& value)
{
    // Kept here as well, so Result gives the outcome even if no ancestor has the property.
    result_ = value;
    // Stops at the first ancestor with the property, so with nested windows only the innermost one
    // receives the value.
    for (QObject* o = parent(); o; o = o->parent())
        if (o->property("strPVQGdzcSql").isValid()) {
            o->setProperty("strPVQGdzcSql", value);
            break;
        }
}

// The button takes the focus first, so the editor left has committed its value by now.
void FrmSheZhiGDZCChaXun::Confirm()
{
    const std::optional<QString> condition = Condition();
    // After a refusal the dialog stays open with its conditions, and nothing is handed over.
    if (!condition)
        return;
    handOver(*condition);
    accept();
}

void FrmSheZhiGDZCChaXun::Cancel()
{
    // A word instead of an empty text, because confirming without conditions already hands over an
    // empty one; the receiver can tell the two apart.
    handOver(QStringLiteral("取消"));
    reject();
}
