#include "treegen/continuation.h"

#include "runtime/between_cells.h"
#include "runtime/whole_cells.h"
#include "treegen/cell.h"

namespace treegen {

const bool watchesStopRequests = true;

// No count the program can reach comes near the queue's maximum, so the test itself always
// holds; the program stops when its memory budget is spent or when asked to. Every cell made
// so far has printed itself whole; during the division, every cell before the last one begun.
bool keepDividing(int cellsMade, std::size_t maximumQueued) {
    runtime::countCellsBegunIn(&cell::Number);
    runtime::betweenCells(static_cast<unsigned long long>(cellsMade));
    return static_cast<std::size_t>(cellsMade) < maximumQueued;
}

}  // namespace treegen
