#include "listgen/continuation.h"

#include "runtime/memory_budget.h"
#include "runtime/stop_request.h"

namespace listgen {

const bool watchesStopRequests = true;

// The queue can never report more than its maximum, so the test itself always holds; the
// program stops when its memory budget is spent (std::bad_alloc) or when asked to.
bool keepDividing(std::size_t queued, std::size_t maximumQueued) {
    runtime::ensureMemoryBudget();
    runtime::honourStopRequest();
    return queued <= maximumQueued;
}

}  // namespace listgen
