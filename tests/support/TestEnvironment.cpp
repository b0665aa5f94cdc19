/*
 * Gives a test a temporary CORVANE_HOME with the settings inside and a fixed clock; the destructor
 * clears clock and settings folder and restores the previous CORVANE_HOME, or unsets it if that
 * was empty.
 */
#include "support/TestEnvironment.h"

#include "platform/app/App.h"
#include "platform/settings/Settings.h"

#include <QDir>

namespace testsupport {

namespace {
QString tempRoot()
{
    const QString root = qEnvironmentVariable("CORVANE_TEST_TMP", QDir::tempPath());
    // QTemporaryDir does not create missing parent folders, so the root must exist first.
    QDir().mkpath(root);
    return root;
}
} // namespace

TestEnvironment::TestEnvironment(QDateTime fixedNow)
    : dir_(tempRoot() + QStringLiteral("/corvane-XXXXXX")), previousHome_(qgetenv("CORVANE_HOME"))
{
    qputenv("CORVANE_HOME", dir_.path().toUtf8());
    settings::setStorageFolder(dir_.filePath(QStringLiteral("settings")));
    app::setFixedNow(fixedNow);
}

TestEnvironment::~TestEnvironment()
{
    app::setFixedNow(std::nullopt);
    settings::setStorageFolder({});
    if (previousHome_.isEmpty())
        qunsetenv("CORVANE_HOME");
    else
        qputenv("CORVANE_HOME", previousHome_);
}

} // namespace testsupport
