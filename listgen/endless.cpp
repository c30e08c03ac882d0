#include "listgen/continuation.h"

#include "runtime/between_cells.h"

namespace listgen {

const bool watchesStopRequests = true;

// The queue can never report more than its maximum, so the test itself always holds; the
// program stops when its memory budget is spent or when asked to. Before the k-th division
// the queue holds k cells and k - 1 are printed, all whole.
bool keepDividing(std::size_t queued, std::size_t maximumQueued) {
    runtime::betweenCells(queued - 1);
    return queued <= maximumQueued;
}

}  // namespace listgen
