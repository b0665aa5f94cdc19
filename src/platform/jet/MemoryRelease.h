// Giving memory back to the system after a large read: a connection's page cache, the blocks kept for
// the next result, and the heap the freed rows leave behind. Nothing read is lost: the engine reads its
// pages from the file again as statements need them.
#pragma once

#include <cstddef>

namespace jet {

class Database;

// Rows from which a read is large enough for its reader to give memory back after it.
inline constexpr int kLargeRead = 10000;

// Frees the cached pages of the connection that no statement holds.
void releaseCache(Database& db);
// Unmaps the blocks of freed results kept for reuse and returns the free heap to the system.
void returnFreedMemory();

// Asks the system to back a large block that is about to be filled with large pages where it has
// them: a read of a million lines otherwise takes each 4 KiB of its tables with a fault of its own,
// and at that size those faults, not the lines, set the pace. Only whole large pages inside the
// block are asked for, so no memory is held beyond what filling the block touches anyway.
void preferLargePages(const void* block, size_t bytes);

// A block for a table that grows to many megabytes: on the heap while small, then mapped apart from
// it and grown by moving its pages, never by copying them (the heap copies a block it cannot grow in
// place, and writes each copy into fresh memory). `bytes` is the block's present size, 0 for none;
// null when the system has no memory for it, the block then left as it was. A block is freed with
// the size it last grew to.
void* growLargeBlock(void* block, size_t bytes, size_t newBytes);
void freeLargeBlock(void* block, size_t bytes);

} // namespace jet
