/*
 * Edits the upper limits of the age bands in a three-column grid and stores them as a whole.
 * Loading fills one row per stored band and adds an open row for the next limit; typing goes
 * through a single edit box laid over the days column, and setDays takes the text into the grid.
 * Nothing is stored until SaveData has read all rows and checked their order; it then reloads the
 * grid. changed_ records unsaved edits between loads, and closing asks about them.
 */
#include "currentaccounts/CA_AcctAge_Set.h"

#include "core/FormRegistry.h"
#include "core/UIPublic.h"
#include "currentaccounts/CurrentAccountBook.h"
#include "currentaccounts/store/AgeBands.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/GridCellEditor.h"
#include "platform/ui/WholeFigures.h"
#include "platform/vb/vb.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

CORVANE_REGISTER_FORM(CA_AcctAge_Set)

using namespace CurrentAccountBook;

namespace {

// The one column that can be edited; the others are derived on loading.
constexpr int kDaysColumn = 2;

} // namespace

CA_AcctAge_Set::CA_AcctAge_Set(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CA_AcctAge_Set"));
    setWindowTitle(QStringLiteral("账龄设置"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Toolbar1 = new QToolBar(this);
    layout->addWidget(Toolbar1);
    CurrentAccountBook::AddToolButtons(Toolbar1, {{QStringLiteral("退出"), {}}, {QStringLiteral("保存"), {}},
                                                  {QStringLiteral("删除"), {}}},
                                       [this](int index) {
                                           if (index == 1)
                                               close();
                                           else if (index == 2)
                                               SaveData();
                                           else
                                               DeleData();
                                       });

    grid = new QTableWidget(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setColumnCount(3);
    grid->setHorizontalHeaderLabels({QStringLiteral("序号"), QStringLiteral("起止天数"), QStringLiteral("总天数")});
    grid->setColumnWidth(0, 1200 / kTwipsPerPixel);
    grid->setColumnWidth(1, 2000 / kTwipsPerPixel);
    grid->setColumnWidth(2, 1500 / kTwipsPerPixel);
    grid->verticalHeader()->hide();
    // The table's own editing is off, so that all typing passes through the edit box and setDays,
    // which keeps changed_ right.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setItemDelegate(new ui::WholeFigureDelegate(grid));
    layout->addWidget(grid, 1);
    buildEditor();

    UIPublic::SetFormIcon(this);
    resize(5000 / kTwipsPerPixel, 360);
    // Comes last, as it needs the finished grid.
    ZhangLingQuChu();
}

// Rows count from 1 here and in the other row-taking methods, while the table and the editor
// callbacks count from 0; columns count from 0 in both. A cell without an item reads as empty.
QString CA_AcctAge_Set::cell(int row, int col) const
{
    const QTableWidgetItem* item = grid->item(row - 1, col);
    return item ? item->text() : QString();
}

// Leaves changed_ alone, so that loading the grid does not count as an edit. The table owns the
// item created here.
void CA_AcctAge_Set::setCell(int row, int col, const QString& text)
{
    auto* item = grid->item(row - 1, col);
    if (!item) {
        item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignCenter);
        grid->setItem(row - 1, col, item);
    }
    item->setText(text);
}

int CA_AcctAge_Set::rowCount() const { return grid->rowCount(); }

void CA_AcctAge_Set::ZhangLingQuChu()
{
    grid->setRowCount(0);
    qint64 lastId = 0;
    qint64 lastCode = 0;
    // Load receives loaded_ along with the bands; SaveData hands the same value back to
    // AgeBands::Save, so it must belong to what the grid shows.
    for (const AgeBands::Band& band : AgeBands::Load(loaded_)) {
        const int row = grid->rowCount() + 1;
        grid->setRowCount(row);
        setCell(row, 0, band.id);
        setCell(row, 1, band.range);
        setCell(row, 2, band.days);
        lastId = std::max<qint64>(lastId, qint64(vb::Val(band.id)));
        lastCode = std::max<qint64>(lastCode, qint64(vb::Val(band.days)));
    }
    // The open row continues from the highest values: with last id 3 and last limit 90 it reads 4
    // and "91天以上", and with no bands 1 and "1天以上". Its days stay empty, so a save passes over it
    // until a limit is typed.
    const int open = grid->rowCount() + 1;
    grid->setRowCount(open);
    setCell(open, 0, QString::number(lastId + 1));
    setCell(open, 1, QString::number(lastCode + 1) + QStringLiteral("天以上"));
    setCell(open, 2, QString());
    changed_ = false;
}

void CA_AcctAge_Set::buildEditor()
{
    Text1 = new QLineEdit(grid->viewport());
    Text1->setObjectName(QStringLiteral("Text1"));
    // Digits only, nine at most: no sign or decimal point can be typed, and an empty box is
    // accepted.
    Text1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), Text1));
    Text1->setAlignment(Qt::AlignCenter);
    Text1->hide();
    ui::GridCellEditor::Cells cells;
    cells.editorFor = [this](int, int col) -> QWidget* { return col == kDaysColumn ? Text1 : nullptr; };
    cells.load = [this](QWidget*, int row, int col) {
        const QString days = cell(row + 1, col);
        // Passing through a number normalises the text, so "030" opens as "30".
        Text1->setText(days.isEmpty() ? QString() : QString::number(qint64(vb::Val(days))));
    };
    cells.commit = [this](QWidget*, int row, int) { setDays(row + 1, Text1->text()); };
    cells.next = [this](ui::GridCellEditor::Leave how, int row, int col) -> QModelIndex {
        using Leave = ui::GridCellEditor::Leave;
        // Enter saves, and the next band is typed into the open row.
        if (how == Leave::Enter)
            return SaveData() ? grid->model()->index(grid->rowCount() - 1, kDaysColumn) : QModelIndex();
        if (how == Leave::Up || how == Leave::Down)
            return grid->model()->index(row + (how == Leave::Up ? -1 : 1), col);
        return {};
    };
    // Esc goes the close box's way, the typed days kept in their cell so that the question asks about them.
    cells.cancelled = [this](int row, int) {
        setDays(row + 1, Text1->text());
        reject();
    };
    editor_ = std::make_unique<ui::GridCellEditor>(grid, std::move(cells));
}

