#pragma once

#include "allocator/block_pool.h"

#include <array>
#include <atomic>
#include <cstddef>

namespace allocator {

// Fresh regions of memory for the block pool, made ready ahead of need on a helper thread.
//
// Why it exists: an endless program keeps what it makes, so its memory only grows, and the
// system must clear every fresh page before the program first writes to it. On many machines,
// virtual ones above all, that clearing costs more than all the program's own work. A helper
// thread takes those first writes on a second processor while the program goes on; a request
// that finds nothing ready maps a region itself, so the program does not wait for the helper,
// except once the system refuses: then it waits for the region the helper is finishing.
//
// Only the thread that constructed the supply may call take(). The helper holds at most
// `regionsAhead` regions that have not been handed out. It maps and writes memory and sleeps,
// nothing else: it takes no lock, allocates nothing and enters no code of the program's.
//
// The helper is never joined. When the process ends, by returning from main, by _Exit or by a
// signal, the helper ends with it wherever it is: at exit the supply stays intact (it has
// nothing to destroy), so a helper that still runs while static objects are destroyed finds
// its slots as they were, and a region it was preparing goes back to the system with the rest.
class regionSupply {
public:
    using regionSource = blockPool::regionSource;

    static constexpr std::size_t regionsAhead = 4;

    constexpr regionSupply(regionSource source, std::size_t regionBytes) : source_(source), regionBytes_(regionBytes) {}

    // A region of regionBytes: one made ready ahead where there is one, else a fresh one. Any
    // other size is mapped directly. The first call starts the helper.
    void* take(std::size_t bytes);

    // True once the helper has found the system refusing memory and stopped.
    [[nodiscard]] bool helperStopped() const { return helperStopped_.load(std::memory_order_acquire); }

private:
    static void runHelper(void* supply);
    void prepareAhead();
    void* takeReady();

    regionSource source_;
    std::size_t regionBytes_;
    bool helperStarted_ = false;
    std::atomic<bool> helperStopped_{false};
    // Set while the helper holds a region it has mapped but not yet put in a slot.
    std::atomic<bool> helperPreparing_{false};
    std::array<std::atomic<void*>, regionsAhead> ready_{};
};

}  // namespace allocator
