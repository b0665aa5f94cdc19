// Plain SQLite statements for the benchmarks that generate their books directly.
#pragma once

#include "BenchRun.h"

#include <sqlite3.h>
#include <string>

namespace benchrun {

inline void exec(sqlite3* db, const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n%s\n", error ? error : "", sql.c_str());
        sqlite3_free(error);
        fail("bench", "statement failed");
    }
}

} // namespace benchrun