void CA_AcctAge_Set::editCell(int row, int col) { editor_->open(row - 1, col); }

void CA_AcctAge_Set::setDays(int row, const QString& days)
{
    if (row < 1 || row > grid->rowCount())
        return;
    // A typed "0" is stored as empty, the same as clearing the cell. Comparing afterwards means
    // that leaving a cell as it was does not set changed_.
    const QString text = days == QStringLiteral("0") ? QString() : days;
    if (cell(row, kDaysColumn) != text)
        changed_ = true;
    setCell(row, kDaysColumn, text);
}

void CA_AcctAge_Set::DeleData()
{
    // With no current cell currentRow is -1, which becomes row 0 and is turned away below. The
    // last remaining row cannot be removed either.
    const int row = grid->currentRow() + 1;
    if (grid->rowCount() <= 1 || row < 1)
        return;
    // The edit box is closed before the row goes, because removal shifts the row numbers it works
    // with. The deletion reaches the store only with the next save.
    editor_->cancel();
    grid->removeRow(row - 1);
    changed_ = true;
}

bool CA_AcctAge_Set::SaveData()
{
    // Takes over text still in the edit box, which the loop below would otherwise miss.
    editor_->commit();
    std::vector<qint64> days;
    for (int r = 1; r <= grid->rowCount(); ++r) {
        const qint64 value = qint64(vb::Val(cell(r, kDaysColumn)));
        // Rows without a positive number are skipped, so clearing a limit drops that band on
        // saving.
        if (value <= 0)
            continue;
        // Limits must rise strictly: 30, 60, 60 is refused as well as 30, 60, 45. The comparison
        // is with the last limit kept, so empty rows between do not matter.
        if (!days.empty() && value <= days.back()) {
            dialogs::MsgBox(QStringLiteral("你输入的天数不能大于下级天数！"), dialogs::vbCritical);
            return false;
        }
        days.push_back(value);
    }
    try {
        // A non-empty answer is the reason for a refusal. The grid, the typed limits and changed_
        // then stay as they are.
        if (const QString refusal = AgeBands::Save(days, loaded_); !refusal.isEmpty()) {
            mdlGlobal::ShowRefusal(refusal);
            return false;
        }
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return false;
    }
    // Reloading shows the stored numbering and ranges, renews loaded_ for the next save and clears
    // changed_.
    ZhangLingQuChu();
    return true;
}

void CA_AcctAge_Set::closeEvent(QCloseEvent* event)
{
    // Commits first, so that changed_ covers days still being typed. Any answer but yes keeps the
    // dialog open, and the preselected button is No.
    editor_->commit();
    if (changed_
        && dialogs::MsgBox(QStringLiteral("数据发生变动，您确定要退出吗？"),
                           dialogs::vbYesNo | dialogs::vbQuestion | dialogs::vbDefaultButton2,
                           QStringLiteral("Corvane财务软件"))
               != dialogs::vbYes) {
        event->ignore();
        return;
    }
    // QDialog::closeEvent calls reject() on a visible dialog. The flag sends that inner call to
    // QDialog::reject; without it the override would call close() again from within the closing.
    leaving_ = true;
    QDialog::closeEvent(event);
    leaving_ = false;
}

void CA_AcctAge_Set::reject()
{
    // Esc goes the close box's way, so that unsaved bands are asked about first.
    if (leaving_)
        QDialog::reject();
    else
        close();
}
