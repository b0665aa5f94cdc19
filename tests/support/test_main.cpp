// Test entry point: the application object on the offscreen platform, so forms can be built but never block.
#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "platform/ui/Fonts.h"
#include "support/TestEngine.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Nothing a test does may reach the user's own folders (settings, trash, caches).
    const QString root = qEnvironmentVariable("CORVANE_TEST_TMP", QDir::tempPath())
        + QStringLiteral("/xdg-%1").arg(QCoreApplication::applicationPid());
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
        const QString folder = root + QLatin1Char('/') + QString::fromLatin1(name);
        QDir().mkpath(folder);
        qputenv(name, folder.toUtf8());
    }
    // The program's own application object, so an exception in a handler meets the same dispatch.
    app::Application application(argc, argv);
    ui::installFontSubstitutions();
    ::testing::InitGoogleTest(&argc, argv);
    testsupport::watchServerCopies();
    return RUN_ALL_TESTS();
}
