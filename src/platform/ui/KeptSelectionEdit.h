// The inner field of the entry boxes: a line edit that keeps its caret and selection when it gets the
// focus. Qt selects a field's whole text when it is tabbed into; the boxes' key rules start from the
// caret where the user or the window left it.
#pragma once

#include <QLineEdit>

namespace ui {

class KeptSelectionEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        const bool selected = hasSelectedText();
        const int start = selected ? selectionStart() : cursorPosition();
        const int length = selected ? int(selectedText().size()) : 0;
        QLineEdit::focusInEvent(event);
        if (length > 0)
            setSelection(start, length);
        else
            setCursorPosition(start);
    }
};

} // namespace ui
