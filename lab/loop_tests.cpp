// The lab's loop tests for both generations: they divide until the learner's count of cells is
// printed, under the same memory budget and stop requests as the endless programs.
#include "lab/cells_to_print.h"
#include "listgen/continuation.h"
#include "runtime/between_cells.h"
#include "runtime/whole_cells.h"
#include "treegen/cell.h"
#include "treegen/continuation.h"

#include <cstddef>

namespace lab {
namespace {

// Reached by the loop tests, whose form both generations fix, only this way.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): reached by the loop tests, whose form is fixed
int cellsWanted = 7;

}  // namespace

void printCellsUntil(int count) {
    cellsWanted = count;
}

}  // namespace lab

namespace listgen {

// Before the k-th division the queue holds k cells, and the k-th cell is printed. Once every
// cell asked for is out, the run is done, whatever memory is left.
bool keepDividing(std::size_t queued, std::size_t /*maximumQueued*/) {
    runtime::markWholeCells(queued - 1);
    if (queued > static_cast<std::size_t>(lab::cellsWanted)) {
        return false;
    }
    runtime::honourBudgetAndStopRequests();
    return true;
}

}  // namespace listgen

namespace treegen {

// Every division makes two cells, which print as they are made: every cell before the last one
// begun is whole.
bool keepDividing(int cellsMade, std::size_t /*maximumQueued*/) {
    runtime::countCellsBegunIn(&cell::Number);
    runtime::markWholeCells(static_cast<unsigned long long>(cellsMade));
    if (cellsMade >= lab::cellsWanted) {
        return false;
    }
    runtime::honourBudgetAndStopRequests();
    return true;
}

}  // namespace treegen
