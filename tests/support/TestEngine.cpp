// Book names on the engine of the run.
#include "support/TestEngine.h"

#include "platform/app/App.h"
#include "platform/jet/ServerBookName.h"

#include <QCoreApplication>
#include <QDateTime>

namespace testsupport {

bool onServer()
{
    static const bool server =
        qEnvironmentVariable("CORVANE_TEST_ENGINE").compare(QLatin1String("postgresql"), Qt::CaseInsensitive) == 0;
    return server;
}

QString testServer()
{
    const auto name = jet::ServerBookName::parse(qEnvironmentVariable("CORVANE_TEST_PG"));
    return name ? name->withSchema({}).toString() : QString();
}

QString newServerBookName(const QString& hint)
{
    // Unique across the test programs that share one server and across runs on a kept server.
    static int serial = 0;
    static const QString run = QString::number(QDateTime::currentMSecsSinceEpoch() % 100000000, 36);
    const auto server = jet::ServerBookName::parse(testServer());
    if (!server) {
        ADD_FAILURE() << "CORVANE_TEST_ENGINE=postgresql needs CORVANE_TEST_PG, the test server's URI";
        return {};
    }
    QString stem = hint;
    if (stem.endsWith(QStringLiteral(".qpl"), Qt::CaseInsensitive))
        stem.chop(4);
    stem = stem.left(8);
    return server->withSchema(QStringLiteral("%1_%2_%3_%4").arg(stem).arg(QCoreApplication::applicationPid()).arg(run).arg(++serial))
        .toString();
}

QString newBookName(const QString& fileName)
{
    return onServer() ? newServerBookName(fileName) : app::appPath(fileName);
}

} // namespace testsupport
