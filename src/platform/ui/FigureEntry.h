// How a box that holds a figure is entered: by a click anywhere in it, a double click, Tab or Shift+Tab
// its whole figure is selected, so the digits typed next replace it. A caret left after "0.00" or in
// the decimals would refuse them, and the figure stored would not be the one typed. A window that
// moves the focus itself keeps the caret it set; a click in a box already being edited places the
// caret as usual. The amount box and the key-editor boxes both enter this way.
#pragma once

#include <Qt>

class QLineEdit;
class QMouseEvent;

namespace ui {

class FigureEntry {
public:
    // After the field's own handling of the focus coming in.
    void focusIn(QLineEdit* field, Qt::FocusReason reason);
    void focusOut() { clickEntering_ = pressHeld_ = false; }
    // Each true when the entry took the event and the field must not see it.
    bool mousePress(QMouseEvent* event);
    bool mouseMove() const { return pressHeld_; }
    bool mouseRelease(QMouseEvent* event);
    bool doubleClick(QLineEdit* field);

private:
    bool clickEntering_ = false;
    bool pressHeld_ = false;
};

// Makes a plain line edit (a key-editor box) enter as above.
void EnterFigureSelected(QLineEdit* field);

} // namespace ui
