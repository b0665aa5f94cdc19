#include "platform/jet/MemoryRelease.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

namespace jet {

namespace {

// From here a growing block is mapped. Below it the heap keeps a freed block for the next read of its
// size; above it the heap would map the block itself anyway (32 MiB is glibc's highest threshold),
// but copies it once more on the way and gives it small pages.
constexpr size_t kMappedBlock = size_t(32) << 20;

// Only a hint: where the system keeps no large pages the memory stays as it was.
void adviseLargePages([[maybe_unused]] void* from, [[maybe_unused]] size_t bytes)
{
#if defined(MADV_HUGEPAGE)
    madvise(from, bytes, MADV_HUGEPAGE);
#endif
}

} // namespace

void preferLargePages(const void* block, size_t bytes)
{
    constexpr uintptr_t kLargePage = uintptr_t(2) << 20;
    const uintptr_t from = (reinterpret_cast<uintptr_t>(block) + kLargePage - 1) & ~(kLargePage - 1);
    const uintptr_t to = (reinterpret_cast<uintptr_t>(block) + bytes) & ~(kLargePage - 1);
    if (to > from)
        adviseLargePages(reinterpret_cast<void*>(from), to - from);
}

// A block of our own mapping is advised whole: advising only the large pages inside it would split
// the mapping in three, which then could no longer be moved as one.
void* growLargeBlock(void* block, size_t bytes, size_t newBytes)
{
#if defined(__linux__)
    if (newBytes >= kMappedBlock) {
        if (bytes >= kMappedBlock) {
            void* moved = mremap(block, bytes, newBytes, MREMAP_MAYMOVE);
            if (moved == MAP_FAILED)
                return nullptr;
            adviseLargePages(moved, newBytes);
            return moved;
        }
        void* mapped = mmap(nullptr, newBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            return nullptr;
        adviseLargePages(mapped, newBytes);
        if (block) {
            std::memcpy(mapped, block, bytes);
            std::free(block);
        }
        return mapped;
    }
#endif
    (void)bytes;
    return std::realloc(block, newBytes);
}

void freeLargeBlock(void* block, size_t bytes)
{
#if defined(__linux__)
    if (block && bytes >= kMappedBlock) {
        munmap(block, bytes);
        return;
    }
#endif
    (void)bytes;
    std::free(block);
}

} // namespace jet
