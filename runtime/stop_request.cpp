#include "runtime/stop_request.h"

#include "platform/platform.h"

#include <iostream>

namespace runtime {

void watchStopRequests() {
    platform::noteStopRequests();
}

void honourStopRequest() {
    const int request = platform::pendingStopRequest();
    if (request == 0) {
        return;
    }
    // The queue of cells is left as it is: the system takes the memory back faster than the
    // program would give it back cell by cell.
    std::cout.flush();
    platform::endAsRequested(request);
}

}  // namespace runtime
