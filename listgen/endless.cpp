#include "listgen/continuation.h"

#include "runtime/memory_budget.h"
#include "runtime/stop_request.h"

namespace listgen {
namespace {

// Stop requests are watched from the program's start, so that even the first cell is
// finished before one is honoured.
[[maybe_unused]] const bool stopRequestsWatched = runtime::watchStopRequests();

}  // namespace

// The queue can never report more than its maximum, so the test itself always holds; the
// program stops when its memory budget is spent (std::bad_alloc) or when asked to.
bool keepDividing(std::size_t queued, std::size_t maximumQueued) {
    runtime::ensureMemoryBudget();
    runtime::honourStopRequest();
    return queued <= maximumQueued;
}

}  // namespace listgen
