// What a client program of the races does before its share: the security file of its own folder, the
// workgroup session, and the book its parent names, opened as the program opens it.
#pragma once

#include "support/ChartBook.h"

#include "bookadmin/store/ModelBuild.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/app/App.h"
#include "platform/jet/Jet.h"
#include "platform/vb/vb.h"
#include "support/BookFixture.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <vector>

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

// The codes of a table, newest first: what a window lists when the client looks.
inline QStringList CodesNewestFirst(const QString& table, const QString& codeColumn)
{
    QStringList codes;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid DESC").arg(codeColumn, table));
    for (; !rs->eof(); rs->moveNext())
        codes << vb::CStr(vb::Nz(rs->field(0), QString()));
    rs->close();
    return codes;
}

// A client's share on the book its parent names, with a box never waiting for an answer: `told`
// hears why the book did not open.
inline void RunShare(const QString& book, const QString& userPid, const std::function<void(const QString&)>& told,
                     const std::function<void()>& share)
{
    testsupport::TestEnvironment env;
    env.dialogs().allowUnexpected(true);
    if (OpenBookAsAdministrator(book, userPid))
        share();
    else
        told(QStringLiteral("error opening ") + mdlDAO::LastOpenError());
    testsupport::CloseBookAndSession();
}

// This program run again as the client test `filter`, with the variables added to its environment and
// its error output into the log file.
inline QProcess* StartClient(const std::map<QString, QString>& variables, const QString& filter, const QString& log)
{
    auto* process = new QProcess();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : variables)
        environment.insert(name, value);
    process->setProcessEnvironment(environment);
    process->setStandardErrorFile(log);
    process->setProperty("log", log);
    process->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
    return process;
}

// The last lines a client wrote to its log: what a sanitizer or a failed check said before it ended.
inline std::string LogTail(const QString& log, int lines = 40)
{
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly))
        return "(no log)";
    const QList<QByteArray> all = file.readAll().split('\n');
    return all.mid(std::max(0, int(all.size()) - lines)).join('\n').toStdString();
}

// Waits for the client (killed after the timeout, which fails the test) and gives the lines of its
// output that begin with the mark, without it.
inline QStringList FinishClient(QProcess* process, const QString& mark, int timeoutMs)
{
    const bool finished = process->waitForFinished(timeoutMs);
    if (!finished)
        process->kill();
    EXPECT_TRUE(finished);
    EXPECT_EQ(process->exitCode(), 0);
    if (!finished || process->exitCode() != 0)
        std::cout << "the end of the client's error output:\n" << LogTail(process->property("log").toString()) << std::endl;
    QStringList lines;
    for (const QString& line : QString::fromUtf8(process->readAllStandardOutput()).split(u'\n'))
        if (line.startsWith(mark))
            lines << line.mid(mark.size()).trimmed();
    delete process;
    return lines;
}

// Starts the clients 0 to clients - 1 at once and gives every line they said, each client's in turn;
// every client must finish its share ("<id> done") and say no error (": error").
inline QStringList RunClients(int clients, const std::function<QProcess*(int)>& start,
                              const std::function<QStringList(QProcess*)>& finish)
{
    std::vector<QProcess*> processes;
    for (int id = 0; id < clients; ++id)
        processes.push_back(start(id));
    QStringList said;
    for (int id = 0; id < clients; ++id) {
        const QStringList lines = finish(processes[size_t(id)]);
        SCOPED_TRACE(QStringLiteral("client %1").arg(id).toStdString());
        EXPECT_TRUE(lines.contains(QStringLiteral("%1 done").arg(id))) << lines.join(u'\n').toStdString();
        for (const QString& line : lines) {
            std::cout << line.toStdString() << '\n';
            EXPECT_FALSE(line.contains(QStringLiteral(": error"))) << line.toStdString();
        }
        said += lines;
    }
    return said;
}

} // namespace clientprogram
