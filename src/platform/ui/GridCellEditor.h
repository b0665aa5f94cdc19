// The editor of an editable grid: one box laid over the current cell, opened by the first key typed on
// the cell (which is its first character), by the text an input method commits on it (which is then
// what was typed), by Enter or by a double click, and taken into the cell through the window's own rule
// whenever it is left: by Enter, Tab or an arrow key, by the focus going to another control, by the
// current cell moving, by a scroll. So a figure typed after a click, an arrow key, Enter or Tab is the
// figure stored, and no box ever stands over a cell it left or keeps the keys once it is hidden. Esc
// closes it and leaves the cell as it was.
//
// The window says which cells edit and with which box (an AmountBox for figures, a line edit for
// texts, both laid with the cell's alignment, a drop-down (a QComboBox that takes no typing) for a cell
// that takes one of a list, a DatePicker for a date kept in the cell as yyyy-MM-dd), what a committed
// value does, and where each leaving key takes the current cell. A drop-down is left as a box is, its
// chosen entry committed; the first key typed on its cell chooses the entry that begins with it (Space
// and a key that begins none open the list), and Left and Right leave it too. A date takes the keys
// typed into its parts, from the year on; Left and Right move between its parts, Up and Down leave it
// as they leave any box, and its tick box (an empty date) and calendar keep it open.
//
// A grid with an editor takes input methods: the text committed on a cell that edits goes into its box
// as typed keys go (an amount box refuses what it refuses of keys); elsewhere the grid searches as before.
#pragma once

#include <QDate>
#include <QList>
#include <QModelIndex>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class QAbstractItemView;
class QInputMethodEvent;
class QKeyEvent;
class QWidget;

namespace ui {

class GridCellEditor : public QObject {
    Q_OBJECT
public:
    // How an open editor was left by a key of its own.
    enum class Leave { Enter, Tab, BackTab, Up, Down, Left, Right };

    struct Cells {
        // The box that edits a cell, a child of the grid's viewport; null where the cell does not edit.
        std::function<QWidget*(int row, int col)> editorFor;
        // Fills the box as it opens (default: the cell's shown text).
        std::function<void(QWidget* editor, int row, int col)> load;
        // Takes what the box holds into the cell and the book; once for each opening not cancelled.
        std::function<void(QWidget* editor, int row, int col)> commit;
        // The cell a leaving key makes current, after the commit; an invalid cell keeps the current one.
        // Default: Enter and Tab one column right, BackTab one left, the arrows one cell their way.
        std::function<QModelIndex(Leave how, int row, int col)> next;
        // Whether a leaving key may take the box's value: false keeps the box open over its cell (the
        // window has said why). The focus or the current cell moving away is not asked.
        std::function<bool(Leave how, QWidget* editor, int row, int col)> accepts;
        // After Esc closed the box, for a window whose Esc does more than leave the cell as it was.
        std::function<void(int row, int col)> cancelled;
    };

    // Rows and columns are the grid's model's (a FlexGrid's Row and Col, fixed rows counted). The window
    // owns the editor as a member, which goes before the window's widgets: a box that loses the focus
    // while the window is torn down then calls back into nothing.
    GridCellEditor(QAbstractItemView* grid, Cells cells);
    ~GridCellEditor() override;

    // After a leaving key, the editor opens at once on the cell it moved to when that cell edits
    // (the walk of Enter through a row); otherwise the grid waits for the next key. Off by default.
    void setOpensOnArrival(bool on) { opensOnArrival_ = on; }
    // The box stands over the current cell whenever that cell edits: the current cell moving onto an
    // editable cell, by a click, an arrow key on the grid or the window's own step, opens it there (the
    // cell's text selected). Only a scroll and Esc leave the grid without a box until a key is typed or the
    // current cell moves again. Off by default.
    void setFollowsCurrentCell(bool on) { followsCurrentCell_ = on; }
    // A double click on an editable cell opens it; off for a window whose double click has its own rule.
    void setOpensOnDoubleClick(bool on) { opensOnDoubleClick_ = on; }
    // Off for a window where a stray Esc must throw nothing typed away: the box then stays open.
    void setEscCancels(bool on) { escCancels_ = on; }

    bool isEditable(int row, int col) const;
    // Opens the cell's editor over it, its text selected, with the key as its first character when one
    // is given. Commits an editor open elsewhere first. False when the cell does not edit.
    bool open(int row, int col, const QKeyEvent* firstKey = nullptr);
    // Takes the open editor's value into its cell and closes it; nothing when none is open.
    void commit();
    // Closes the open editor, the cell keeping what it had.
    void cancel();
    // What an open editor's key does: commit, move the current cell by the window's rule, and so on.
    // For keys the box reports itself (an AmountBox's Left and Right at its edges).
    void leave(Leave how);

    bool isOpen() const { return editor_ != nullptr; }
    int row() const { return row_; }
    int col() const { return col_; }
    QWidget* editor() const { return editor_; }

    // The text of a box this editor serves: an AmountBox's Text, a line edit's text, a drop-down's entry
    // (set: the entry of that text, none when the list lacks it), a date picker's date as yyyy-MM-dd
    // (empty when unset; set: unset when the text is no date).
    static QString textOf(const QWidget* editor);
    static void setTextOf(QWidget* editor, const QString& text);
    // The day a date cell's text names; none for an empty cell or a text that is no date.
    static std::optional<QDate> cellDate(const QString& text);
    // The grid's current cell, a FlexGrid's Row and Col.
    static QModelIndex currentCell(const QAbstractItemView* grid);
    static void setCurrentCell(QAbstractItemView* grid, int row, int col);
    // The cell one step away the way of `how` (Enter and Tab right, BackTab left) that lies within
    // rows top…bottom and columns left…right; invalid at their edge, so the current cell stays.
    static QModelIndex stepWithin(const QAbstractItemModel* model, Leave how, int row, int col, int top, int left, int bottom,
                                  int right);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool gridKey(QKeyEvent* key);
    bool gridCommit(QInputMethodEvent* commit);
    bool editorKey(QKeyEvent* key);
    void typeFirstKey(QWidget* box, const QKeyEvent& key);
    void typeCommitted(QWidget* box, const QString& text);
    void showsChoices(QWidget* box, const QString& typed, bool space);
    void currentMoved();
    void acceptInputMethods();
    void close(bool keep);
    QModelIndex defaultNext(Leave how, int row, int col) const;
    static QWidget* keysOf(QWidget* editor);
    // Every control of the box that may hold the focus while it is open: a date picker's tick box too.
    static QList<QWidget*> keyTakersOf(QWidget* editor);
    bool isEditorsOwn(const QObject* watched) const;

    QAbstractItemView* grid_;
    Cells cells_;
    QPointer<QWidget> editor_;
    QList<QPointer<QWidget>> keyTakers_; // of the open editor, each watched for its keys
    int row_ = -1;
    int col_ = -1;
    bool closing_ = false;
    bool opensOnArrival_ = false;
    bool followsCurrentCell_ = false;
    bool opensOnDoubleClick_ = true;
    bool escCancels_ = true;
};

} // namespace ui
