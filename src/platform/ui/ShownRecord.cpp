// A record counts as changed by what its boxes show, never by which signals fired: a box typed into
// and typed back is unchanged, and a box a rule filled from a typed one counts with it.
#include "platform/ui/ShownRecord.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FlexGrid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QWidget>

namespace ui {

namespace {

// Puts a grid's whole content into one string for comparison. The row count leads because the
// cells alone are ambiguous: one row of two cells and two rows of one cell join to the same text.
QString gridText(const QAbstractItemView* view)
{
    QStringList cells;
    if (const auto* grid = qobject_cast<const FlexGrid*>(view)) {
        for (int r = 0; r < grid->Rows(); ++r)
            for (int c = 0; c < grid->Cols(); ++c)
                cells << grid->TextMatrix(r, c);
        return QString::number(grid->Rows()) + u'\n' + cells.join(u'\t');
    }
    const QAbstractItemModel* model = view->model();
    if (!model)
        return {};
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->index(r, c).data(Qt::EditRole).toString();
    // in a list of many choices what is chosen is the record; elsewhere the selection is only the cursor
    QStringList chosen;
    if (view->selectionMode() == QAbstractItemView::MultiSelection && view->selectionModel())
        for (const QModelIndex& index : view->selectionModel()->selectedIndexes())
            chosen << QString::number(index.row()) + u',' + QString::number(index.column());
    // The selection model promises no order, so sorting makes the same choice give the same text
    // whichever row was clicked first.
    chosen.sort();
    return QString::number(model->rowCount()) + u'\n' + cells.join(u'\t') + u'\n' + chosen.join(u' ');
}

// A cell's own editor belongs to its grid, which counts it when included; a box of another window
// the window owns (a dialog it opened) is that window's.
bool belongsElsewhere(const QWidget* box, const QWidget* window)
{
    // The test for a view skips the box itself, so only a box inside a view is turned away. The
    // walk ends at the window, whose own isWindow() must not count.
    for (const QWidget* p = box; p && p != window; p = p->parentWidget())
        if (p->isWindow() || (p != box && qobject_cast<const QAbstractItemView*>(p)))
            return true;
    return false;
}

} // namespace

// The window is the parent and so owns this object; the filter lets eventFilter see its first
// showing.
ShownRecord::ShownRecord(QWidget* window) : QObject(window), window_(window) { window_->installEventFilter(this); }

void ShownRecord::remember()
{
    shownAtFill_ = shownNow();
    remembered_ = true;
}

// A grid included after remember() joins with the text it shows now, so that including it is not
// itself a change. The pointer is kept and read on each comparison, so the grid must live as long
// as the record is asked.
void ShownRecord::include(QWidget* grid)
{
    grids_ << grid;
    if (remembered_)
        shownAtFill_.insert(grid, shownText(grid));
}

void ShownRecord::exclude(QWidget* box)
{
    excluded_ << box;
    // shownNow() will leave this box out, so its remembered text must go too, or the two maps
    // would differ.
    shownAtFill_.remove(box);
}

void ShownRecord::setChangedTest(std::function<bool()> changed) { changedTest_ = std::move(changed); }

bool ShownRecord::changed() const { return changedTest_ ? changedTest_() : boxesChanged(); }

// Compares the whole maps, so a counted box added or removed since remember() is also a change.
bool ShownRecord::boxesChanged() const { return remembered_ && shownNow() != shownAtFill_; }

// Looks only at the given boxes and does not consult the window's own test. A box that was not
// remembered counts as changed.
bool ShownRecord::changed(std::initializer_list<const QWidget*> boxes) const
{
    if (!remembered_)
        return false;
    for (const QWidget* w : boxes)
        if (!shownAtFill_.contains(w) || shownAtFill_.value(w) != shownText(w))
            return true;
    return false;
}

// A window that was visible when mayLeave asked and is hidden now was closed by its save, which
// counts as stored. Otherwise nothing may differ.
bool ShownRecord::stored() const { return (shownAtQuestion_ && !window_->isVisible()) || !changed(); }

bool ShownRecord::mayLeave(const std::function<bool()>& save)
{
    // While save runs, leaving_ lets the close() or reject() it may call pass here without a
    // second question.
    if (leaving_ || !changed())
        return true;
    const int answer = dialogs::MsgBox(kChangedQuestion, dialogs::vbYesNoCancel | dialogs::vbExclamation, dialogs::defaultTitle());
    if (answer == dialogs::vbCancel)
        return false;
    if (answer != dialogs::vbYes)
        return true;
    // a window never shown (a test's, a hidden helper) cannot tell its closing by being hidden
    shownAtQuestion_ = window_->isVisible();
    // The save may delete the window and, with it, this object. The local QPointer shows that, and
    // no member may be touched before it is checked.
    const QPointer<QWidget> window = window_;
    leaving_ = true;
    const bool stored = save();
    if (!window)
        return false;
    leaving_ = false;
    // When the save has already closed the window the answer is false, so that the caller does not
    // leave a second time.
    return stored && (window->isVisible() || !shownAtQuestion_);
}

bool ShownRecord::eventFilter(QObject* watched, QEvent* event)
{
    // Spontaneous show events come from the window system, such as restoring a minimised window,
    // and are passed over. A window that called remember() while filling keeps that state.
    if (watched == window_ && event->type() == QEvent::Show && !remembered_ && !event->spontaneous())
        remember();
    return QObject::eventFilter(watched, event);
}

// Excluding a container also excludes what is inside it, because every parent up to the window is
// checked.
bool ShownRecord::counts(const QObject* box) const
{
    if (excluded_.contains(box))
        return false;
    for (const QObject* p = box->parent(); p && p != window_; p = p->parent())
        if (excluded_.contains(p))
            return false;
    return true;
}

QString ShownRecord::shownText(const QObject* box) const
{
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    if (const auto* list = qobject_cast<const QComboBox*>(box))
        return list->currentText();
    if (const auto* button = qobject_cast<const QAbstractButton*>(box))
        return button->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (const auto* text = qobject_cast<const QTextEdit*>(box))
        return text->toPlainText();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(box))
        return plain->toPlainText();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(box))
        return spin->text();
    if (const auto* view = qobject_cast<const QAbstractItemView*>(box))
        return gridText(view);
    // A widget of any other kind reads as empty text and so never shows a change.
    return {};
}

QHash<const QObject*, QString> ShownRecord::shownNow() const
{
    QHash<const QObject*, QString> shown;
    for (const QWidget* w : window_->findChildren<QWidget*>()) {
        // Ordinary push buttons are left out because they are not checkable. Item views are
        // missing here on purpose: they count only through include().
        const bool box = qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)
                         || (qobject_cast<const QAbstractButton*>(w) && static_cast<const QAbstractButton*>(w)->isCheckable())
                         || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w)
                         || qobject_cast<const QAbstractSpinBox*>(w);
        if (box && counts(w) && !belongsElsewhere(w, window_))
            shown.insert(w, shownText(w));
    }
    for (const QObject* grid : grids_)
        if (counts(grid))
            shown.insert(grid, shownText(grid));
    return shown;
}

} // namespace ui
