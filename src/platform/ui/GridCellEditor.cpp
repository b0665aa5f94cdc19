#include "platform/ui/GridCellEditor.h"

#include "platform/ui/AmountBox.h"
#include "platform/ui/CellTyping.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FormControls.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>

namespace ui {

GridCellEditor::GridCellEditor(QAbstractItemView* grid, Cells cells) : grid_(grid), cells_(std::move(cells))
{
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
    // A scroll moves the cell from under the box: the box goes with what it holds.
    connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this, &GridCellEditor::commit);
    connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, &GridCellEditor::commit);
    if (auto* flex = qobject_cast<FlexGrid*>(grid_))
        connect(flex, &FlexGrid::RowColChange, this, &GridCellEditor::currentMoved);
    else if (grid_->selectionModel())
        connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, &GridCellEditor::currentMoved);
}

GridCellEditor::~GridCellEditor() = default;

QString GridCellEditor::textOf(const QWidget* editor)
{
    if (const auto* box = qobject_cast<const AmountBox*>(editor))
        return box->Text();
    if (const auto* line = qobject_cast<const QLineEdit*>(editor))
        return line->text();
    if (const auto* list = qobject_cast<const QComboBox*>(editor))
        return list->currentText();
    return {};
}

void GridCellEditor::setTextOf(QWidget* editor, const QString& text)
{
    if (auto* box = qobject_cast<AmountBox*>(editor))
        box->setText(text);
    else if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(text);
    else if (auto* list = qobject_cast<QComboBox*>(editor))
        list->setCurrentIndex(list->findText(text));
}

QModelIndex GridCellEditor::currentCell(const QAbstractItemView* grid)
{
    if (const auto* flex = qobject_cast<const FlexGrid*>(grid))
        return flex->Rows() > 0 && flex->Cols() > 0 ? flex->model()->index(flex->Row(), flex->Col()) : QModelIndex();
    return grid->currentIndex();
}

void GridCellEditor::setCurrentCell(QAbstractItemView* grid, int row, int col)
{
    if (auto* flex = qobject_cast<FlexGrid*>(grid)) {
        flex->scrollCellIntoView(row, col);
        // One move, told once: the row set first with the old column would be a cell of its own to
        // a window that follows the current cell.
        if (row != flex->Row() && col != flex->Col()) {
            const QSignalBlocker quiet(flex);
            flex->setRow(row);
        }
        flex->setRow(row);
        flex->setCol(col);
        return;
    }
    const QModelIndex index = grid->model()->index(row, col);
    grid->scrollTo(index);
    grid->setCurrentIndex(index);
}

// An AmountBox takes its keys in its inner field.
QWidget* GridCellEditor::keysOf(QWidget* editor) { return editor->focusProxy() ? editor->focusProxy() : editor; }

bool GridCellEditor::isEditable(int row, int col) const
{
    if (!cells_.editorFor || !grid_->isEnabled() || row < 0 || col < 0 || row >= grid_->model()->rowCount()
        || col >= grid_->model()->columnCount())
        return false;
    return cells_.editorFor(row, col) != nullptr;
}

bool GridCellEditor::open(int row, int col, const QKeyEvent* firstKey)
{
    if (!isEditable(row, col))
        return false;
    QWidget* box = cells_.editorFor(row, col);
    if (editor_ && editor_ == box && row_ == row && col_ == col) {
        if (firstKey)
            typeFirstKey(box, *firstKey);
        return true;
    }
    commit();
    // The cell is current and in view before the box is laid over it, so that neither moves it.
    setCurrentCell(grid_, row, col);
    const QModelIndex index = grid_->model()->index(row, col);
    if (cells_.load)
        cells_.load(box, row, col);
    else
        setTextOf(box, index.data(Qt::DisplayRole).toString());
    box->setGeometry(grid_->visualRect(index));
    // What is typed shows in the box where the cell shows it: a figure of a right-aligned column right.
    const Qt::Alignment cellAlignment = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask;
    if (auto* line = qobject_cast<QLineEdit*>(keysOf(box)); line && cellAlignment)
        line->setAlignment(cellAlignment | Qt::AlignVCenter);
    row_ = row;
    col_ = col;
    editor_ = box;
    keysOf(box)->installEventFilter(this);
    box->show();
    box->raise();
    box->setFocus(Qt::OtherFocusReason);
    // Typing replaces what the cell held: "1500" typed over 500 is 1500.
    if (auto* line = qobject_cast<QLineEdit*>(keysOf(box)))
        line->selectAll();
    if (firstKey)
        typeFirstKey(box, *firstKey);
    return true;
}

// A drop-down takes the key as a drop-down does, choosing the entry that begins with it; a key that
// begins none opens its list, so that the entries are in sight.
void GridCellEditor::typeFirstKey(QWidget* box, const QKeyEvent& key)
{
    TypeFirstKey(keysOf(box), key);
    auto* list = qobject_cast<QComboBox*>(box);
    if (list && key.key() != Qt::Key_Space && !list->currentText().startsWith(key.text()))
        list->showPopup();
}

void GridCellEditor::commit() { close(true); }

void GridCellEditor::cancel() { close(false); }

