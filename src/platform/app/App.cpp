/*
 * Answers where the program's files lie and what time it is, with the environment or a test able
 * to override either, and ties the wait pointer to a scope.
 */
#include "platform/app/App.h"

#include <QCoreApplication>
#include <QDir>
#include <QCursor>
#include <QGuiApplication>

namespace app {

namespace {
std::optional<QDateTime> g_fixedNow;
}

QString appFolder()
{
    const QString home = qEnvironmentVariable("CORVANE_HOME");
    if (!home.isEmpty())
        return QDir(home).absolutePath();
    return QCoreApplication::applicationDirPath();
}

QString appPath(const QString& fileName) { return QDir(appFolder()).filePath(fileName); }

QDateTime now() { return g_fixedNow ? *g_fixedNow : QDateTime::currentDateTime(); }
QDate today() { return now().date(); }
void setFixedNow(std::optional<QDateTime> fixed) { g_fixedNow = std::move(fixed); }

void DoEvents() { QCoreApplication::processEvents(); }

Hourglass::Hourglass()
{
    // A run without a GUI application has no pointer to change; the destructor makes the same
    // test, so overrides stay paired.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

Hourglass::~Hourglass()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::restoreOverrideCursor();
}

} // namespace app
