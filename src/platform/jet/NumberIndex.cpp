// A text made of digits alone stands for the whole number CAST reads from it, which is what Val reads
// too; the index keeps those numbers in order, so the largest is its last entry under the keys. Any
// other text (blanks, a sign, decimals, an exponent) is read by Val itself from a second, partial index
// that holds only such rows, so the answer is Val's for every row. A server book keeps the same two
// indexes in the server's SQL.
#include "platform/jet/NumberIndex.h"

#include "platform/jet/Jet.h"
#include "platform/jet/PgEngine.h"
#include "platform/jet/SqlTranslator.h"
#include "platform/jet/SqliteEngine.h"
#include "platform/jet/SqliteValues.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace jet {

namespace {

using sql::quoteName;

const QString kNotDigits = QStringLiteral(" GLOB '*[^0-9]*'");

QString numberOf(const QString& column)
{
    return QStringLiteral("CAST(%1 AS INTEGER) COLLATE BINARY").arg(quoteName(column));
}

QString indexName(const QString& table, const QString& column, const char* part)
{
    return quoteName(table + u'_' + column + u'_' + QLatin1String(part));
}

QString keyList(const QStringList& keyColumns)
{
    QStringList quoted;
    for (const QString& key : keyColumns)
        quoted << quoteName(key);
    return quoted.join(QStringLiteral(", "));
}

// Every choice of one value per key, in the order of the keys.
std::vector<QStringList> combinations(const KeyValues& keys)
{
    std::vector<QStringList> out{QStringList()};
    for (const auto& key : keys) {
        std::vector<QStringList> longer;
        for (const QStringList& start : out)
            for (const QString& value : key.second)
                longer.push_back(start + QStringList{value});
        out = std::move(longer);
    }
    return out;
}

QVariant largestBySqlite(SqliteDatabase& db, const QString& table, const KeyValues& keys, const QString& column)
{
    QStringList conditions;
    for (size_t k = 0; k < keys.size(); ++k)
        conditions << QStringLiteral("%1=?%2").arg(quoteName(keys[k].first), QString::number(k + 1));
    const QString where = conditions.isEmpty() ? QString() : conditions.join(QStringLiteral(" AND ")) + QStringLiteral(" AND ");
    const QString name = quoteName(column);
    const QString sql = QStringLiteral("SELECT max(n) FROM (SELECT max(%1) AS n FROM %2 WHERE %3%4 NOT%5 "
                                       "UNION ALL SELECT max(jet_val(%4)) FROM %2 WHERE %3%4%5)")
                            .arg(numberOf(column), quoteName(table), where, name, kNotDigits);
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    if (const int rc = sqlite3_prepare_v2(db.handle(), utf8.constData(), int(utf8.size()), &stmt, nullptr); rc != SQLITE_OK)
        raiseSqlite(db.handle(), rc, sql);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owned(stmt, sqlite3_finalize);
    std::optional<double> largest;
    for (const QStringList& values : combinations(keys)) {
        for (int k = 0; k < values.size(); ++k) {
            const QByteArray text = values[k].toUtf8();
            sqlite3_bind_text(stmt, k + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_ROW)
            raiseSqlite(db.handle(), rc, sql);
        if (sqlite3_column_type(stmt, 0) != SQLITE_NULL) {
            const double found = sqlite3_column_double(stmt, 0);
            largest = largest ? std::max(*largest, found) : found;
        }
        sqlite3_reset(stmt);
    }
    return largest ? QVariant(*largest) : QVariant();
}

QVariant largestByDialect(Database& db, const QString& table, const KeyValues& keys, const QString& column)
{
    QStringList conditions;
    for (const auto& [key, values] : keys) {
        QStringList quoted;
        for (const QString& value : values)
            quoted << sql::quoteText(value);
        conditions << QStringLiteral("[%1] IN (%2)").arg(key, quoted.join(u','));
    }
    QString statement = QStringLiteral("SELECT Max(Val([%1])) FROM [%2]").arg(column, table);
    if (!conditions.isEmpty())
        statement += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return db.scalar(statement);
}

// ---- on a server book

// The digits-only test and the number such a text stands for; a text of digits alone is a whole number
// however long, so numeric reads it exactly where SQLite's CAST would.
QString serverDigits(const QString& column) { return QStringLiteral("(%1::text ~ '^[0-9]+$')").arg(column); }
QString serverNumber(const QString& column) { return QStringLiteral("(%1::text::numeric)").arg(column); }

// The table's and the columns' names as the server keeps them.
struct ServerNames {
    QString table;
    QStringList keys;
    QString column;
};

ServerNames serverNames(PgDatabase& db, const QString& table, const QStringList& keyColumns, const QString& column)
{
    const auto columns = db.columnTypes(table);
    auto stored = [&](const QString& name) {
        for (const auto& c : columns)
            if (c.first.compare(name, Qt::CaseInsensitive) == 0)
                return quoteName(c.first);
        return quoteName(name);
    };
    ServerNames out{quoteName(db.storedName(table)), {}, stored(column)};
    for (const QString& key : keyColumns)
        out.keys << stored(key);
    return out;
}

void createServerNumberIndex(PgDatabase& db, const QString& table, const QStringList& keyColumns, const QString& column)
{
    const ServerNames n = serverNames(db, table, keyColumns, column);
    const QString keys = n.keys.isEmpty() ? QString() : n.keys.join(QStringLiteral(", ")) + QStringLiteral(", ");
    db.run(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3%4) WHERE %5")
               .arg(indexName(table, column, "number"), n.table, keys, serverNumber(n.column), serverDigits(n.column)));
    db.run(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3%4) WHERE NOT %5")
               .arg(indexName(table, column, "other"), n.table, keys, n.column, serverDigits(n.column)));
}

