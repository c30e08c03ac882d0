// Linked with the endless programs' operator new and delete: every allocation of this test
// program, GoogleTest's included, goes through them. Every entry checks that it comes from
// the pool's one thread, and the region helper is refused all it asks for, so it ends early.
#include "allocator/pooled_new.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#ifdef __linux__
#include <filesystem>
#include <iterator>
#endif

namespace testing_support {
extern std::atomic<int> refusalsToOtherThreads;
}  // namespace testing_support

namespace {

TEST(PooledNew, ServesSmallObjectsFromThePoolWithoutHeaders) {
    // List nodes of three pointers take 24 bytes each (16 with 4-byte pointers), not the 32
    // of blocks with a header: made one after another, nearly all lie that far apart (a few
    // may fill earlier gaps).
    const std::size_t nodeBlock = allocator::blockPool::blockSizeFor(3 * sizeof(void*));
    std::list<const void*> nodes(1000);
    std::vector<std::uintptr_t> addresses;
    for (const void*& value : nodes) {
        addresses.push_back(reinterpret_cast<std::uintptr_t>(&value));
    }
    std::size_t sideBySide = 0;
    for (std::size_t i = 1; i < addresses.size(); ++i) {
        if (addresses[i] - addresses[i - 1] == nodeBlock) {
            ++sideBySide;
        }
    }
    EXPECT_GT(sideBySide, 900u);
}

TEST(PooledNew, TakesBackWhatEveryFormOfDeleteReturns) {
    // A freed block is the next one of its size, whichever form freed it.
    void* single = ::operator new(40);
    const auto address = reinterpret_cast<std::uintptr_t>(single);
    ::operator delete(single);
    void* sized = ::operator new(40);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(sized), address);
    ::operator delete(sized, 40);
    void* array = ::operator new[](40);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(array), address);
    ::operator delete[](array);
    void* noThrow = ::operator new(40, std::nothrow);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(noThrow), address);
    ::operator delete(noThrow, std::nothrow);
}

TEST(PooledNew, HandsLargeBlocksToTheCLibrary) {
    const auto large = std::make_unique<char[]>(std::size_t{1} << 20);
    large[0] = 'a';
    large[(std::size_t{1} << 20) - 1] = 'z';
    EXPECT_EQ(large[0], 'a');
    // An empty request still gets a block of its own.
    void* empty = ::operator new(0);
    void* another = ::operator new(0);
    EXPECT_NE(empty, another);
    ::operator delete(empty);
    ::operator delete(another);
}

TEST(PooledNew, KeepsStringsAndVectorsIntact) {
    std::vector<std::string> strands;
    for (int i = 0; i < 10000; ++i) {
        strands.push_back(std::string(static_cast<std::size_t>(20 + i % 500), static_cast<char>('A' + i % 26)));
    }
    for (int i = 0; i < 10000; ++i) {
        ASSERT_EQ(strands[static_cast<std::size_t>(i)],
                  std::string(static_cast<std::size_t>(20 + i % 500), static_cast<char>('A' + i % 26)));
    }
}

#ifdef __linux__
std::size_t threadsOfThisProcess() {
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return static_cast<std::size_t>(std::distance(begin(tasks), end(tasks)));
}
#endif

TEST(PooledNew, RefusedHelperEndsWithoutEnteringThePool) {
#ifdef __linux__
    // GoogleTest's first allocation started the helper. Refused, it ends; had it freed or
    // taken anything through the pool on its way, the owner check would have ended this program.
    bool ended = false;
    for (int tries = 0; tries < 6000 && !ended; ++tries) {  // only a guard against a hang
        ended = testing_support::refusalsToOtherThreads.load() > 0 && threadsOfThisProcess() == 1;
        if (!ended) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    EXPECT_TRUE(ended) << "the helper was not refused, or did not end";
    const auto kept = std::make_unique<std::string>(100, 'x');
    EXPECT_EQ(*kept, std::string(100, 'x'));
#else
    GTEST_SKIP() << "the first thread is told apart on Linux only";
#endif
}

TEST(PooledNew, UsesUpEveryRegionButTheNewest) {
    // Starting the helper once took a region inside the pool's own request for one, and the
    // outer request then took another, stranding the first.
    const allocator::blockPool& pool = allocator::pooledBlocks();
    const std::size_t pagesPerRegion = allocator::blockPool::regionSize / allocator::blockPool::pageSize;
    ASSERT_GT(pool.regionsTaken(), 0u);
    EXPECT_GT(pool.pagesTaken(), (pool.regionsTaken() - 1) * pagesPerRegion)
        << pool.regionsTaken() << " regions for " << pool.pagesTaken() << " pages";
}

}  // namespace