void GridCellEditor::close(bool keep)
{
    if (!editor_ || closing_)
        return;
    closing_ = true;
    QWidget* box = editor_;
    const int row = row_;
    const int col = col_;
    editor_ = nullptr;
    row_ = col_ = -1;
    keysOf(box)->removeEventFilter(this);
    const QWidget* focus = QApplication::focusWidget();
    // The keys that follow are the grid's, never a hidden box's: the grid takes the focus before the box
    // hides, which would otherwise hand it to the next control of the window.
    if (focus && (focus == box || box->isAncestorOf(focus)))
        grid_->setFocus(Qt::OtherFocusReason);
    box->hide();
    if (keep && cells_.commit)
        cells_.commit(box, row, col);
    closing_ = false;
}

QModelIndex GridCellEditor::defaultNext(Leave how, int row, int col) const
{
    const QAbstractItemModel* model = grid_->model();
    return stepWithin(model, how, row, col, 0, 0, model->rowCount() - 1, model->columnCount() - 1);
}

QModelIndex GridCellEditor::stepWithin(const QAbstractItemModel* model, Leave how, int row, int col, int top, int left, int bottom,
                                       int right)
{
    switch (how) {
    case Leave::Enter:
    case Leave::Tab:
    case Leave::Right: ++col; break;
    case Leave::BackTab:
    case Leave::Left: --col; break;
    case Leave::Up: --row; break;
    case Leave::Down: ++row; break;
    }
    if (row < top || row > bottom || col < left || col > right)
        return {};
    return model->index(row, col);
}

void GridCellEditor::leave(Leave how)
{
    if (!editor_)
        return;
    const int row = row_;
    const int col = col_;
    if (cells_.accepts && !cells_.accepts(how, editor_, row, col))
        return;
    if (!editor_)
        return; // closed while the window told why
    commit();
    grid_->setFocus(Qt::OtherFocusReason);
    const QModelIndex target = cells_.next ? cells_.next(how, row, col) : defaultNext(how, row, col);
    if (!target.isValid())
        return;
    setCurrentCell(grid_, target.row(), target.column());
    if (opensOnArrival_)
        open(target.row(), target.column());
}

void GridCellEditor::currentMoved()
{
    const QModelIndex current = currentCell(grid_);
    if (editor_ && (current.row() != row_ || current.column() != col_))
        commit();
    if (followsCurrentCell_ && !editor_ && !closing_ && current.isValid())
        open(current.row(), current.column());
}

bool GridCellEditor::gridKey(QKeyEvent* key)
{
    const QModelIndex current = currentCell(grid_);
    if (!current.isValid() || !isEditable(current.row(), current.column()))
        return false;
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!enter && !TypesIntoCell(*key))
        return false;
    open(current.row(), current.column(), enter ? nullptr : key);
    return true;
}

bool GridCellEditor::editorKey(QKeyEvent* key)
{
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: leave(Leave::Enter); return true;
    case Qt::Key_Tab: leave(Leave::Tab); return true;
    case Qt::Key_Backtab: leave(Leave::BackTab); return true;
    case Qt::Key_Up: leave(Leave::Up); return true;
    case Qt::Key_Down: leave(Leave::Down); return true;
    // A drop-down has no caret to move: Left and Right leave it as they leave a cell.
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (!qobject_cast<QComboBox*>(editor_.data()))
            return false;
        leave(key->key() == Qt::Key_Left ? Leave::Left : Leave::Right);
        return true;
    case Qt::Key_Escape: {
        if (!escCancels_)
            return true;
        const int row = row_;
        const int col = col_;
        cancel();
        grid_->setFocus(Qt::OtherFocusReason);
        if (cells_.cancelled)
            cells_.cancelled(row, col);
        return true;
    }
    default: return false;
    }
}

bool GridCellEditor::eventFilter(QObject* watched, QEvent* event)
{
    const bool onEditor = editor_ && watched == keysOf(editor_);
    switch (event->type()) {
    case QEvent::KeyPress:
        if (onEditor)
            return editorKey(static_cast<QKeyEvent*>(event));
        if (watched == grid_)
            return gridKey(static_cast<QKeyEvent*>(event));
        break;
    case QEvent::ShortcutOverride:
        // Tab, Enter and Esc in the box are the editor's, not a shortcut's or the dialog's.
        if (onEditor) {
            const int k = static_cast<QKeyEvent*>(event)->key();
            if (k == Qt::Key_Escape || k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab || k == Qt::Key_Backtab)
                event->accept();
        }
        break;
    case QEvent::FocusOut: {
        // Another control of the window took the focus: the box goes with what it holds. A window
        // switch, a popup or a drop-down's own list opening leaves it open, to be taken up again.
        const auto* focus = static_cast<QFocusEvent*>(event);
        if (onEditor && focus->reason() != Qt::ActiveWindowFocusReason && FocusLeftEditor(editor_, *focus))
            commit();
        break;
    }
    case QEvent::MouseButtonDblClick:
        if (watched == grid_->viewport() && opensOnDoubleClick_) {
            const QModelIndex current = currentCell(grid_);
            if (current.isValid() && open(current.row(), current.column()))
                return true;
        }
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ui
