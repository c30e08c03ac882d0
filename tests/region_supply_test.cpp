#include "allocator/region_supply.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <thread>

#ifdef __linux__
#include <pthread.h>
#include <sched.h>

#include <csignal>
#endif

// The supply of fresh regions that a helper thread makes ready ahead for the block pool.
namespace {

using allocator::regionSupply;

constexpr std::size_t regionBytes = std::size_t{2} << 20;

// Real regions, up to a number, then refusals, as from a system at its limit. Called from the
// helper thread and the test's own, hence atomics.
struct rationedSource {
    static inline std::atomic<int> regionsLeft{0};
    static inline std::atomic<int> refused{0};
    static void* map(std::size_t bytes) {
        if (regionsLeft.fetch_sub(1) <= 0) {
            refused.fetch_add(1);
            return nullptr;
        }
        return platform::mapAlignedMemory(bytes);
    }
};

bool eventually(const regionSupply& supply) {
    // Only a guard against a hang: the helper stops within moments of the processor time it
    // gets, and on a busy machine an idle-time helper gets little.
    for (int tries = 0; tries < 6000 && !supply.helperStopped(); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return supply.helperStopped();
}

TEST(RegionSupply, HandsOutDistinctAlignedZeroedRegions) {
    rationedSource::regionsLeft = 1000;
    // A helper thread refers to its supply for the rest of the program, so each lives as long.
    static regionSupply supply(rationedSource::map, regionBytes);
    std::set<void*> regions;
    for (int i = 0; i < 12; ++i) {
        auto* region = static_cast<unsigned char*>(supply.take(regionBytes));
        ASSERT_NE(region, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(region) % platform::poolAlignment, 0u);
        EXPECT_EQ(region[0], 0);
        EXPECT_EQ(region[regionBytes - 1], 0);
        region[0] = 1;
        EXPECT_TRUE(regions.insert(region).second) << "a region was handed out twice";
    }
    // The helper keeps a few ahead, never more.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_LE(1000 - rationedSource::regionsLeft.load(), 12 + static_cast<int>(regionSupply::regionsAhead));
}

TEST(RegionSupply, MapsOtherSizesDirectly) {
    rationedSource::regionsLeft = 1000;
    static regionSupply supply(rationedSource::map, regionBytes);
    void* small = supply.take(std::size_t{64} << 10);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(small) % platform::poolAlignment, 0u);
}

TEST(RegionSupply, GivesWhatItHasThenNothingOnceTheSystemRefuses) {
    rationedSource::regionsLeft = 3;
    rationedSource::refused = 0;
    static regionSupply supply(rationedSource::map, regionBytes);
    int given = 0;
    while (supply.take(regionBytes) != nullptr) {
        ++given;
        ASSERT_LE(given, 3);
    }
    EXPECT_EQ(given, 3);
    EXPECT_TRUE(eventually(supply)) << "the helper went on after the system refused";
    EXPECT_GT(rationedSource::refused.load(), 0);
}

// The helper has just been given the system's last region and is still preparing it when the
// program asks: the program must get that region, not a refusal with the region left in a slot.
struct lastRegionToTheHelper {
    static inline std::thread::id programThread;
    static inline std::atomic<int> regionsLeft{1};
    static void* map(std::size_t bytes) {
        // The helper claims first and is still busy preparing while the program asks.
        const bool fromProgram = std::this_thread::get_id() == programThread;
        if (fromProgram) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (regionsLeft.fetch_sub(1) <= 0) {
            return nullptr;
        }
        if (!fromProgram) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return platform::mapAlignedMemory(bytes);
    }
};

TEST(RegionSupply, HandsOutTheRegionTheHelperIsPreparingWhenTheSystemRefuses) {
    lastRegionToTheHelper::programThread = std::this_thread::get_id();
    static regionSupply supply(lastRegionToTheHelper::map, regionBytes);
    EXPECT_NE(supply.take(regionBytes), nullptr);
    EXPECT_EQ(supply.take(regionBytes), nullptr);
}

// A helper at the ordinary priority takes the processor the program's reader needs.
TEST(RegionSupply, HelperThreadTakesNoSignalAndOnlyIdleTime) {
#ifdef __linux__
    bool signalsBlocked = false;
    int policy = -1;
    std::thread helper([&] {
        platform::makeThisThreadABackgroundHelper();
        sigset_t blocked;
        sigemptyset(&blocked);
        pthread_sigmask(SIG_BLOCK, nullptr, &blocked);
        signalsBlocked = sigismember(&blocked, SIGINT) == 1 && sigismember(&blocked, SIGTERM) == 1;
        sched_param unused{};
        pthread_getschedparam(pthread_self(), &policy, &unused);
    });
    helper.join();
    EXPECT_TRUE(signalsBlocked);
    EXPECT_EQ(policy, SCHED_IDLE);
#else
    GTEST_SKIP() << "checked where the system has an idle scheduling class";
#endif
}

}  // namespace
