#pragma once
// Memory for the large tables an open project fills at once: the instruction
// list, the ladder block table and the rows of the ladder blocks.
//
// Opening a project writes megabytes of fresh memory, and the first touch of
// each fresh page is what such an open spends most of its time on: the kernel
// maps anonymous memory 4 KiB at a time, and on a virtual machine each of
// those faults costs ten microseconds or more. The memory handed out here
// comes from 2 MiB-aligned regions advised for transparent huge pages
// (madvise MADV_HUGEPAGE), so that where the system allows them ("always" or
// "madvise" in /sys/kernel/mm/transparent_hugepage/enabled) one first touch
// maps 2 MiB. Where the advice is refused (a kernel without huge pages) or
// huge pages are off, a region is plain memory that maps page by page, as
// memory from operator new would: the open is slower, nothing else changes.
// Where free memory is fragmented, the kernel may compact it to make a huge
// page at a first touch ("defrag" beside "enabled"), which can take longer.
//
// Two ways in:
// - LargeTableAllocator<T>, for one big table (a std::vector):
//   a request of kLargeTableMin bytes or more gets a region of its own,
//   returned to the system when freed; a smaller one comes from operator new.
// - PooledAllocator<T>, for many small blocks of a few sizes (the rows of
//   ladder blocks): blocks are cut from shared regions and a freed block is
//   kept for the next request of its size class. The regions stay with the
//   process; what a closed project used serves the next one.
//
// Both allocators are stateless: containers using them copy, move and swap as
// with std::allocator. Out of memory throws std::bad_alloc, as operator new.

#include <cstddef>
#include <new>

namespace platform {

// Alignment and size unit of the regions: one huge page of x86-64.
inline constexpr std::size_t kRegionAlignment = std::size_t{2} << 20;

// A mapped region. `advised` tells whether the huge page advice was taken.
struct MemoryRegion {
    void* data = nullptr;
    std::size_t bytes = 0; // a multiple of kRegionAlignment
    bool advised = false;
};

// Maps a region of at least `bytes` bytes (rounded up to whole 2 MiB),
// aligned to 2 MiB and zero-filled, and advises it for huge pages when
// `adviseHugePages` is set; a refused advice leaves plain memory. Throws
// std::bad_alloc when the system has no memory to map.
MemoryRegion MapRegion(std::size_t bytes, bool adviseHugePages = true);
void UnmapRegion(const MemoryRegion& region);

// Smallest request that LargeTableAllocator maps as a region of its own:
// below it, a region's 2 MiB would cost more than the page faults it saves.
inline constexpr std::size_t kLargeTableMin = std::size_t{256} << 10;

void* AllocateLargeTable(std::size_t bytes);
void FreeLargeTable(void* data, std::size_t bytes) noexcept;

// Size classes of the shared pool: multiples of kPoolGranule up to
// kPoolMaxBlock; larger requests come from operator new.
inline constexpr std::size_t kPoolGranule = 64;
inline constexpr std::size_t kPoolMaxBlock = 16384;

void* AllocatePooled(std::size_t bytes);
void FreePooled(void* data, std::size_t bytes) noexcept;

// What the shared pool holds, for tests and benchmarks.
struct PoolStatistics {
    std::size_t regions = 0;      // regions mapped so far
    std::size_t advised = 0;      // of them, regions that took the huge page advice
    std::size_t blocksInUse = 0;  // blocks handed out and not freed
    std::size_t blocksCached = 0; // freed blocks kept for reuse
};
PoolStatistics GetPoolStatistics();

// A stateless standard allocator over one pair of the functions above.
template <typename T, void* (*Allocate)(std::size_t), void (*Free)(void*, std::size_t) noexcept>
class RegionAllocator {
public:
    using value_type = T;
    template <typename U>
    struct rebind {
        using other = RegionAllocator<U, Allocate, Free>;
    };

    RegionAllocator() = default;
    template <typename U>
    RegionAllocator(const RegionAllocator<U, Allocate, Free>&) noexcept
    {}

    T* allocate(std::size_t n)
    {
        static_assert(alignof(T) <= alignof(std::max_align_t), "over-aligned objects are not supported");
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) {
            throw std::bad_array_new_length();
        }
        return static_cast<T*>(Allocate(n * sizeof(T)));
    }
    void deallocate(T* data, std::size_t n) noexcept { Free(data, n * sizeof(T)); }

    template <typename U>
    bool operator==(const RegionAllocator<U, Allocate, Free>&) const noexcept
    {
        return true;
    }
};

template <typename T>
using LargeTableAllocator = RegionAllocator<T, AllocateLargeTable, FreeLargeTable>;
template <typename T>
using PooledAllocator = RegionAllocator<T, AllocatePooled, FreePooled>;

} // namespace platform
