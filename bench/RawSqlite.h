// The floors reach a copy of the book through SQLite itself, past the data layer.
#pragma once

#include <QFile>
#include <QString>

#include <sqlite3.h>
#include <stdexcept>
#include <string>

namespace rawsqlite {

inline sqlite3* open(const QString& path)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK)
        throw std::runtime_error("cannot open the copy");
    return db;
}

inline void exec(sqlite3* db, const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string what = error ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error(what + " in " + sql);
    }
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

} // namespace rawsqlite
