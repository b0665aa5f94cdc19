// The data-entry grid.
#include "payroll/PAY_sjbd.h"

#include "core/FormRegistry.h"
#include "core/mdlGlobal.h"
#include "core/mdlPUB.h"
#include "platform/ui/AmountKeys.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/GridCellEditor.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/WholeFigures.h"
#include "platform/vb/vb.h"
#include "platform/dialogs/Dialogs.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>


#include <functional>
#include <optional>

CORVANE_REGISTER_FORM(PAY_sjbd)

namespace {

const QColor kReadOnly(255, 255, 125);
constexpr int kNumberColumnWidth = 100; // 1500 twips

// A number cell holds at most 6 integer digits at two decimals, grouped as it is typed; the cell and
// the book take the figure without its grouping.
constexpr ui::AmountSettings kNumberBox{.IntLen = 6, .Commas = true};

} // namespace

PAY_sjbd::PAY_sjbd(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("PAY_sjbd"));
    setWindowTitle(QStringLiteral("工资管理 - 数据变动"));
    auto* toolbar = new QToolBar(this);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolbar->addSeparator();
    QAction* find = toolbar->addAction(QStringLiteral("查找"));
    find->setToolTip(QStringLiteral("职员定位"));
    toolbar->addSeparator();
    QAction* exit = toolbar->addAction(QStringLiteral("关闭"));
    exit->setToolTip(QStringLiteral("退出数据变动"));
    gridInput_ = new QTableWidget(this);
    gridInput_->setObjectName(QStringLiteral("gridInput"));
    gridInput_->setItemDelegate(new ui::WholeFigureDelegate(gridInput_)); // a figure is drawn whole or not at all
    gridInput_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridInput_->horizontalHeader()->setMinimumHeight(33);
    buildEditor();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toolbar);
    layout->addWidget(gridInput_, 1);
    resize(760, 480);
    connect(find, &QAction::triggered, this, [this] { FindStaff(true); });
    connect(exit, &QAction::triggered, this, &PAY_sjbd::Exit);
    connect(gridInput_, &QTableWidget::itemChanged, this, &PAY_sjbd::cellChanged);
    mdlGlobal::FixSystemFonts(this);
}

void PAY_sjbd::buildEditor()
{
    txtNumeric_ = new QLineEdit(gridInput_->viewport());
    txtNumeric_->setObjectName(QStringLiteral("txtNumeric"));
    txtNumeric_->setAlignment(Qt::AlignRight);
    ui::TypeAmounts(txtNumeric_, kNumberBox);
    connect(txtNumeric_, &QLineEdit::textEdited, this, [this] { cellTyped_ = true; });
    txtLetter_ = new QLineEdit(gridInput_->viewport());
    txtLetter_->setObjectName(QStringLiteral("txtLetter"));
    ui::RefuseCharacters(txtLetter_, QStringLiteral("'|"));
    // The window's keys come after the editor's: F3, Backspace and Esc on the grid, the page keys.
    gridInput_->installEventFilter(this);
    for (QLineEdit* box : {txtNumeric_, txtLetter_}) {
        box->hide();
        box->installEventFilter(this);
    }
    ui::GridCellEditor::Cells cells;
    cells.editorFor = [this](int row, int col) -> QWidget* {
        return isEditable(row, col) ? (isNumber(col) ? txtNumeric_ : txtLetter_) : nullptr;
    };
    cells.load = [this](QWidget* editor, int row, int col) {
        auto* box = static_cast<QLineEdit*>(editor);
        box->setText(gridInput_->item(row, col)->text());
        if (box->text().isEmpty() && isNumber(col))
            box->setText(QStringLiteral("0.00"));
        cellTyped_ = false; // however it was opened, by a key or a double-click
    };
    cells.commit = [this](QWidget*, int row, int col) { keepTyped(row, col); };
    cells.next = [this](ui::GridCellEditor::Leave how, int row, int col) -> QModelIndex {
        using Leave = ui::GridCellEditor::Leave;
        using PayrollDataEntry::Move;
        if (how != Leave::Enter && how != Leave::Up && how != Leave::Down)
            return {};
        const Move move = how == Leave::Up ? Move::Up : how == Leave::Down ? Move::Down : Move::Enter;
        const auto to = PayrollDataEntry::MoveCell(move, {row, col}, gridInput_->rowCount(), gridInput_->columnCount(), grid_.columns);
        return gridInput_->model()->index(to.row, to.column);
    };
    editor_ = std::make_unique<ui::GridCellEditor>(gridInput_, std::move(cells));
    editor_->setOpensOnArrival(true); // Enter and the arrows go on into the next cell's editor
    editor_->setEscCancels(false);    // nothing typed is thrown away by a stray Esc
}

