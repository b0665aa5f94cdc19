// The integrity check of a database file through a read-only connection of its own.
#include "platform/jet/DatabaseFile.h"

#include "platform/jet/Jet.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace jet {

namespace {

constexpr int kErrFileNotFound = 3024;
constexpr int kErrNotADatabase = 3049;

// A read-only connection that closes itself.
class ReadOnlyConnection {
public:
    explicit ReadOnlyConnection(const QString& path)
    {
        if (!QFileInfo(path).isFile())
            throw JetError(kErrFileNotFound, QStringLiteral("找不到文件“%1”。").arg(path));
        if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            fail(path);
    }
    ~ReadOnlyConnection() { sqlite3_close_v2(db_); }
    ReadOnlyConnection(const ReadOnlyConnection&) = delete;
    ReadOnlyConnection& operator=(const ReadOnlyConnection&) = delete;

    sqlite3* get() const { return db_; }
    [[noreturn]] void fail(const QString& path) const
    {
        const QString message = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("out of memory");
        throw JetError(kErrNotADatabase, QStringLiteral("无法把文件“%1”作为数据库读取。").arg(path),
                       QStringLiteral("DAO.Database"), message);
    }

private:
    sqlite3* db_ = nullptr;
};

class CheckStatement {
public:
    CheckStatement(const ReadOnlyConnection& connection, const char* sql, const QString& path)
    {
        if (sqlite3_prepare_v2(connection.get(), sql, -1, &stmt_, nullptr) != SQLITE_OK)
            connection.fail(path);
    }
    ~CheckStatement() { sqlite3_finalize(stmt_); }
    CheckStatement(const CheckStatement&) = delete;
    CheckStatement& operator=(const CheckStatement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

} // namespace

QString checkDatabaseFile(const QString& path, FileCheck depth)
{
    ReadOnlyConnection connection(path);
    CheckStatement check(connection, depth == FileCheck::Full ? "PRAGMA integrity_check" : "PRAGMA quick_check", path);
    QStringList problems;
    int rc;
    while ((rc = sqlite3_step(check.get())) == SQLITE_ROW)
        problems << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0)));
    if (rc != SQLITE_DONE)
        connection.fail(path);
    return problems.join(QLatin1Char('\n'));
}

QString firstTableOfFile(const QString& path, const QStringList& tables)
{
    ReadOnlyConnection connection(path);
    CheckStatement names(connection, "SELECT name FROM sqlite_master WHERE type = 'table'", path);
    QStringList held;
    int rc;
    while ((rc = sqlite3_step(names.get())) == SQLITE_ROW)
        held << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(names.get(), 0)));
    if (rc != SQLITE_DONE)
        connection.fail(path);
    for (const QString& t : tables)
        if (held.contains(t, Qt::CaseInsensitive))
            return t;
    return {};
}

} // namespace jet
