// Keys pressed on a widget as a user presses them: the event goes to the widget and, when it ignores
// it, on to its parents and the window (default buttons), as the application delivers it.
#pragma once

#include <QList>
#include <string>
#include <QtCore/qnamespace.h>

class QString;
class QWidget;

namespace testsupport {

void pressKey(QWidget* widget, int key);
// Keys clicked, with their text, on whatever has the focus, as a keyboard sends them: a key the
// window let fall to a widget that is no part of the field is lost there, as on screen.
void keyOnFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Each character of text typed as its key; a Chinese one as the key of a keyboard that gives it.
void typeOnFocus(const QString& text);
// Text committed by an input method (Chinese) into whatever has the focus.
void commitOnFocus(const QString& text);
// Shows the window and makes it the active one, so that focus moves as it does on screen.
void showActive(QWidget* window);
// Enter pressed on each of the fields in turn, with the focus there, as a keyboard sends it: the
// buttons of the window it pressed, as "field: button; …" (empty when it pressed none).
std::string buttonsPressedByEnter(QWidget* window, const QList<QWidget*>& fields);

} // namespace testsupport
