// The region source of the pooled operator new test: the system's memory for the program's
// first thread, and a refusal for any other, as near a memory limit. The region helper then
// ends early, which is when its own bookkeeping, if it had any, would be freed.
#include "allocator/pooled_new.h"
#include "platform/platform.h"

#include <atomic>

#ifdef __linux__
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace testing_support {

std::atomic<int> refusalsToOtherThreads{0};

}  // namespace testing_support

namespace allocator {
namespace {

bool onFirstThread() {
#ifdef __linux__
    return syscall(SYS_gettid) == getpid();
#else
    return true;  // no portable way to tell: every thread is served
#endif
}

}  // namespace

void* mapPooledRegion(std::size_t bytes) {
    if (!onFirstThread()) {
        testing_support::refusalsToOtherThreads.fetch_add(1);
        return nullptr;
    }
    return platform::mapAlignedMemory(bytes);
}

}  // namespace allocator
