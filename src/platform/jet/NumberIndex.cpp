// A text made of digits alone stands for the whole number CAST reads from it, which is what Val reads
// too; the index keeps those numbers in order, so the largest is its last entry under the keys. Any
// other text (blanks, a sign, decimals, an exponent) is read by Val itself from a second, partial index
// that holds only such rows, so the answer is Val's for every row.
#include "platform/jet/NumberIndex.h"

#include "platform/jet/Jet.h"
#include "platform/jet/SqlTranslator.h"
#include "platform/jet/SqliteEngine.h"
#include "platform/jet/SqliteValues.h"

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

} // namespace

void createNumberIndex(Database& db, const QString& table, const QStringList& keyColumns, const QString& column)
{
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
    return largestByDialect(db, table, keys, column);
}

} // namespace jet
