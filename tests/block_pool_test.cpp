#include "allocator/block_pool.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

// The block pool under the endless programs' operator new: block sizes, alignment, reuse, and
// what happens when the system refuses memory.
namespace {

using allocator::blockPool;

std::uintptr_t addressOf(const void* block) {
    return reinterpret_cast<std::uintptr_t>(block);
}

// A region source that gives a fixed number of regions (of the real kind) and then refuses,
// as a system at its limit does.
struct rationedSource {
    static inline int regionsLeft = 0;
    static void* map(std::size_t bytes) {
        if (regionsLeft == 0) {
            return nullptr;
        }
        --regionsLeft;
        return platform::mapAlignedMemory(bytes);
    }
};

void* refuseEverything(std::size_t /*bytes*/) {
    return nullptr;
}

// Each test gets a pool of its own; the pool is large (its page directory), so it lives on
// the heap.
std::unique_ptr<blockPool> poolWith(blockPool::regionSource source) {
    return std::make_unique<blockPool>(source);
}

TEST(BlockPool, RoundsEveryRequestUpToTheNextMultipleOfEight) {
    EXPECT_EQ(blockPool::blockSizeFor(1), 8u);
    EXPECT_EQ(blockPool::blockSizeFor(8), 8u);
    EXPECT_EQ(blockPool::blockSizeFor(9), 16u);
    EXPECT_EQ(blockPool::blockSizeFor(24), 24u);
    EXPECT_EQ(blockPool::blockSizeFor(1017), 1024u);
}

TEST(BlockPool, LaysBlocksOfAClassSideBySideWithoutHeaders) {
    const auto pool = poolWith(platform::mapAlignedMemory);
    for (const std::size_t bytes : {std::size_t{24}, std::size_t{25}, std::size_t{100}, std::size_t{1024}}) {
        char* first = static_cast<char*>(pool->allocate(bytes));
        char* second = static_cast<char*>(pool->allocate(bytes));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(second - first, static_cast<std::ptrdiff_t>(blockPool::blockSizeFor(bytes))) << bytes << " bytes";
    }
}

TEST(BlockPool, AlignsEveryBlockAsAnObjectOfItsSizeNeeds) {
    const auto pool = poolWith(platform::mapAlignedMemory);
    for (std::size_t bytes = 1; bytes <= blockPool::largestBlock; ++bytes) {
        // An object's size is a multiple of its alignment, and no fundamental alignment
        // exceeds 16.
        const std::size_t needed = blockPool::blockSizeFor(bytes) % 16 == 0 ? 16 : 8;
        for (int block = 0; block < 3; ++block) {
            void* given = pool->allocate(bytes);
            ASSERT_NE(given, nullptr);
            EXPECT_EQ(addressOf(given) % needed, 0u) << bytes << " bytes";
        }
    }
}

TEST(BlockPool, GivesEveryBlockItsOwnBytes) {
    const auto pool = poolWith(platform::mapAlignedMemory);
    std::vector<std::pair<unsigned char*, std::size_t>> blocks;
    for (std::size_t i = 0; i < 20000; ++i) {
        const std::size_t bytes = 1 + (i * 37) % blockPool::largestBlock;
        auto* block = static_cast<unsigned char*>(pool->allocate(bytes));
        ASSERT_NE(block, nullptr);
        std::memset(block, static_cast<int>(i % 251), bytes);
        blocks.emplace_back(block, bytes);
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const auto [block, bytes] = blocks[i];
        const auto expected = static_cast<unsigned char>(i % 251);
        ASSERT_EQ(block[0], expected) << "block " << i << " was overwritten";
        ASSERT_EQ(block[bytes - 1], expected) << "block " << i << " was overwritten";
    }
}

TEST(BlockPool, ReusesAFreedBlockForTheNextRequestOfItsClassOnly) {
    const auto pool = poolWith(platform::mapAlignedMemory);
    void* block = pool->allocate(40);
    void* other = pool->allocate(48);
    ASSERT_TRUE(pool->release(block));
    EXPECT_NE(pool->allocate(48), block);
    EXPECT_EQ(pool->allocate(33), block);  // 33 to 40 bytes share the class
    ASSERT_TRUE(pool->release(other));
    EXPECT_EQ(pool->allocate(48), other);
}

TEST(BlockPool, TakesNoNewMemoryWhileFreedBlocksCanServe) {
    // As the list program does: a generation of blocks is freed and the next one made.
    const auto pool = poolWith(platform::mapAlignedMemory);
    std::vector<void*> generation;
    for (int i = 0; i < 100000; ++i) {
        generation.push_back(pool->allocate(200));
    }
    const std::size_t held = pool->bytesHeld();
    for (int round = 0; round < 5; ++round) {
        for (void* block : generation) {
            ASSERT_TRUE(pool->release(block));
        }
        for (void*& block : generation) {
            block = pool->allocate(200);
        }
    }
    EXPECT_EQ(pool->bytesHeld(), held);
}

TEST(BlockPool, TakesBackItsBlocksAndNothingElse) {
    const auto pool = poolWith(platform::mapAlignedMemory);
    void* block = pool->allocate(64);
    void* fromTheLibrary = std::malloc(64);
    int onTheStack = 0;
    EXPECT_TRUE(pool->release(block));
    EXPECT_FALSE(pool->release(fromTheLibrary));
    EXPECT_FALSE(pool->release(&onTheStack));
    EXPECT_FALSE(pool->release(nullptr));
    EXPECT_EQ(pool->allocate(64), block);  // the one block taken back, and only it
    std::free(fromTheLibrary);
}

TEST(BlockPool, LeavesSizesItDoesNotServeToTheCaller) {
    const auto pool = poolWith(platform::mapAlignedMemory);
    EXPECT_EQ(pool->allocate(0), nullptr);
    EXPECT_EQ(pool->allocate(blockPool::largestBlock + 1), nullptr);
    EXPECT_EQ(pool->bytesHeld(), 0u);
}

TEST(BlockPool, GivesNothingWhenTheSystemRefusesMemory) {
    const auto pool = poolWith(refuseEverything);
    EXPECT_EQ(pool->allocate(24), nullptr);
    EXPECT_EQ(pool->bytesHeld(), 0u);
}

TEST(BlockPool, ServesFromWhatItHasOnceTheSystemStopsGiving) {
    // Three mappings: one region of pages, the directory and one page map.
    rationedSource::regionsLeft = 3;
    const auto pool = poolWith(rationedSource::map);
    std::set<void*> blocks;
    void* block = nullptr;
    while ((block = pool->allocate(1024)) != nullptr) {
        blocks.insert(block);
    }
    // Every page of the one region, each of 64 blocks.
    EXPECT_EQ(blocks.size(), blockPool::regionSize / 1024);
    EXPECT_EQ(pool->bytesHeld(), blockPool::regionSize + blockPool::directoryBytes + blockPool::pageMapBytes);
    // What is freed can still be had; other classes get nothing more.
    ASSERT_TRUE(pool->release(*blocks.begin()));
    EXPECT_EQ(pool->allocate(1020), *blocks.begin());  // 1017 to 1024 bytes share the class
    EXPECT_EQ(pool->allocate(24), nullptr);
}

// A region source that refuses and counts how often it was asked, then gives once told to.
struct countedRefusals {
    static inline int asked = 0;
    static inline bool giving = false;
    static void* map(std::size_t bytes) {
        ++asked;
        return giving ? platform::mapAlignedMemory(bytes) : nullptr;
    }
};

TEST(BlockPool, AsksAgainOnlyOncePerSixtyFourFreshPagesAfterARefusal) {
    countedRefusals::asked = 0;
    countedRefusals::giving = false;
    const auto pool = poolWith(countedRefusals::map);
    // Every request of a class without a page asks for a fresh page. The system is asked at the
    // first and then at every 64th: 641 requests (not 640) tell a period of 64 from one of 65.
    constexpr int freshPages = 641;
    for (int i = 0; i < freshPages; ++i) {
        EXPECT_EQ(pool->allocate(24), nullptr);
    }
    EXPECT_EQ(countedRefusals::asked, (freshPages - 1) / static_cast<int>(blockPool::pagesBetweenRetries) + 1);
    // Once the system gives again, the pool takes it up within that many requests.
    countedRefusals::giving = true;
    int requests = 1;
    while (pool->allocate(24) == nullptr && requests <= static_cast<int>(blockPool::pagesBetweenRetries)) {
        ++requests;
    }
    EXPECT_LE(requests, static_cast<int>(blockPool::pagesBetweenRetries));
}

// The lookup from an address to its page, for both widths of address: the whole of a 32-bit
// space in one span, and a 64-bit one up to 2^47.
struct lookupCase {
    std::uint64_t address;
    std::size_t span;
    std::size_t page;
};

TEST(PageLookup, CoversTheWholeOfAThirtyTwoBitSpace) {
    using lookup = allocator::pageLookup<std::uint32_t>;
    EXPECT_EQ(lookup::spans, 1u);
    EXPECT_EQ(std::uint64_t{lookup::spans} * lookup::pagesPerSpan * blockPool::pageSize, std::uint64_t{1} << 32);
    const std::vector<lookupCase> cases{
        {0x00000000, 0, 0x0000}, {0x0000ffff, 0, 0x0000}, {0x00010000, 0, 0x0001},
        {0x7fffffff, 0, 0x7fff}, {0x80000000, 0, 0x8000}, {0x8001fff8, 0, 0x8001},
        {0xffff0000, 0, 0xffff}, {0xfffffff8, 0, 0xffff}, {0xffffffff, 0, 0xffff},
    };
    for (const lookupCase& each : cases) {
        const auto address = static_cast<std::uint32_t>(each.address);
        EXPECT_EQ(lookup::spanOf(address), each.span) << std::hex << each.address;
        EXPECT_EQ(lookup::pageInSpan(address), each.page) << std::hex << each.address;
    }
}

TEST(PageLookup, CoversSixtyFourBitUserAddressesBelowTwoToTheFortySeven) {
    using lookup = allocator::pageLookup<std::uint64_t>;
    EXPECT_EQ(std::uint64_t{lookup::spans} * lookup::pagesPerSpan * blockPool::pageSize, std::uint64_t{1} << 47);
    const std::vector<lookupCase> cases{
        {0x0000000000000000, 0, 0x00000},
        {0x00000003ffffffff, 0, 0x3ffff},
        {0x0000000400000000, 1, 0x00000},
        {0x00007fffffff0000, lookup::spans - 1, 0x3ffff},
        {0x0000800000000000, lookup::spans, 0x00000},  // beyond: not the pool's
    };
    for (const lookupCase& each : cases) {
        EXPECT_EQ(lookup::spanOf(each.address), each.span) << std::hex << each.address;
        EXPECT_EQ(lookup::pageInSpan(each.address), each.page) << std::hex << each.address;
    }
}

TEST(MappedMemory, IsAlignedZeroedWritableAndCounted) {
    const platform::memoryUse before = platform::heldByAllocator();
    constexpr std::size_t bytes = std::size_t{2} << 20;
    auto* memory = static_cast<unsigned char*>(platform::mapAlignedMemory(bytes));
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(addressOf(memory) % platform::poolAlignment, 0u);
#ifdef __linux__
    EXPECT_EQ(addressOf(memory) % bytes, 0u) << "aligned for huge pages";
#endif
    EXPECT_EQ(memory[0], 0);
    EXPECT_EQ(memory[bytes - 1], 0);
    memory[0] = 1;
    memory[bytes - 1] = 1;
#if !defined(_WIN32) && !defined(CELLSIM_SANITIZED) && !defined(__EMSCRIPTEN__)
    // (Windows and WebAssembly report what the whole process holds, not the mappings alone.)
    EXPECT_GE(platform::heldByAllocator().data - before.data, bytes);
#else
    (void)before;
#endif
}

}  // namespace
