#include "allocator/region_supply.h"

#include "platform/platform.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace allocator {

namespace {

// The page size of the smallest pages a system uses; writing one byte into each makes the
// system provide all of them.
constexpr std::size_t smallPage = 4096;

void touchEveryPage(void* region, std::size_t bytes) {
    auto* bytesOfRegion = static_cast<volatile char*>(region);
    for (std::size_t offset = 0; offset < bytes; offset += smallPage) {
        bytesOfRegion[offset] = 0;
    }
}

}  // namespace

void* regionSupply::take(std::size_t bytes) {
    if (bytes != regionBytes_) {
        return source_(bytes);
    }
    if (!helperStarted_) {
        helperStarted_ = true;
        // Through the platform rather than std::thread, whose bookkeeping is made here by
        // operator new and freed by the helper as it ends: in the endless programs that would
        // be the block pool, which only this thread may enter.
        if (!platform::startBackgroundHelper(runHelper, this)) {
            // No thread to be had: every region is mapped on request, as without a helper.
            helperStopped_.store(true, std::memory_order_release);
        }
    }
    if (void* region = takeReady()) {
        return region;
    }
    if (void* region = source_(bytes)) {
        return region;
    }
    // The system refused, yet the helper may hold the last region it was given: wait the moment
    // it takes to finish that one rather than leave it stranded in a slot. The helper runs on
    // idle time only, so this thread sleeps rather than spins.
    while (helperPreparing_.load()) {
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return takeReady();
}

void* regionSupply::takeReady() {
    for (std::atomic<void*>& slot : ready_) {
        if (void* region = slot.exchange(nullptr, std::memory_order_acq_rel)) {
            return region;
        }
    }
    return nullptr;
}

void regionSupply::runHelper(void* supply) {
    static_cast<regionSupply*>(supply)->prepareAhead();
}

void regionSupply::prepareAhead() {
    platform::makeThisThreadABackgroundHelper();
    // While the program takes regions, the helper looks again soon; while it takes none (its
    // reader has paused it, say), ever more rarely, so that an idle program stays idle.
    constexpr std::chrono::microseconds soon{500};
    constexpr std::chrono::microseconds rarely{100000};
    std::chrono::microseconds pause = soon;
    for (;;) {
        bool madeAny = false;
        for (std::atomic<void*>& slot : ready_) {
            if (slot.load(std::memory_order_acquire) != nullptr) {
                continue;
            }
            helperPreparing_.store(true);
            void* region = source_(regionBytes_);
            if (region == nullptr) {
                // The system's limit is near: from now on the program maps what it needs.
                helperStopped_.store(true, std::memory_order_release);
                helperPreparing_.store(false);
                return;
            }
            touchEveryPage(region, regionBytes_);
            slot.store(region, std::memory_order_release);
            helperPreparing_.store(false);
            madeAny = true;
        }
        pause = madeAny ? soon : std::min(pause * 2, rarely);
        std::this_thread::sleep_for(pause);
    }
}

}  // namespace allocator
