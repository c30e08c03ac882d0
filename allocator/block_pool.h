#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "allocator/page_lookup.h"

namespace allocator {

// Small blocks of memory in size classes 8 bytes apart, carved from regions that the pool
// maps itself and never gives back; a freed block waits on its class's list for the next
// request of that class.
//
// Why it exists: the endless programs make and free small objects by the million (the tree's
// list nodes are 24 bytes, the list's vectors a few hundred) and keep most of them. The
// general-purpose allocator adds a header to each and takes fresh memory 4 KiB at a time; here
// a block costs its size rounded up to 8 bytes, and regions come in 2 MiB pieces that the
// system can back with huge pages.
//
// One thread only. Blocks are aligned as an object of their size needs: to 16 bytes where the
// size is a multiple of 16, else to 8.
class blockPool {
public:
    // Maps `bytes` (a power of two, at least pageSize) of zeroed, writable memory aligned to
    // pageSize at least; nullptr when refused.
    using regionSource = void* (*)(std::size_t bytes);

    static constexpr std::size_t classStep = 8;
    static constexpr std::size_t largestBlock = 1024;
    using lookup = pageLookup<std::uintptr_t>;
    static constexpr std::size_t pageSize = std::size_t{1} << lookup::pageBits;  // one size class per page
    static constexpr std::size_t regionSize = std::size_t{2} << 20;
    // Each span of addresses in which the pool has pages takes a map of one byte per page; a
    // directory of those maps comes first.
    static constexpr std::size_t pageMapBytes = lookup::pagesPerSpan;
    static constexpr std::size_t directoryBytes = lookup::spans * sizeof(void*);
    // After the system refuses a region, this many requests for a fresh page go by before the
    // pool asks again: near the system's limit each question is a failed system call.
    static constexpr unsigned pagesBetweenRetries = 64;

    // Constant-initialised where it is a static object, so it is ready before any other
    // static object asks for memory.
    constexpr explicit blockPool(regionSource source) : source_(source) {}

    // A block of at least `bytes` bytes (1 to largestBlock); nullptr where no region can be
    // had, so that the caller can turn elsewhere.
    [[nodiscard]] void* allocate(std::size_t bytes);

    // Takes back a block this pool handed out and returns true; returns false, doing
    // nothing, for any other pointer, which the caller then frees elsewhere.
    [[nodiscard]] bool release(void* block);

    // The memory the pool has mapped, in bytes: invisible to the C library's own figures.
    [[nodiscard]] std::size_t bytesHeld() const { return bytesHeld_; }

    // The regions taken from the source, and the pages given to size classes from them.
    [[nodiscard]] std::size_t regionsTaken() const { return regionsTaken_; }
    [[nodiscard]] std::size_t pagesTaken() const { return pagesTaken_; }

    // The size of the blocks that a request of `bytes` gets.
    static constexpr std::size_t blockSizeFor(std::size_t bytes) {
        return (bytes + classStep - 1) / classStep * classStep;
    }

private:
    static constexpr std::size_t classes = largestBlock / classStep + 1;  // 0: not a block
    // Which class each page belongs to: one byte a page in its span's map.
    using pageMap = std::array<std::uint8_t, lookup::pagesPerSpan>;
    static_assert(sizeof(pageMap) == pageMapBytes);

    struct freeBlock {
        freeBlock* next;
    };

    struct sizeClass {
        freeBlock* freeList = nullptr;
        char* cursor = nullptr;  // the unused rest of its newest page
        char* end = nullptr;
    };

    [[nodiscard]] std::uint8_t classOf(const void* address) const;
    char* takePage();
    bool markPage(const char* page, std::uint8_t sizeClassIndex);
    template <typename Table>
    Table* mapTable();

    regionSource source_;
    std::array<sizeClass, classes> classes_{};
    using spanDirectory = std::array<pageMap*, lookup::spans>;
    static_assert(sizeof(spanDirectory) == directoryBytes);
    spanDirectory* directory_ = nullptr;  // mapped at the first page, so a pool costs little until used
    char* regionCursor_ = nullptr;        // pages of the newest region not yet given to a class
    char* regionEnd_ = nullptr;
    std::size_t bytesHeld_ = 0;
    std::size_t regionsTaken_ = 0;
    std::size_t pagesTaken_ = 0;
    unsigned pagesBeforeRetry_ = 0;  // fresh pages still to refuse without asking
};

}  // namespace allocator
