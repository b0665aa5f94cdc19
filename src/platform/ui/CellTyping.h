// How a key pressed on an editable grid reaches the editor of the current cell: a key that gives a
// character opens the editor and is then typed into it as its first character, so that a figure typed
// after a click or an arrow key is the figure stored ("1500" is 1500, not 500). The grids' shared
// editor (GridCellEditor) opens through these two calls.
#pragma once

class QKeyEvent;
class QWidget;

namespace ui {

// A key that gives a printable character with neither Ctrl nor Alt held: such a key opens the current
// cell's editor and is its first character.
bool TypesIntoCell(const QKeyEvent& key);

// Hands the key that opened an editor to it as a key of its own, so that the editor's rules (the
// amount box's among them) take it as they take the keys that follow. Nothing when editor is null.
void TypeFirstKey(QWidget* editor, const QKeyEvent& key);

} // namespace ui
