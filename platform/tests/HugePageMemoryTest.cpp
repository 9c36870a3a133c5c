#include "platform/HugePageMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace platform {

namespace {

bool IsRegionAligned(const void* data)
{
    return reinterpret_cast<std::uintptr_t>(data) % kRegionAlignment == 0;
}

bool AllZero(const void* data, std::size_t bytes)
{
    const auto* p = static_cast<const unsigned char*>(data);
    return std::all_of(p, p + bytes, [](unsigned char c) { return c == 0; });
}

struct RegionCase {
    std::size_t asked;
    std::size_t mapped;
};

class MapRegionTest : public ::testing::TestWithParam<RegionCase> {};

// With or without the huge page advice, a region is aligned, as long as
// asked rounded up to whole 2 MiB, zero-filled and writable to its end.
TEST_P(MapRegionTest, GivesAlignedZeroedWritableMemoryWithOrWithoutAdvice)
{
    for (const bool advise : {true, false}) {
        const MemoryRegion region = MapRegion(GetParam().asked, advise);
        ASSERT_NE(region.data, nullptr);
        EXPECT_TRUE(IsRegionAligned(region.data));
        EXPECT_EQ(region.bytes, GetParam().mapped);
        if (!advise) {
            EXPECT_FALSE(region.advised); // plain memory, mapped page by page
        }
        EXPECT_TRUE(AllZero(region.data, region.bytes));
        std::memset(region.data, 0xA5, region.bytes);
        const auto* bytes = static_cast<const unsigned char*>(region.data);
        EXPECT_EQ(bytes[0], 0xA5);
        EXPECT_EQ(bytes[region.bytes - 1], 0xA5);
        UnmapRegion(region);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, MapRegionTest,
                         ::testing::Values(RegionCase{0, kRegionAlignment}, RegionCase{1, kRegionAlignment},
                                           RegionCase{kRegionAlignment, kRegionAlignment},
                                           RegionCase{kRegionAlignment + 1, 2 * kRegionAlignment},
                                           RegionCase{3'072'000, 2 * kRegionAlignment}));

TEST(HugePageMemoryTest, AnImpossibleSizeIsOutOfMemory)
{
    EXPECT_THROW(MapRegion(static_cast<std::size_t>(-1)), std::bad_alloc);
    LargeTableAllocator<std::uint64_t> allocator;
    EXPECT_THROW(static_cast<void>(allocator.allocate(static_cast<std::size_t>(-1) / 4)), std::bad_alloc);
}

// A large table gets a region of its own; a small one is ordinary heap
// memory. A table that grows over the threshold keeps its contents.
TEST(HugePageMemoryTest, LargeTablesLieInRegionsAndKeepContentsAcrossGrowth)
{
    std::vector<std::uint32_t, LargeTableAllocator<std::uint32_t>> table;
    for (std::uint32_t i = 0; i < 16; ++i) {
        table.push_back(i * 7);
    }
    const std::size_t largeCount = kLargeTableMin / sizeof(std::uint32_t) * 3;
    for (std::uint32_t i = 16; i < largeCount; ++i) {
        table.push_back(i * 7);
    }
    EXPECT_TRUE(IsRegionAligned(table.data()));
    for (std::size_t i = 0; i < table.size(); ++i) {
        ASSERT_EQ(table[i], i * 7) << i;
    }
    table.resize(10);
    table.shrink_to_fit(); // back to the heap
    ASSERT_EQ(table.size(), 10U);
    EXPECT_EQ(table[9], 63U);

    std::vector<std::uint32_t, LargeTableAllocator<std::uint32_t>> exact;
    exact.reserve(kLargeTableMin / sizeof(std::uint32_t));
    EXPECT_TRUE(IsRegionAligned(exact.data()));
    std::vector<std::uint32_t, LargeTableAllocator<std::uint32_t>> copy(table);
    EXPECT_EQ(copy, table);
}

// A freed block serves the next request of its size class; blocks of
// different classes and blocks in use never overlap.
TEST(HugePageMemoryTest, PoolReusesFreedBlocksOfTheSameClass)
{
    const PoolStatistics before = GetPoolStatistics();
    void* a = AllocatePooled(200);
    void* b = AllocatePooled(200);
    EXPECT_NE(a, b);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a) % kPoolGranule, 0U);
    EXPECT_EQ(GetPoolStatistics().blocksInUse, before.blocksInUse + 2);
    std::memset(a, 1, 200);
    std::memset(b, 2, 200);

