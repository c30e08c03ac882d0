#include "treegen/continuation.h"

#include "console/memory_budget.h"

namespace treegen {

// No count the program can reach comes near the queue's maximum, so the test itself always
// holds; the program stops only when its memory budget is spent (std::bad_alloc).
bool keepDividing(int cellsMade, std::size_t maximumQueued) {
    console::ensureMemoryBudget();
    return static_cast<std::size_t>(cellsMade) < maximumQueued;
}

}  // namespace treegen
