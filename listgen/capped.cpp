#include "listgen/continuation.h"

namespace listgen {

const bool watchesStopRequests = false;

// Seven divisions: before the k-th one the queue holds k cells.
bool keepDividing(std::size_t queued, std::size_t /*maximumQueued*/) {
    return queued <= 7;
}

}  // namespace listgen