    FreePooled(a, 200);
    EXPECT_EQ(GetPoolStatistics().blocksInUse, before.blocksInUse + 1);
    EXPECT_EQ(GetPoolStatistics().blocksCached, before.blocksCached + 1);
    void* c = AllocatePooled(256); // same class: 193..256 bytes
    EXPECT_EQ(c, a);
    void* d = AllocatePooled(100); // another class: fresh room
    EXPECT_NE(d, a);
    EXPECT_NE(d, b);
    std::memset(c, 3, 256);
    std::memset(d, 4, 100);
    const auto* bBytes = static_cast<const unsigned char*>(b);
    EXPECT_TRUE(std::all_of(bBytes, bBytes + 200, [](unsigned char x) { return x == 2; }));
    FreePooled(b, 200);
    FreePooled(c, 256);
    FreePooled(d, 100);
    EXPECT_EQ(GetPoolStatistics().blocksInUse, before.blocksInUse);
}

// When a region is used up the pool maps another; every block keeps what
// was written into it.
TEST(HugePageMemoryTest, PoolGrowsByWholeRegions)
{
    const PoolStatistics before = GetPoolStatistics();
    const std::size_t count = kRegionAlignment / kPoolMaxBlock * 2 + 1;
    std::vector<unsigned char*> blocks;
    for (std::size_t i = 0; i < count; ++i) {
        auto* block = static_cast<unsigned char*>(AllocatePooled(kPoolMaxBlock));
        std::memset(block, static_cast<int>(i & 0xFF), kPoolMaxBlock);
        blocks.push_back(block);
    }
    const PoolStatistics grown = GetPoolStatistics();
    EXPECT_GE(grown.regions, before.regions + 2);
    EXPECT_LE(grown.advised, grown.regions);
    for (std::size_t i = 0; i < count; ++i) {
        const auto expected = static_cast<unsigned char>(i & 0xFF);
        ASSERT_TRUE(std::all_of(blocks[i], blocks[i] + kPoolMaxBlock, [expected](unsigned char x) {
            return x == expected;
        })) << i;
    }
    for (unsigned char* block : blocks) {
        FreePooled(block, kPoolMaxBlock);
    }
    // The freed blocks serve the same number of requests without a new region.
    for (std::size_t i = 0; i < count; ++i) {
        blocks[i] = static_cast<unsigned char*>(AllocatePooled(kPoolMaxBlock));
    }
    EXPECT_EQ(GetPoolStatistics().regions, grown.regions);
    for (unsigned char* block : blocks) {
        FreePooled(block, kPoolMaxBlock);
    }
}

TEST(HugePageMemoryTest, BlocksAboveThePoolSizesComeFromTheHeap)
{
    const PoolStatistics before = GetPoolStatistics();
    std::vector<int, PooledAllocator<int>> big(kPoolMaxBlock / sizeof(int) + 1, 9);
    EXPECT_EQ(GetPoolStatistics().blocksInUse, before.blocksInUse);
    EXPECT_EQ(big.back(), 9);
}

// Threads may allocate and free at once: no block is handed out twice.
TEST(HugePageMemoryTest, PoolServesThreadsWithoutSharingBlocks)
{
    constexpr int kThreads = 4;
    constexpr int kBlocks = 2000;
    std::vector<std::vector<unsigned char*>> taken(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &taken] {
            for (int i = 0; i < kBlocks; ++i) {
                auto* block = static_cast<unsigned char*>(AllocatePooled(128));
                std::memset(block, t + 1, 128);
                taken[static_cast<std::size_t>(t)].push_back(block);
                if (i % 3 == 0) {
                    FreePooled(taken[static_cast<std::size_t>(t)].back(), 128);
                    taken[static_cast<std::size_t>(t)].pop_back();
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    std::set<unsigned char*> distinct;
    for (int t = 0; t < kThreads; ++t) {
        for (unsigned char* block : taken[static_cast<std::size_t>(t)]) {
            EXPECT_TRUE(distinct.insert(block).second);
            EXPECT_TRUE(std::all_of(block, block + 128, [t](unsigned char x) { return x == t + 1; }));
            FreePooled(block, 128);
        }
    }
}

} // namespace

} // namespace platform
