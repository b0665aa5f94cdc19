#include "support/Keys.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace testsupport {

void pressKey(QWidget* widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

namespace {

// A key pressed while nothing has the focus is lost, as on screen; the test fails there and goes on,
// where handing QTest no widget would end the whole run.
QWidget* focusOrFail()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        ADD_FAILURE() << "nothing has the focus: the key is lost";
    return focus;
}

} // namespace

void keyOnFocus(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (QWidget* focus = focusOrFail())
        QTest::keyClick(focus, key, modifiers);
}

void typeOnFocus(const QString& text)
{
    for (QChar c : text)
        if (QWidget* focus = focusOrFail()) {
            // A character no key of the Latin keyboard gives comes as the key of a keyboard that has it.
            if (c.unicode() > 0x7f)
                QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_unknown, QString(c), Qt::NoModifier);
            else
                QTest::keyClicks(focus, QString(c));
        }
}

void commitOnFocus(const QString& text)
{
    QInputMethodEvent commit;
    commit.setCommitString(text);
    if (QWidget* focus = focusOrFail())
        QApplication::sendEvent(focus, &commit);
}

void showActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    QApplication::processEvents();
}

std::string buttonsPressedByEnter(QWidget* window, const QList<QWidget*>& fields)
{
    QStringList pressed;
    QString field;
    QList<QMetaObject::Connection> watches;
    for (QAbstractButton* button : window->findChildren<QPushButton*>())
        watches << QObject::connect(button, &QAbstractButton::clicked, button, [&pressed, &field, button] {
            pressed << field + QStringLiteral(": ") + button->text();
        });
    showActive(window);
    for (QWidget* box : fields) {
        field = box->objectName();
        box->setFocus();
        QApplication::processEvents();
        if (QApplication::focusWidget() != box && QApplication::focusWidget() != box->focusProxy()) {
            pressed << field + QStringLiteral(": takes no focus");
            continue;
        }
        keyOnFocus(Qt::Key_Return);
    }
    for (const auto& watch : watches)
        QObject::disconnect(watch);
    return pressed.join(QStringLiteral("; ")).toStdString();
}

} // namespace testsupport
