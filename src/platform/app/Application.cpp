#include "platform/app/Application.h"

#include "platform/app/LoadedForm.h"
#include "platform/error/NumberedError.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace app {

namespace {

ErrorReporter& reporter()
{
    static ErrorReporter installed;
    return installed;
}

bool g_reporting = false;

void logOnly(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const errors::NumberedError& e) {
        errors::log(QStringLiteral("%1 %2: %3 %4").arg(e.source(), QString::number(e.number()), e.description(), e.detail()));
    } catch (const std::exception& e) {
        errors::log(QStringLiteral("unhandled: ") + QString::fromUtf8(e.what()));
    } catch (...) {
        errors::log(QStringLiteral("unhandled: (unknown exception)"));
    }
}

// Enter on a button that has the focus presses it, as Space does. The windows turn the buttons'
// auto-default off so that Enter in a box never presses one; Qt then leaves a focused button deaf to
// Enter, where a keyboard user tabs to 确定 and presses Enter.
bool pressedByEnter(QObject* receiver, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* button = qobject_cast<QPushButton*>(receiver);
    if (!button || button->autoDefault() || button->isDefault() || !button->isEnabled() || !button->hasFocus())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (!key->isAutoRepeat())
        button->click();
    return true;
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    if (event->type() == QEvent::Show && receiver->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(receiver);
        if (widget->isWindow()) {
            try {
                EnsureLoaded(*widget);
            } catch (...) {
                reportUnhandled(std::current_exception());
            }
        }
    }
    try {
        if (pressedByEnter(receiver, event))
            return true;
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportUnhandled(std::current_exception());
        return true;
    }
}

void setErrorReporter(ErrorReporter installed) { reporter() = std::move(installed); }

void reportUnhandled(std::exception_ptr error)
{
    if (g_reporting || !reporter()) {
        logOnly(error);
        return;
    }
    g_reporting = true;
    try {
        reporter()(error);
    } catch (...) {
        logOnly(std::current_exception());
    }
    g_reporting = false;
}

} // namespace app
