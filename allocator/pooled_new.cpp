// The global operator new and delete of the endless programs: blocks up to
// blockPool::largestBlock come from a block pool on regions that a helper thread makes ready
// ahead, larger ones from the C library. Linked into the endless programs only, and not into
// sanitizer builds, whose checks need every allocation to pass through their own allocator.
#include "allocator/pooled_new.h"

#include "allocator/block_pool.h"
#include "allocator/region_supply.h"
#include "platform/platform.h"

#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>
#ifdef CELLSIM_CHECK_POOL_OWNER
#include <cstdio>
#include <thread>
#endif

namespace {

// Program-wide because operator new is; constant-initialised, so they are ready before the
// first static object of any other file asks for memory.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): reached by operator new
allocator::regionSupply supply(allocator::mapPooledRegion, allocator::blockPool::regionSize);

// Nothing to destroy at exit, so a helper thread still running then finds its supply intact.
static_assert(std::is_trivially_destructible_v<allocator::regionSupply>);
static_assert(allocator::blockPool::pageSize == platform::poolAlignment);

void* regionFromSupply(std::size_t bytes) {
    return supply.take(bytes);
}

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): reached by operator new
allocator::blockPool pool(regionFromSupply);

// The pool has no lock: one thread only may enter it, the first that does (the program's, at
// its first allocation, before any other thread exists). Test builds check every entry.
void checkOwner() {
#ifdef CELLSIM_CHECK_POOL_OWNER
    static const std::thread::id owner = std::this_thread::get_id();
    if (std::this_thread::get_id() != owner) {
        (void)std::fputs("block pool entered by a second thread\n", stderr);
        std::abort();
    }
#endif
}

void* allocateOrNull(std::size_t bytes) {
    checkOwner();
    if (void* block = pool.allocate(bytes)) {
        return block;
    }
    // Large blocks, and small ones once no region can be had: operator new sits on the C
    // library's allocator, as the standard one does.
    return std::malloc(bytes == 0 ? 1 : bytes);  // NOLINT(cppcoreguidelines-no-malloc)
}

void* allocate(std::size_t bytes) {
    for (;;) {
        if (void* block = allocateOrNull(bytes)) {
            return block;
        }
        // As the standard operator new does: the new-handler may free memory, or end the
        // program; without one, the allocation fails.
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) {
            throw std::bad_alloc();
        }
        handler();
    }
}

void release(void* block) noexcept {
    if (block == nullptr) {
        return;
    }
    checkOwner();
    if (!pool.release(block)) {
        std::free(block);  // NOLINT(cppcoreguidelines-no-malloc)
    }
}

}  // namespace

const allocator::blockPool& allocator::pooledBlocks() {
    return pool;
}

void* operator new(std::size_t bytes) {
    return allocate(bytes);
}

void* operator new[](std::size_t bytes) {
    return allocate(bytes);
}

void* operator new(std::size_t bytes, const std::nothrow_t& /*unused*/) noexcept {
    try {
        return allocate(bytes);
    } catch (...) {
        return nullptr;
    }
}

void* operator new[](std::size_t bytes, const std::nothrow_t& /*unused*/) noexcept {
    try {
        return allocate(bytes);
    } catch (...) {
        return nullptr;
    }
}

void operator delete(void* block) noexcept {
    release(block);
}

void operator delete[](void* block) noexcept {
    release(block);
}

void operator delete(void* block, std::size_t /*bytes*/) noexcept {
    release(block);
}

void operator delete[](void* block, std::size_t /*bytes*/) noexcept {
    release(block);
}

void operator delete(void* block, const std::nothrow_t& /*unused*/) noexcept {
    release(block);
}

void operator delete[](void* block, const std::nothrow_t& /*unused*/) noexcept {
    release(block);
}
