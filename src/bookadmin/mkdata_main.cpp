// The build's data step: corvane_mkdata <data folder> <application folder> writes System.mdw, Corvane.MDL
// and the sample book into the application folder.
#include "bookadmin/store/ModelBuild.h"
#include "platform/app/App.h"
#include "platform/error/NumberedError.h"
#include "core/mdlDAO.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <cstdio>

// Exit code 0 means all the files were built, 1 that a step threw, and 2 that the arguments were
// wrong, so a build script can tell them apart.
int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    // The program's own name counts as the first argument, so two folders make three.
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: corvane_mkdata <data folder> <application folder>\n");
        return 2;
    }
    const QString dataDir = QDir(args.at(1)).absolutePath();
    const QString appDir = QDir(args.at(2)).absolutePath();
    QDir().mkpath(appDir);
    // Set before the first app::appPath call, so the environment is in place when the paths below
    // are resolved.
    qputenv("CORVANE_HOME", QFile::encodeName(appDir));
    try {
        // The installation's workgroup password, read where the data-access layer reads it.
        const QSettings ini(app::appPath(QStringLiteral("Corvane.ini")), QSettings::IniFormat);
        const QString password = ini.value(QStringLiteral("Workgroup/Password"), QString()).toString();
        // The workgroup file has to exist before the session is opened on the next line; the
        // returned adminPID is needed again for the sample book.
        const QString adminPID = ModelBuild::BuildSecurityFile(app::appPath(QStringLiteral("System.mdw")), password);
        mdlDAO::OpenWorkgroupSession();
        const QString model = app::appPath(QStringLiteral("Corvane.MDL"));
        ModelBuild::BuildModel(dataDir, model);
        // Built last because it takes the finished model; its year is the current one, so the
        // output depends on the day of the build.
        ModelBuild::BuildSampleBook(appDir, model, adminPID, app::today().year(), dataDir);
        mdlDAO::CloseWorkspace();
    } catch (const errors::NumberedError& e) {
        std::fprintf(stderr, "corvane_mkdata: %s (%d)\n", e.what(), e.number());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "corvane_mkdata: %s\n", e.what());
        return 1;
    }
    return 0;
}
