#include "platform/app/Application.h"

#include "platform/app/LoadedForm.h"
#include "platform/error/NumberedError.h"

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
