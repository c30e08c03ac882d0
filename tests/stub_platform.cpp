/*
 * Answers the platform calls from the values and functions a test sets in stub_platform.
 */
#include "stub_platform.h"

#include "platform/platform.h"

namespace platform {

memoryLimits limitsOfThisProcess() {
    memoryLimits limits;
    limits.physical = stub_platform::physicalMemory;
    return limits;
}

memoryUse currentUse() {
    memoryUse use;
    use.resident = stub_platform::residentMemory();
    return use;
}

void noteStopRequests() {}

// The loop sees only zero or a nonzero request, never a real signal.
int pendingStopRequest() {
    constexpr int someRequest = 15;
    return stub_platform::stopRequested() ? someRequest : 0;
}

void endAsRequested(int /*request*/) {
    // Throwing hands control back to the test, with the process still running.
    throw stub_platform::stoppedOnRequest{};
}

}  // namespace platform
