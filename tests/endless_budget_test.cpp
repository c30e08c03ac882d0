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

// The endless programs' loop tests on a platform whose memory figure crosses the budget at a
// known cell: the loop must stop, by the budget, within 64 divisions of it.
namespace {

constexpr std::size_t megabyte = std::size_t{1} << 20;
// The figure is a megabyte for each cell printed, and the budget 100 megabytes: the budget
// is exceeded from cell 101 on.
constexpr std::size_t lastCellWithinBudget = 100;
constexpr std::size_t lookedAtEvery = 64;
// Where the figure is not looked at in time, a stop request ends the loop instead of a hang.
constexpr std::size_t stopRequestedAfter = lastCellWithinBudget + 8 * lookedAtEvery;

struct generation {
    const char* name;
    std::size_t cellsPerDivision;
    void (*startAgain)();  // as a new program would: no cell printed, none made
    void (*divideWithoutEnd)();
};

std::ostream& operator<<(std::ostream& out, const generation& shown) {
    return out << shown.name;
}

const generation generations[] = {
    {"list", 1, [] { runtime::markWholeCells(0); }, [] { const listgen::cp driver(listgen::firstCell()); }},
    {"tree", 2,
     [] {
         treegen::cell::Number = 0;
         runtime::markWholeCells(0);
     },
     [] { const treegen::cp driver(treegen::firstCell()); }},
};

class EndlessLoopOverBudget : public ::testing::TestWithParam<generation> {};

TEST_P(EndlessLoopOverBudget, StopsWithinSixtyFourDivisionsOfCrossingIt) {
    const generation& tested = GetParam();
    tested.startAgain();
    stub_platform::physicalMemory = 2 * lastCellWithinBudget * megabyte;
    stub_platform::residentMemory = [] { return static_cast<std::size_t>(runtime::wholeCellsMarked()) * megabyte; };
    stub_platform::stopRequested = [] { return runtime::wholeCellsMarked() > stopRequestedAfter; };
    runtime::forgetMemoryBudget();

    const testing_support::capturedOutput output;
    bool stoppedByBudget = false;
    try {
        tested.divideWithoutEnd();
    } catch (const runtime::memoryBudgetSpent&) {
        stoppedByBudget = true;
    } catch (const stub_platform::stoppedOnRequest&) {
    }
    EXPECT_TRUE(stoppedByBudget) << "the budget was not looked at in time; a stop request ended the loop after cell "
                                 << runtime::wholeCellsMarked();
    EXPECT_GT(runtime::wholeCellsMarked(), lastCellWithinBudget);
    EXPECT_LE(runtime::wholeCellsMarked(), lastCellWithinBudget + lookedAtEvery * tested.cellsPerDivision);
}

INSTANTIATE_TEST_SUITE_P(Generations, EndlessLoopOverBudget, ::testing::ValuesIn(generations),
                         [](const auto& shown) { return std::string(shown.param.name); });

}  // namespace
