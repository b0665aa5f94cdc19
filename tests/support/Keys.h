// Keys pressed on a widget as a user presses them: the event goes to the widget and, when it ignores
// it, on to its parents and the window (default buttons), as the application delivers it.
#pragma once

class QWidget;

namespace testsupport {

void pressKey(QWidget* widget, int key);
// Shows the window and makes it the active one, so that focus moves as it does on screen.
void showActive(QWidget* window);

} // namespace testsupport
