// The inner field of the entry boxes. Its keys go to the box that owns it; a key the box leaves
// unaccepted travels on to the box as the field's parent, which then lets it pass to the window. It
// keeps its caret and selection when it gets the focus: Qt selects the whole text of a field tabbed
// into, while the boxes' rules start from the caret where the user or the window left it.
#pragma once

#include <QKeyEvent>
#include <QLineEdit>
#include <functional>

namespace ui {

class BoxField : public QLineEdit {
public:
    using KeyHandler = std::function<void(QKeyEvent*)>;

    BoxField(QWidget* box, KeyHandler keyDown, KeyHandler keyUp)
        : QLineEdit(box), keyDown_(std::move(keyDown)), keyUp_(std::move(keyUp))
    {
    }

    // The field's own handling of a key, for the keys the box leaves to it.
    void passKeyPress(QKeyEvent* event) { QLineEdit::keyPressEvent(event); }
    void passKeyRelease(QKeyEvent* event) { QLineEdit::keyReleaseEvent(event); }

    // For the box's key handlers: true (once) for the event the field has just dealt with.
    bool isPassingOn(const QKeyEvent* event)
    {
        if (event != passingOn_)
            return false;
        passingOn_ = nullptr;
        return true;
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        keyDown_(event);
        passingOn_ = event->isAccepted() ? nullptr : event;
    }
    void keyReleaseEvent(QKeyEvent* event) override
    {
        keyUp_(event);
        passingOn_ = event->isAccepted() ? nullptr : event;
    }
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

private:
    KeyHandler keyDown_;
    KeyHandler keyUp_;
    const QKeyEvent* passingOn_ = nullptr;
};

} // namespace ui
