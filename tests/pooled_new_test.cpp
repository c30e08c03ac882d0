// Linked with the endless programs' operator new and delete: every allocation of this test
// program, GoogleTest's included, goes through them.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

TEST(PooledNew, ServesSmallObjectsFromThePoolWithoutHeaders) {
    // List nodes of three pointers take 24 bytes each, not the 32 of blocks with a header:
    // made one after another, nearly all lie 24 bytes apart (a few may fill earlier gaps).
    std::list<const void*> nodes(1000);
    std::vector<std::uintptr_t> addresses;
    for (const void*& value : nodes) {
        addresses.push_back(reinterpret_cast<std::uintptr_t>(&value));
    }
    std::size_t sideBySide = 0;
    for (std::size_t i = 1; i < addresses.size(); ++i) {
        if (addresses[i] - addresses[i - 1] == 24) {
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

}  // namespace
