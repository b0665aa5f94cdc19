// CREATE / DROP DATABASE run outside any transaction, on a connection of their own to the server's
// named database.
#include "platform/jet/PgServerDatabases.h"

#include "platform/jet/Jet.h"
#include "platform/jet/PgValues.h"
#include "platform/jet/ServerBookName.h"
#include "platform/jet/SqlTranslator.h"

#include <libpq-fe.h>
#include <memory>

namespace jet {

namespace {

struct ServerConnection {
    pg_conn* conn = nullptr;
    ~ServerConnection() { PQfinish(conn); }
};

std::optional<ServerBookName> serverOf(const QString& server)
{
    auto name = ServerBookName::parse(server);
    if (!name || name->database.isEmpty())
        throw JetError(3024, QStringLiteral("数据库服务器的名称不完整：“%1”。").arg(server));
    return name;
}

using ServerResult = std::unique_ptr<pg_result, void (*)(pg_result*)>;

// The statement's result on a connection of its own to the server's named database.
ServerResult runOnServer(const QString& server, const QString& statement, ExecStatusType expected = PGRES_COMMAND_OK)
{
    const auto name = serverOf(server);
    ServerConnection c;
    c.conn = PQconnectdb(name->withSchema({}).toString().toUtf8().constData());
    if (!c.conn || PQstatus(c.conn) != CONNECTION_OK)
        throw JetError(3151, QStringLiteral("不能连接数据库服务器。"), kEngineSource,
                       c.conn ? QString::fromUtf8(PQerrorMessage(c.conn)).trimmed() : QString());
    ServerResult r(PQexec(c.conn, statement.toUtf8().constData()), PQclear);
    if (!r || PQresultStatus(r.get()) != expected)
        raisePg(c.conn, r.get(), statement);
    return r;
}

QString withDatabase(const QString& server, const QString& database)
{
    auto name = serverOf(server);
    name->database = database;
    name->schema.clear();
    return name->toString();
}

} // namespace

QString createServerDatabase(const QString& server, const QString& database)
{
    runOnServer(server, QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' LOCALE 'C'").arg(sql::quoteName(database)));
    return withDatabase(server, database);
}

QString copyServerDatabase(const QString& server, const QString& templateDatabase, const QString& database)
{
    runOnServer(server, QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(sql::quoteName(database), sql::quoteName(templateDatabase)));
    return withDatabase(server, database);
}

void dropServerDatabase(const QString& server, const QString& database)
{
    runOnServer(server, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(sql::quoteName(database)));
}

QStringList serverBookSchemas(const QString& server)
{
    const ServerResult r = runOnServer(server,
                                       QStringLiteral("SELECT n.nspname FROM pg_namespace AS n WHERE EXISTS (SELECT 1 FROM pg_class AS c "
                                                      "WHERE c.relnamespace = n.oid AND c.relkind IN ('r', 'p') "
                                                      "AND lower(c.relname) IN ('qpls', 'qpls1', 'qpls2', 'qpls3')) ORDER BY n.nspname"),
                                       PGRES_TUPLES_OK);
    QStringList schemas;
    for (int row = 0; row < PQntuples(r.get()); ++row)
        schemas << QString::fromUtf8(PQgetvalue(r.get(), row, 0));
    return schemas;
}

void dropServerBook(const QString& book)
{
    const auto name = serverOf(book);
    if (name->schema.isEmpty())
        throw JetError(3024, QStringLiteral("数据库服务器的名称不完整：“%1”。").arg(book));
    runOnServer(book, QStringLiteral("SET lock_timeout = '5s'; DROP SCHEMA IF EXISTS %1 CASCADE").arg(sql::quoteName(name->schema)));
}

} // namespace jet
