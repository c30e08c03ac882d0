#include "treegen/continuation.h"

#include "runtime/memory_budget.h"
#include "runtime/stop_request.h"

namespace treegen {

const bool watchesStopRequests = true;

// No count the program can reach comes near the queue's maximum, so the test itself always
// holds; the program stops when its memory budget is spent (std::bad_alloc) or when asked to.
bool keepDividing(int cellsMade, std::size_t maximumQueued) {
    runtime::ensureMemoryBudget();
    runtime::honourStopRequest();
    return static_cast<std::size_t>(cellsMade) < maximumQueued;
}

}  // namespace treegen
