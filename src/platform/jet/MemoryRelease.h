// Giving memory back to the system after a large read: a connection's page cache, the blocks kept for
// the next result, and the heap the freed rows leave behind. Nothing read is lost: the engine reads its
// pages from the file again as statements need them.
#pragma once

namespace jet {

class Database;

// Rows from which a read is large enough for its reader to give memory back after it.
inline constexpr int kLargeRead = 10000;

// Frees the cached pages of the connection that no statement holds.
void releaseCache(Database& db);
// Unmaps the blocks of freed results kept for reuse and returns the free heap to the system.
void returnFreedMemory();

} // namespace jet
