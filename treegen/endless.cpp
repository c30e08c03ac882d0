#include "treegen/continuation.h"

#include "console/memory_budget.h"
#include "console/stop_request.h"

namespace treegen {
namespace {

// Stop requests are watched from the program's start, so that even the first cell is
// finished before one is honoured.
[[maybe_unused]] const bool stopRequestsWatched = console::watchStopRequests();

}  // namespace

// No count the program can reach comes near the queue's maximum, so the test itself always
// holds; the program stops when its memory budget is spent (std::bad_alloc) or when asked to.
bool keepDividing(int cellsMade, std::size_t maximumQueued) {
    console::ensureMemoryBudget();
    console::honourStopRequest();
    return static_cast<std::size_t>(cellsMade) < maximumQueued;
}

}  // namespace treegen
