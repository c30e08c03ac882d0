#include "lab/cells_to_print.h"
#include "listgen/cp.h"
#include "listgen/first_cell.h"
#include "runtime/memory_budget.h"
#include "runtime/whole_cells.h"
#include "treegen/cell.h"
#include "treegen/cp.h"
#include "treegen/first_cell.h"

#include "captured_output.h"
#include "stub_platform.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>

// The lab's loop tests on a platform whose memory figure crosses the budget right after the
// last cell asked for: once every cell asked for is printed, the run is done, and memory that
// the budget would find spent at that moment must not turn it into a failure.
namespace {

constexpr std::size_t megabyte = std::size_t{1} << 20;

struct generation {
    const char* name;
    // The budget is looked at every 64th division; this is the count of cells printed when the
    // 128th division is asked for.
    int cellsBeforeALook;
    void (*startAgain)();  // as a new program would: no cell printed, none made
    void (*divide)();
};

std::ostream& operator<<(std::ostream& out, const generation& shown) {
    return out << shown.name;
}

const generation generations[] = {
    {"list", 127, [] { runtime::markWholeCells(0); }, [] { const listgen::cp driver(listgen::firstCell()); }},
    {"tree", 255,
     [] {
         treegen::cell::Number = 0;
         runtime::markWholeCells(0);
     },
     [] { const treegen::cp driver(treegen::firstCell()); }},
};

class LabLoopAtItsLastCell : public ::testing::TestWithParam<generation> {};

TEST_P(LabLoopAtItsLastCell, EndsWithoutLookingAtTheBudgetAgain) {
    const generation& tested = GetParam();
    tested.startAgain();
    const auto wanted = static_cast<std::size_t>(tested.cellsBeforeALook);
    // A megabyte a cell printed; the budget (half the machine) holds one cell fewer than wanted.
    stub_platform::physicalMemory = 2 * (wanted - 1) * megabyte;
    stub_platform::residentMemory = [] { return static_cast<std::size_t>(runtime::wholeCellsMarked()) * megabyte; };
    stub_platform::stopRequested = [] { return false; };
    runtime::forgetMemoryBudget();
    lab::printCellsUntil(tested.cellsBeforeALook);

    const testing_support::capturedOutput output;
    bool stoppedByBudget = false;
    try {
        tested.divide();
    } catch (const runtime::memoryBudgetSpent&) {
        stoppedByBudget = true;
    }
    EXPECT_FALSE(stoppedByBudget) << "the budget ended a run that had printed all it was asked for";
    EXPECT_EQ(runtime::wholeCellsMarked(), wanted);
}

INSTANTIATE_TEST_SUITE_P(Generations, LabLoopAtItsLastCell, ::testing::ValuesIn(generations),
                         [](const auto& shown) { return std::string(shown.param.name); });

}  // namespace
