// Update: a console program run beside Corvane after an upgrade; see mdlUpdate.
#include "updater/mdlUpdate.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const mdlUpdate::Outcome outcome = mdlUpdate::UpdateWorkgroupPassword(QCoreApplication::applicationDirPath());
    if (!outcome.message.isEmpty())
        std::fprintf(stderr, "%s\n", outcome.message.toUtf8().constData());
    return outcome.exitCode;
}
