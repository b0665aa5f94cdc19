#include "support/Keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace testsupport {

void pressKey(QWidget* widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

void showActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    QApplication::processEvents();
}

} // namespace testsupport
