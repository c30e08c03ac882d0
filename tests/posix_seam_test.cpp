#include "platform/platform.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#if defined(__GLIBC__)
#include <malloc.h>
#include <sched.h>
#endif

// What the POSIX source of the platform seam does with the process's descriptors and limits,
// each case in a child process of its own, since it changes what the whole process has.
namespace {

// Runs `body` in a child process and returns its exit status, or -1 where it did not exit.
int inChildProcess(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        _exit(body());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

TEST(StandardDescriptors, NothingOpenedLaterTakesThePlaceOfAClosedStandardOutput) {
    // As after `exec 0<&- 1>&-`: standard input closed as well.
    const int status = inChildProcess([] {
        close(STDIN_FILENO);
        close(STDOUT_FILENO);
        platform::prepareStandardOutput();
        const int first = open("/dev/zero", O_RDONLY);
        const int second = open("/dev/zero", O_RDONLY);
        if (first == STDOUT_FILENO || second == STDOUT_FILENO) {
            return 1;
        }
        // Standard output still fails as a closed one does.
        return write(STDOUT_FILENO, "x", 1) == -1 ? 0 : 2;
    });
    EXPECT_EQ(status, 0) << "1: a file took standard output's place; 2: standard output took a write";
}

// The address space the process holds now, in bytes; 0 where /proc cannot tell.
std::size_t addressSpaceInUse() {
    unsigned long pages = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) {
        return 0;
    }
    const bool read = std::fscanf(statm, "%lu", &pages) == 1;
    std::fclose(statm);
    return read ? pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) : 0;
}

TEST(MappedMemory, FitsUnderALimitThatHoldsTheRegionButNotTwice) {
    constexpr int premiseFails = 77;
    constexpr std::size_t region = std::size_t{2} << 20;
    const int status = inChildProcess([] {
        // Where the system itself aligns a mapping of this size, nothing more need be asked.
        void* probe = mmap(nullptr, region, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        const bool alignedBySystem =
            probe != MAP_FAILED && reinterpret_cast<std::uintptr_t>(probe) % region == 0 && munmap(probe, region) == 0;
        const std::size_t inUse = addressSpaceInUse();
        if (!alignedBySystem || inUse == 0) {
            return premiseFails;
        }
        const std::size_t limit = inUse + region + region / 2;
        const rlimit addressSpace{limit, limit};
        if (setrlimit(RLIMIT_AS, &addressSpace) != 0) {
            return premiseFails;
        }
        return platform::mapAlignedMemory(region) != nullptr ? 0 : 1;
    });
    if (status == premiseFails) {
        GTEST_SKIP() << "this system does not align 2 MiB mappings by itself, or has no /proc";
    }
    EXPECT_EQ(status, 0) << "refused a region that fits";
}

#if defined(__GLIBC__)
// The malloc arenas the C library keeps, as malloc_info lists them (one <heap> each).
int mallocArenas() {
    char* text = nullptr;
    std::size_t size = 0;
    FILE* report = open_memstream(&text, &size);
    if (report == nullptr) {
        return -1;
    }
    malloc_info(0, report);
    std::fclose(report);
    int arenas = 0;
    for (const char* at = text; (at = std::strstr(at, "<heap nr=")) != nullptr; ++at) {
        ++arenas;
    }
    std::free(text);
    return arenas;
}

std::atomic<bool> helperRan{false};

void noteThatItRan(void* /*unused*/) {
    helperRan.store(true);
}
#endif

TEST(MemoryFigures, ThePeakResidentSizeIsInBytesLikeTheCurrentOne) {
    // Where /proc cannot be read, the budget takes the peak resident size in its place; the
    // system gives it in KiB. The peak is not below what is resident now, but for the few pages
    // the system's counts may lag by; read as bytes it would be a thousand times too small.
    const platform::memoryUse now = platform::currentUse();
    const platform::memoryUse peak = platform::heldByAllocator();
    ASSERT_GT(now.resident, std::size_t{0}) << "no /proc here to compare with";
    EXPECT_GT(peak.resident, now.resident / 2) << "peak " << peak.resident << ", resident now " << now.resident;
}

TEST(BackgroundHelper, StartsAndEndsWithoutAMallocArenaOfItsOwn) {
#if defined(__GLIBC__)
    // An arena reserves 64 MiB of address space, which the memory budget cannot see without
    // /proc: a helper that calls malloc or free once costs the program that much of its limit.
    const int status = inChildProcess([] {
        const int before = mallocArenas();
        if (!platform::startBackgroundHelper(noteThatItRan, nullptr)) {
            return 2;
        }
        while (!helperRan.load()) {
            sched_yield();
        }
        usleep(100000);  // the helper's own end, if it did anything more
        return mallocArenas() == before ? 0 : 1;
    });
    EXPECT_EQ(status, 0) << "1: the helper made an arena of its own; 2: no helper could be started";
#else
    GTEST_SKIP() << "glibc's arenas are what this checks";
#endif
}

}  // namespace
