#include "support/Keys.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace testsupport {

void pressKey(QWidget* widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

void keyOnFocus(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

void typeOnFocus(const QString& text)
{
    for (QChar c : text)
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
}

void commitOnFocus(const QString& text)
{
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(QApplication::focusWidget(), &commit);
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
