// How every connection to a book is set up for speed, in one place, so that whatever else opens a book
// file (the benchmarks' plain-SQLite floors) opens it exactly as the engine does.
#pragma once

namespace jet {

// 16 MB of page cache instead of SQLite's 2 MB, and temporary tables and sorts in memory: the ledgers
// and roll-ups sort and group hundreds of thousands of voucher lines.
inline constexpr char kSqliteConnectionSettings[] = "PRAGMA cache_size = -16000; PRAGMA temp_store = MEMORY";

} // namespace jet
