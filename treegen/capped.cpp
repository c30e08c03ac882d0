#include "treegen/continuation.h"

namespace treegen {

const bool watchesStopRequests = false;

// Three divisions: cells 1 to 7.
bool keepDividing(int cellsMade, std::size_t /*maximumQueued*/) {
    return cellsMade <= 6;
}

}  // namespace treegen
