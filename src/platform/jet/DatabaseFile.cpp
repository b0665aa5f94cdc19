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
        // Checked first, so that a missing file or a folder raises 3024 and not the error for an
        // unreadable database.
        if (!QFileInfo(path).isFile())
            throw JetError(kErrFileNotFound, QStringLiteral("找不到文件“%1”。").arg(path));
        // SQLite may read the file's content only later, so a file that is no database can pass
        // here and fail at the first prepare or step; those places call fail as well.
        if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            fail(path);
    }
    ~ReadOnlyConnection() { sqlite3_close_v2(db_); }
    ReadOnlyConnection(const ReadOnlyConnection&) = delete;
    ReadOnlyConnection& operator=(const ReadOnlyConnection&) = delete;

    sqlite3* get() const { return db_; }
    [[noreturn]] void fail(const QString& path) const
    {
        // The handle is null only when SQLite could not allocate it, and then there is no message
        // to ask for.
        const QString message = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("out of memory");
        throw JetError(kErrNotADatabase, QStringLiteral("无法把文件“%1”作为数据库读取。").arg(path),
                       QStringLiteral("DAO.Database"), message);
    }

private:
    sqlite3* db_ = nullptr;
};

// A compiled statement that finalizes itself. Declare it after its connection, so that it is
// destroyed before the connection closes.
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

// Returns the rows SQLite reports, one per line; a file without problems gives its single row
// “ok”. The quick check skips comparing index contents with their tables, which makes it faster.
QString checkDatabaseFile(const QString& path, FileCheck depth)
{
    ReadOnlyConnection connection(path);
    CheckStatement check(connection, depth == FileCheck::Full ? "PRAGMA integrity_check" : "PRAGMA quick_check", path);
    QStringList problems;
    int rc;
    while ((rc = sqlite3_step(check.get())) == SQLITE_ROW)
        problems << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0)));
    // Any end other than SQLITE_DONE means the reading broke off, so an incomplete list is never
    // returned as the result.
    if (rc != SQLITE_DONE)
        connection.fail(path);
    return problems.join(QLatin1Char('\n'));
}

// The order of tables decides which match is returned, not the order in the file, and the name
// comes back in the caller's spelling. Without a match the result is a null string.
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

namespace {

// Runs a query and collects one column of it. An SQL NULL arrives as a null QString, which
// indexesOfFile relies on to recognise indexed expressions.
QStringList columnTexts(const ReadOnlyConnection& connection, const QString& sql, const QString& path, int column)
{
    const QByteArray text = sql.toUtf8();
    CheckStatement statement(connection, text.constData(), path);
    QStringList out;
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), column)));
    if (rc != SQLITE_DONE)
        connection.fail(path);
    return out;
}

QString quotedText(const QString& text) { return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\''; }

} // namespace

std::vector<FileIndex> indexesOfFile(const QString& path)
{
    ReadOnlyConnection connection(path);
    // columnTexts reads a single column, so index and table name travel joined by character 1 and
    // are split again below. Indexes without SQL text are those SQLite makes itself for UNIQUE and
    // PRIMARY KEY constraints; they are left out.
    const QString listing = QStringLiteral(
        "SELECT name || char(1) || tbl_name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY rowid");
    std::vector<FileIndex> out;
    for (const QString& entry : columnTexts(connection, listing, path, 0)) {
        FileIndex index;
        index.name = entry.section(QChar(1), 0, 0);
        index.table = entry.section(QChar(1), 1);
        // Ordered by seqno because the order of the columns is part of what a composite index
        // means.
        index.columns = columnTexts(connection,
                                    QStringLiteral("SELECT name FROM pragma_index_info(%1) ORDER BY seqno").arg(quotedText(index.name)),
                                    path, 0);
        // The column name is quoted because UNIQUE is an SQL keyword. If no row is found, value(0)
        // gives an empty text and the index counts as not unique.
        index.unique = columnTexts(connection,
                                   QStringLiteral("SELECT \"unique\" FROM pragma_index_list(%1) WHERE name = %2")
                                       .arg(quotedText(index.table), quotedText(index.name)),
                                   path, 0)
                           .value(0) == QLatin1String("1");
        // An index on an expression or of some rows only is the file engine's own look-up aid (the
        // numbers voucher texts stand for); the server answers those look-ups without it.
        const bool partial = columnTexts(connection,
                                         QStringLiteral("SELECT partial FROM pragma_index_list(%1) WHERE name = %2")
                                             .arg(quotedText(index.table), quotedText(index.name)),
                                         path, 0)
                                 .value(0) == QLatin1String("1");
        // SQLite gives no column name for an indexed expression, so it shows up in the list as an
        // empty text.
        if (partial || index.columns.contains(QString()))
            continue;
        out.push_back(index);
    }
    return out;
}

// Sorted by name, not by dependency: a view that reads from another may come before it.
QStringList viewsOfFile(const QString& path)
{
    ReadOnlyConnection connection(path);
    return columnTexts(connection, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view' ORDER BY name"), path, 0);
}

} // namespace jet