bool PAY_sjbd::isNumber(int column) const
{
    return column >= 0 && column < int(grid_.columns.size()) && grid_.columns[size_t(column)].type == PayrollDataEntry::Column::Number;
}

void PAY_sjbd::keepTyped(int row, int column)
{
    QTableWidgetItem* item = gridInput_->item(row, column);
    if (!cellTyped_ || !item)
        return;
    cellTyped_ = false;
    QString text = (isNumber(column) ? txtNumeric_ : txtLetter_)->text();
    if (isNumber(column)) {
        const vb::Cents typed = vb::Cents::parse(text.remove(u','));
        text = typed.isZero() ? QString() : typed.toText();
    }
    item->setText(text); // the cell writes it
}

void PAY_sjbd::LoadGrid()
{
    if (editor_)
        editor_->commit();
    loading_ = true;
    try {
        mdlPUB::SetStatusText(QStringLiteral("正在调入工资数据..."), true);
        grid_ = PayrollDataEntry::LoadGrid(strDataSource);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    gridInput_->clear();
    gridInput_->setColumnCount(int(grid_.columns.size()));
    gridInput_->setRowCount(int(grid_.rows.size()));
    QStringList headers;
    for (const auto& c : grid_.columns)
        headers << c.name;
    gridInput_->setHorizontalHeaderLabels(headers);
    for (int r = 0; r < int(grid_.rows.size()); ++r) {
        for (int c = 0; c < int(grid_.columns.size()); ++c) {
            const auto& column = grid_.columns[size_t(c)];
            auto* item = new QTableWidgetItem(PayrollDataEntry::CellText(grid_.rows[size_t(r)][size_t(c)], column.type));
            const bool editable = c >= 2 && !column.readOnly && column.type != PayrollDataEntry::Column::Other;
            if (!editable)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (c >= 1 && column.readOnly)
                item->setBackground(kReadOnly);
            item->setTextAlignment(Qt::AlignVCenter | (column.type == PayrollDataEntry::Column::Number ? Qt::AlignRight : Qt::AlignLeft));
            gridInput_->setItem(r, c, item);
        }
    }
    for (int c = 0; c < int(grid_.columns.size()); ++c) {
        if (grid_.columns[size_t(c)].type == PayrollDataEntry::Column::Number) {
            gridInput_->setColumnWidth(c, kNumberColumnWidth);
            ui::WidenToContents(gridInput_, c);
        } else {
            gridInput_->resizeColumnToContents(c);
        }
    }
    if (gridInput_->rowCount() > 0 && gridInput_->columnCount() > 2)
        gridInput_->setCurrentCell(0, 2);
    mdlPUB::SetStatusReady();
    loading_ = false;
}

void PAY_sjbd::cellChanged(QTableWidgetItem* item)
{
    if (loading_)
        return;
    const int r = item->row(), c = item->column();
    const auto& column = grid_.columns[size_t(c)];
    QString refusal;
    try {
        refusal = PayrollDataEntry::SaveCell(grid_, r, c, item->text());
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    // a refused or failed cell shows again what the grid holds
    loading_ = true;
    item->setText(PayrollDataEntry::CellText(grid_.rows[size_t(r)][size_t(c)], column.type));
    loading_ = false;
    ui::WidenToContents(gridInput_, c); // what was typed shows whole at once, as on the next opening

    if (!refusal.isEmpty())
        mdlGlobal::ShowRefusal(refusal);
}

void PAY_sjbd::MoveTo(PayrollDataEntry::Move move)
{
    const int row = gridInput_->currentRow(), column = gridInput_->currentColumn();
    if (row < 0 || column < 0)
        return;
    const auto to = PayrollDataEntry::MoveCell(move, {row, column}, gridInput_->rowCount(), gridInput_->columnCount(),
                                               grid_.columns);
    gridInput_->setCurrentCell(to.row, to.column);
}

bool PAY_sjbd::isEditable(int row, int column) const
{
    const QTableWidgetItem* item = gridInput_->item(row, column);
    return item && (item->flags() & Qt::ItemIsEditable);
}

// The editor over the current cell, with its whole text selected.
QLineEdit* PAY_sjbd::OpenEditor()
{
    if (!editor_->open(gridInput_->currentRow(), gridInput_->currentColumn()))
        return nullptr;
    return qobject_cast<QLineEdit*>(editor_->editor());
}

namespace {

std::optional<PayrollDataEntry::Move> pageOf(int key)
{
    using PayrollDataEntry::Move;
    switch (key) {
    case Qt::Key_PageUp: return Move::PageUp;
    case Qt::Key_PageDown: return Move::PageDown;
    default: return std::nullopt;
    }
}

} // namespace

bool PAY_sjbd::editorKey(QLineEdit* box, QKeyEvent* key)
{
    if (const auto move = pageOf(key->key())) {
        // Leaving the cell hands the editor's text to it (and so to the book) before the next opens.
        editor_->commit();
        MoveTo(*move);
        if (!OpenEditor())
            gridInput_->setFocus();
        return true;
    }
    // A figure's edits are told by its box (textEdited); a text's are its typed characters.
    if (box == txtLetter_ && !key->text().isEmpty() && !(key->modifiers() & Qt::ControlModifier))
        cellTyped_ = true;
    return false;
}

bool PAY_sjbd::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if ((watched == txtNumeric_ || watched == txtLetter_) && editor_->isOpen())
        return editorKey(static_cast<QLineEdit*>(watched), key);
    if (watched == gridInput_) {
        if (key->key() == Qt::Key_F3) {
            FindStaff(false);
            return true;
        }
        // Backspace and Esc open the editor too (Enter and a key that gives a character are the
        // editor's own); Enter on a cell that takes nothing stays on the grid rather than reaching the window.
        if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Escape) {
            if (OpenEditor())
                return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void PAY_sjbd::FindStaff(bool askAgain)
{
    if (gridInput_->columnCount() <= 2)
        return;
    if (askAgain) {
        QString answer = dialogs::InputBox(
            QStringLiteral("请输入要查找的职员姓名：\n\n(提示：若要定位具有相似关键字的数据，可以只输入关键字的相同部分，"
                           "找到第一个匹配数据后，使用[F3]键可继续查找其他匹配数据。)"),
            QStringLiteral("职员定位"), lastSearch_);
        while (answer.endsWith(u' '))
            answer.chop(1);
        if (answer.isEmpty())
            return;
        lastSearch_ = answer;
    }
    if (lastSearch_.isEmpty())
        return;
    QStringList names;
    for (const auto& row : grid_.rows)
        names << row[1].toString();
    const int found = PayrollDataEntry::FindStaff(names, gridInput_->currentRow(), lastSearch_);
    if (found >= 0) {
        gridInput_->setCurrentCell(found, 2);
        gridInput_->setFocus();
    }
}

void PAY_sjbd::Exit()
{
    if (dialogs::MsgBox(QStringLiteral("您真的要退出【数据变动】吗？"),
                        dialogs::vbYesNo | dialogs::vbQuestion | dialogs::vbDefaultButton2) != dialogs::vbYes)
        return;
    // An open editor hands its text to the cell, which writes it.
    editor_->commit();
    gridInput_->setCurrentItem(nullptr);
    leaving_ = true;
    QDialog::reject();
}

void PAY_sjbd::reject()
{
    if (leaving_)
        QDialog::reject();
    else
        Exit();
}
