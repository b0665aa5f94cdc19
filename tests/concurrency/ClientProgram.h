// What a client program of the races does before its share: the security file of its own folder, the
// workgroup session, and the book its parent names, opened as the program opens it.
#pragma once

#include "support/ChartBook.h"

#include "bookadmin/store/ModelBuild.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/app/App.h"
#include "platform/jet/Jet.h"

#include <QElapsedTimer>
#include <QProcess>

namespace clientprogram {

// False when the book does not open: mdlDAO::LastOpenError() then says why.
inline bool OpenBookAsAdministrator(const QString& book, const QString& userPid)
{
    ModelBuild::BuildSecurityFile(app::appPath(QStringLiteral("System.mdw")), QString());
    mdlDAO::OpenWorkgroupSession();
    mdlDAO::OpenAccountBook(book);
    if (!mdlDAO::IsBookOpen())
        return false;
    mdlGlobal::gstrUserName = charttest::kAdmin;
    mdlGlobal::gstrUserPID = userPid;
    mdlGlobal::gstrAcctBookPath = book;
    return true;
}

// Opens the book as the operator's program does, the operator named to the server; false when the book
// does not open: mdlDAO::LastOpenError() then says why.
inline bool OpenBookAsOperator(const QString& book, const QString& operatorName, const QString& userPid)
{
    mdlGlobal::gstrUserName = operatorName;
    mdlGlobal::gstrUserPID = userPid;
    jet::setServerOperator(operatorName);
    ModelBuild::BuildSecurityFile(app::appPath(QStringLiteral("System.mdw")), QString());
    mdlDAO::OpenWorkgroupSession();
    mdlDAO::OpenAccountBook(book);
    if (!mdlDAO::IsBookOpen())
        return false;
    mdlGlobal::gstrAcctBookPath = book;
    return true;
}

// The client's next line that starts with the mark, without the mark, once it printed it; "ended"
// when the client ended first, "no answer" after a minute.
inline QString NextMarkedLine(QProcess& client, const QString& mark)
{
    QElapsedTimer clock;
    clock.start();
    while (!clock.hasExpired(60000)) {
        while (client.canReadLine()) {
            const QString line = QString::fromUtf8(client.readLine()).trimmed();
            if (line.startsWith(mark))
                return line.mid(mark.size());
        }
        if (client.state() == QProcess::NotRunning)
            return QStringLiteral("ended");
        client.waitForReadyRead(200);
    }
    return QStringLiteral("no answer");
}

} // namespace clientprogram
