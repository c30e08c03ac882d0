#include "treegen/continuation.h"

#include "runtime/whole_cells.h"

namespace treegen {

const bool watchesStopRequests = false;

// Three divisions: cells 1 to 7.
bool keepDividing(int cellsMade, std::size_t /*maximumQueued*/) {
    runtime::markWholeCells(static_cast<unsigned long long>(cellsMade));
    return cellsMade <= 6;
}

}  // namespace treegen
