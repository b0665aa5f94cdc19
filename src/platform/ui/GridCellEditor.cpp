#include "platform/ui/GridCellEditor.h"

#include "platform/ui/AmountBox.h"
#include "platform/ui/CellTyping.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FormControls.h"
#include "platform/vb/vb.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <utility>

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

// The input method commits a Chinese text only to a control that takes input methods: the grid takes
// them on a cell that edits, and opens it with what was committed. Elsewhere it takes them as the view
// does, which sets this on each move by whether the model lets the item edit. Asked only while the grid
// has the focus, as a key is: a window still building its grid answers for no cell yet.
void GridCellEditor::acceptInputMethods()
{
    if (!grid_->hasFocus())
        return;
    const QModelIndex current = currentCell(grid_);
    const bool edits = current.isValid() && isEditable(current.row(), current.column());
    grid_->setAttribute(Qt::WA_InputMethodEnabled, edits || (current.flags() & Qt::ItemIsEditable));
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
    if (const auto* picker = qobject_cast<const DatePicker*>(editor))
        return picker->value() ? picker->value()->toString(QStringLiteral("yyyy-MM-dd")) : QString();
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
    else if (auto* picker = qobject_cast<DatePicker*>(editor))
        picker->setValue(cellDate(text));
}

// A date cell holds yyyy-MM-dd; one written before as "2005-3-7" or with its time reads as that day,
// as the books' date texts read.
std::optional<QDate> GridCellEditor::cellDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const std::optional<QDateTime> read = vb::toDateTime(trimmed);
    if (!read)
        return std::nullopt;
    return read->date();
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

QList<QWidget*> GridCellEditor::keyTakersOf(QWidget* editor)
{
    if (auto* picker = qobject_cast<DatePicker*>(editor))
        return {picker->tickBox(), picker->dateField()};
    return {keysOf(editor)};
}

bool GridCellEditor::isEditorsOwn(const QObject* watched) const
{
    if (!editor_)
        return false;
    for (const QPointer<QWidget>& taker : keyTakers_)
        if (taker == watched)
            return true;
    return false;
}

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
    // A date shows as its cell shows it, yyyy-MM-dd, which fits the cell with its tick box and button.
    auto* picker = qobject_cast<DatePicker*>(box);
    if (picker) {
        picker->dateField()->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        if (cellAlignment)
            picker->dateField()->setAlignment(cellAlignment | Qt::AlignVCenter);
    }
    row_ = row;
    col_ = col;
    editor_ = box;
    for (QWidget* taker : keyTakersOf(box)) {
        keyTakers_.append(taker);
        taker->installEventFilter(this);
    }
    box->show();
    box->raise();
    box->setFocus(Qt::OtherFocusReason);
    // Typing replaces what the cell held: "1500" typed over 500 is 1500, and a date is typed from its year.
    if (auto* line = qobject_cast<QLineEdit*>(keysOf(box)))
        line->selectAll();
    if (picker)
        picker->dateField()->setSelectedSection(QDateTimeEdit::YearSection);
    if (firstKey)
        typeFirstKey(box, *firstKey);
    return true;
}

// A drop-down takes the key as a drop-down does, choosing the entry that begins with it; a key that
// begins none opens its list, so that the entries are in sight.
void GridCellEditor::typeFirstKey(QWidget* box, const QKeyEvent& key)
{
    TypeFirstKey(keysOf(box), key);
    showsChoices(box, key.text(), key.key() == Qt::Key_Space);
}

void GridCellEditor::showsChoices(QWidget* box, const QString& typed, bool space)
{
    auto* list = qobject_cast<QComboBox*>(box);
    if (list && (space || !list->currentText().startsWith(typed)))
        list->showPopup();
}

// A box that takes input-method text (a line edit) takes the commit as the input method gives it; any
// other (an amount box, a date, a drop-down) gets it as the keys of a keyboard that types it, one
// character each, and refuses or takes them as it does typed keys. A drop-down joins them into one search.
void GridCellEditor::typeCommitted(QWidget* box, const QString& text)
{
    QWidget* keys = keysOf(box);
    if (keys->testAttribute(Qt::WA_InputMethodEnabled)) {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(keys, &commit);
        return;
    }
    for (const QChar c : text) {
        const QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        TypeFirstKey(keys, key);
    }
    showsChoices(box, text, false);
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
    for (const QPointer<QWidget>& taker : std::exchange(keyTakers_, {}))
        if (taker)
            taker->removeEventFilter(this);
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
    acceptInputMethods();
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

// An input method's commit on a cell that edits opens it with the committed text, as the first key
// typed does; on any other cell, and for a composition not yet committed, the grid does as it did.
bool GridCellEditor::gridCommit(QInputMethodEvent* commit)
{
    const QModelIndex current = currentCell(grid_);
    if (commit->commitString().isEmpty() || !current.isValid() || !isEditable(current.row(), current.column()))
        return false;
    const QString text = commit->commitString();
    if (!open(current.row(), current.column()))
        return false;
    typeCommitted(editor_, text);
    commit->accept();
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
    const bool onEditor = isEditorsOwn(watched);
    switch (event->type()) {
    case QEvent::KeyPress:
        if (onEditor)
            return editorKey(static_cast<QKeyEvent*>(event));
        if (watched == grid_)
            return gridKey(static_cast<QKeyEvent*>(event));
        break;
    case QEvent::InputMethod:
        if (watched == grid_ && !editor_)
            return gridCommit(static_cast<QInputMethodEvent*>(event));
        break;
    case QEvent::FocusIn:
        if (watched == grid_)
            acceptInputMethods();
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
