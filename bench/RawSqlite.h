// The floors reach a copy of the book through SQLite itself, past the data layer, on a connection set
// up as the product sets up its own: a floor on SQLite's defaults (2 MB of cache, temporary tables on
// disk) would be slower than the best plain SQL and flatter the job beside it.
#pragma once

#include "platform/jet/SqliteSettings.h"

#include <QFile>
#include <QString>

#include <sqlite3.h>
#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace rawsqlite {

inline void exec(sqlite3* db, const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string what = error ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error(what + " in " + sql);
    }
}

// The cache and temporary store every book of the product is opened with, from the engine's own setting.
inline void useProductSettings(sqlite3* db) { exec(db, jet::kSqliteConnectionSettings); }

inline sqlite3* open(const QString& path, int flags = SQLITE_OPEN_READWRITE)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open the copy");
    }
    useProductSettings(db);
    return db;
}

// The first column of the first row as a whole number, -1 when the query gives none; with a second
// book attached as f, to compare a floor's copy with the job's.
inline long long scalar(const QString& path, const std::string& sql, const QString& attached = {})
{
    sqlite3* db = open(path);
    if (!attached.isEmpty())
        exec(db, "ATTACH '" + std::string(QFile::encodeName(attached).constData()) + "' AS f");
    sqlite3_stmt* s = nullptr;
    long long value = -1;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        value = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    sqlite3_close(db);
    return value;
}

// Rows read from one copy to be written into another: each value with its SQLite type and its text.
struct Row {
    std::vector<std::string> columns;
    std::vector<std::pair<int, std::string>> values; // SQLite type, text
};

inline std::vector<Row> readRows(sqlite3* db, const std::string& select)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, select.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sqlite3_errmsg(db)) + " in " + select);
    std::vector<Row> rows;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        Row row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            const auto* text = sqlite3_column_text(stmt, c);
            row.columns.emplace_back(sqlite3_column_name(stmt, c));
            row.values.emplace_back(sqlite3_column_type(stmt, c), text ? reinterpret_cast<const char*>(text) : "");
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    return rows;
}

// Binds a row's values in their order, each with the type it was read with. Texts are bound where they
// lie, without a copy: the row outlives the statement's run.
inline void bindRow(sqlite3_stmt* stmt, const Row& row)
{
    for (size_t i = 0; i < row.values.size(); ++i) {
        const auto& [type, text] = row.values[i];
        const int at = int(i) + 1;
        if (type == SQLITE_NULL)
            sqlite3_bind_null(stmt, at);
        else if (type == SQLITE_INTEGER)
            sqlite3_bind_int64(stmt, at, std::stoll(text));
        else if (type == SQLITE_FLOAT)
            sqlite3_bind_double(stmt, at, std::stod(text));
        else
            sqlite3_bind_text(stmt, at, text.c_str(), int(text.size()), SQLITE_STATIC);
    }
}

// Inserts the rows through one prepared statement, as a save that knows its rows would. Texts are
// bound where they lie, without a copy (the rows outlive the statement), as the product binds its own.
inline void insertRows(sqlite3* db, const std::string& table, const std::vector<Row>& rows)
{
    if (rows.empty())
        return;
    std::string names, marks;
    for (const std::string& column : rows.front().columns) {
        names += (names.empty() ? "\"" : ", \"") + column + "\"";
        marks += marks.empty() ? "?" : ", ?";
    }
    const std::string sql = "INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")";
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sqlite3_errmsg(db)) + " in " + sql);
    for (const Row& row : rows) {
        bindRow(stmt, row);
        if (sqlite3_step(stmt) != SQLITE_DONE)
            throw std::runtime_error(std::string(sqlite3_errmsg(db)) + " in " + sql);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
}

// Sets the given columns of the row of that rowid, through one statement.
inline void updateRow(sqlite3* db, const std::string& table, const std::string& rowid, const Row& columns)
{
    std::string sets;
    for (const std::string& column : columns.columns)
        sets += (sets.empty() ? "\"" : ", \"") + column + "\" = ?";
    const std::string sql = "UPDATE " + table + " SET " + sets + " WHERE rowid = " + rowid;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sqlite3_errmsg(db)) + " in " + sql);
    bindRow(stmt, columns);
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        throw std::runtime_error(std::string(sqlite3_errmsg(db)) + " in " + sql);
}

// What a job changed in one small table (counters, remembered texts), found against the book before
// it: rows it changed, each with the columns it changed, and rows it added.
struct SmallChange {
    std::string table;
    std::vector<std::pair<std::string, Row>> changed; // rowid, the changed columns
    std::vector<Row> added;
};

inline std::vector<SmallChange> smallChanges(sqlite3* after, sqlite3* before, const std::vector<const char*>& tables)
{
    std::vector<SmallChange> changes;
    for (const char* table : tables) {
        const std::string select = std::string("SELECT rowid AS row_id, * FROM ") + table + " ORDER BY rowid";
        SmallChange change{table, {}, {}};
        const std::vector<Row> was = readRows(before, select);
        for (const Row& row : readRows(after, select)) {
            const auto same = std::find_if(was.begin(), was.end(), [&](const Row& r) { return r.values[0] == row.values[0]; });
            if (same == was.end()) {
                change.added.push_back({{row.columns.begin() + 1, row.columns.end()}, {row.values.begin() + 1, row.values.end()}});
                continue;
            }
            Row changed;
            for (size_t c = 1; c < row.values.size(); ++c)
                if (row.values[c] != same->values[c]) {
                    changed.columns.push_back(row.columns[c]);
                    changed.values.push_back(row.values[c]);
                }
            if (!changed.columns.empty())
                change.changed.emplace_back(row.values[0].second, std::move(changed));
        }
        changes.push_back(std::move(change));
    }
    return changes;
}

// Writes what the job changed in its small tables, as the job wrote it.
inline void applyChanges(sqlite3* db, const std::vector<SmallChange>& changes)
{
    for (const SmallChange& change : changes) {
        for (const auto& [rowid, columns] : change.changed)
            updateRow(db, change.table, rowid, columns);
        insertRows(db, change.table, change.added);
    }
}

// The tables whole, in rowid order, to compare a floor's copy with the job's.
inline std::vector<std::vector<Row>> wholeTables(const QString& path, const std::vector<const char*>& tables)
{
    sqlite3* db = open(path, SQLITE_OPEN_READONLY);
    std::vector<std::vector<Row>> rows;
    for (const char* table : tables)
        rows.push_back(readRows(db, std::string("SELECT * FROM ") + table + " ORDER BY rowid"));
    sqlite3_close(db);
    return rows;
}

inline bool sameRows(const std::vector<Row>& a, const std::vector<Row>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t r = 0; r < a.size(); ++r)
        if (a[r].columns != b[r].columns || a[r].values != b[r].values)
            return false;
    return true;
}

} // namespace rawsqlite
