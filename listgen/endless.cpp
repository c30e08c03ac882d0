#include "listgen/continuation.h"

#include "console/memory_budget.h"

namespace listgen {

// The queue can never report more than its maximum, so the test itself always holds; the
// program stops only when its memory budget is spent (std::bad_alloc).
bool keepDividing(std::size_t queued, std::size_t maximumQueued) {
    console::ensureMemoryBudget();
    return queued <= maximumQueued;
}

}  // namespace listgen