QVariant largestByServer(PgDatabase& db, const QString& table, const KeyValues& keys, const QString& column)
{
    QStringList keyColumns;
    for (const auto& key : keys)
        keyColumns << key.first;
    const ServerNames n = serverNames(db, table, keyColumns, column);
    // Every combination of the keys' values in one statement, each the last entry of the number index
    // under its keys (asked for as such so that no estimate of the planner's reads the month instead)
    // and the largest value of the other texts: one round trip and one plan where each combination
    // took its own (a plan here costs more than the reads). The other texts' maximum is taken over a
    // subquery the planner keeps apart: over the table itself it would plan an index path for max()
    // first, which no index can give for Val and which costs more than the rest of the plan.
    QStringList parts;
    PgParameters parameters;
    for (const QStringList& values : combinations(keys)) {
        QString where;
        for (int k = 0; k < n.keys.size(); ++k) {
            parameters.emplace_back(values[k].toUtf8());
            where += QStringLiteral("%1 = $%2 AND ").arg(n.keys[k], QString::number(parameters.size()));
        }
        parts << QStringLiteral("(SELECT %1::float8 FROM %2 WHERE %3%4 ORDER BY %1 DESC LIMIT 1)")
                     .arg(serverNumber(n.column), n.table, where, serverDigits(n.column))
              << QStringLiteral("(SELECT max(corvane_ext.jet_val(o.v)) FROM (SELECT %1 AS v FROM %2 WHERE %3NOT %4 OFFSET 0) AS o)")
                     .arg(n.column, n.table, where, serverDigits(n.column));
    }
    if (parts.isEmpty())
        return {};
    // greatest() passes over Nulls: Null only when no combination has a number
    const PgResult r = db.run(QStringLiteral("SELECT greatest(") + parts.join(QStringLiteral(", ")) + u')', parameters);
    std::optional<double> largest;
    if (PQntuples(r.get()) > 0 && !PQgetisnull(r.get(), 0, 0))
        largest = QByteArray(PQgetvalue(r.get(), 0, 0)).toDouble();
    return largest ? QVariant(*largest) : QVariant();
}

} // namespace

void createNumberIndex(Database& db, const QString& table, const QStringList& keyColumns, const QString& column)
{
    if (auto* server = dynamic_cast<PgDatabase*>(&db))
        return createServerNumberIndex(*server, table, keyColumns, column);
    auto* sqlite = dynamic_cast<SqliteDatabase*>(&db);
    if (!sqlite)
        return;
    const QString keys = keyList(keyColumns);
    const QString name = quoteName(column);
    sqlite->exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3%4) WHERE %5 NOT%6")
                     .arg(indexName(table, column, "number"), quoteName(table), keys.isEmpty() ? QString() : keys + QStringLiteral(", "),
                          numberOf(column), name, kNotDigits));
    sqlite->exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3%4) WHERE %4%5")
                     .arg(indexName(table, column, "other"), quoteName(table), keys.isEmpty() ? QString() : keys + QStringLiteral(", "),
                          name, kNotDigits));
}

QVariant largestNumber(Database& db, const QString& table, const KeyValues& keys, const QString& column)
{
    if (auto* sqlite = dynamic_cast<SqliteDatabase*>(&db); sqlite && sqlite->handle())
        return largestBySqlite(*sqlite, table, keys, column);
    if (auto* server = dynamic_cast<PgDatabase*>(&db); server && server->isOpen())
        return largestByServer(*server, table, keys, column);
    return largestByDialect(db, table, keys, column);
}

} // namespace jet
