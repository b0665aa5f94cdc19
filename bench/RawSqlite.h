// The floors reach a copy of the book through SQLite itself, past the data layer, on a connection set
// up as the product sets up its own: a floor on SQLite's defaults (2 MB of cache, temporary tables on
// disk) would be slower than the best plain SQL and flatter the job beside it.
#pragma once

#include "platform/jet/SqliteSettings.h"

#include <QFile>
#include <QString>

#include <sqlite3.h>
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

// The first column of the first row as a whole number, -1 when the query gives none.
inline long long scalar(const QString& path, const std::string& sql)
{
    sqlite3* db = open(path);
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

} // namespace rawsqlite
