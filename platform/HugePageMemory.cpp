#include "platform/HugePageMemory.h"

#include <sys/mman.h>

#include <array>
#include <cstdint>
#include <mutex>

namespace platform {

namespace {

std::size_t RoundUp(std::size_t value, std::size_t unit)
{
    if (value > static_cast<std::size_t>(-1) - unit) {
        throw std::bad_alloc();
    }
    return (value + unit - 1) / unit * unit;
}

constexpr std::size_t kPoolClasses = kPoolMaxBlock / kPoolGranule;

std::size_t PoolClassOf(std::size_t bytes)
{
    return bytes == 0 ? 0 : (bytes - 1) / kPoolGranule;
}

// The pool is reached from the destructors of static objects too, so it is
// never destroyed.
struct Pool {
    struct FreeBlock {
        FreeBlock* next;
    };

    std::mutex mutex;
    std::array<FreeBlock*, kPoolClasses> freeBlocks{};
    std::byte* next = nullptr; // unused room of the newest region
    std::byte* end = nullptr;
    PoolStatistics statistics;

    // A block of the class, from the free list or cut from the newest
    // region; the rest of a region too small for the block is left unused.
    void* Take(std::size_t poolClass)
    {
        if (FreeBlock* block = freeBlocks[poolClass]; block != nullptr) {
            freeBlocks[poolClass] = block->next;
            --statistics.blocksCached;
            ++statistics.blocksInUse;
            return block;
        }
        const std::size_t size = (poolClass + 1) * kPoolGranule;
        if (next == nullptr || static_cast<std::size_t>(end - next) < size) {
            const MemoryRegion region = MapRegion(kRegionAlignment);
            ++statistics.regions;
            statistics.advised += region.advised ? 1 : 0;
            next = static_cast<std::byte*>(region.data);
            end = next + region.bytes;
        }
        void* block = next;
        next += size;
        ++statistics.blocksInUse;
        return block;
    }

    void Give(void* data, std::size_t poolClass)
    {
        auto* block = static_cast<FreeBlock*>(data);
        block->next = freeBlocks[poolClass];
        freeBlocks[poolClass] = block;
        --statistics.blocksInUse;
        ++statistics.blocksCached;
    }
};

Pool& SharedPool()
{
    static Pool* const pool = new Pool;
    return *pool;
}

} // namespace

MemoryRegion MapRegion(std::size_t bytes, bool adviseHugePages)
{
    const std::size_t size = RoundUp(bytes == 0 ? 1 : bytes, kRegionAlignment);
    // Mapped one region longer than asked, so that an aligned start lies
    // inside; the ends around it are given back.
    const std::size_t mapped = RoundUp(size + 1, kRegionAlignment);
    void* raw = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) {
        throw std::bad_alloc();
    }
    const auto begin = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (begin + kRegionAlignment - 1) / kRegionAlignment * kRegionAlignment;
    const std::size_t head = aligned - begin;
    const std::size_t tail = mapped - head - size;
    // A failed trim only leaves unused address space mapped: it is never
    // touched, so it costs no memory, and the region is usable either way.
    if (head > 0) {
        static_cast<void>(::munmap(raw, head));
    }
    if (tail > 0) {
        static_cast<void>(::munmap(reinterpret_cast<void*>(aligned + size), tail));
    }
    MemoryRegion region;
    region.data = reinterpret_cast<void*>(aligned);
    region.bytes = size;
    region.advised = adviseHugePages && ::madvise(region.data, size, MADV_HUGEPAGE) == 0;
    return region;
}

void UnmapRegion(const MemoryRegion& region)
{
    // Only a region mapped here is given back, so munmap cannot be refused
    // for a bad range; were it refused, the region would stay mapped, which
    // loses memory and nothing else.
    if (region.data != nullptr) {
        static_cast<void>(::munmap(region.data, region.bytes));
    }
}

void* AllocateLargeTable(std::size_t bytes)
{
    if (bytes < kLargeTableMin) {
        return ::operator new(bytes);
    }
    return MapRegion(bytes).data;
}

void FreeLargeTable(void* data, std::size_t bytes) noexcept
{
    if (data == nullptr) {
        return;
    }
    if (bytes < kLargeTableMin) {
        ::operator delete(data);
        return;
    }
    MemoryRegion region;
    region.data = data;
    region.bytes = (bytes + kRegionAlignment - 1) / kRegionAlignment * kRegionAlignment;
    UnmapRegion(region);
}

void* AllocatePooled(std::size_t bytes)
{
    if (bytes > kPoolMaxBlock) {
        return ::operator new(bytes);
    }
    Pool& pool = SharedPool();
    const std::lock_guard<std::mutex> lock(pool.mutex);
    return pool.Take(PoolClassOf(bytes));
}

void FreePooled(void* data, std::size_t bytes) noexcept
{
    if (data == nullptr) {
        return;
    }
    if (bytes > kPoolMaxBlock) {
        ::operator delete(data);
        return;
    }
    Pool& pool = SharedPool();
    const std::lock_guard<std::mutex> lock(pool.mutex);
    pool.Give(data, PoolClassOf(bytes));
}

PoolStatistics GetPoolStatistics()
{
    Pool& pool = SharedPool();
    const std::lock_guard<std::mutex> lock(pool.mutex);
    return pool.statistics;
}

} // namespace platform
