#include "listgen/cell.h"
#include "listgen/cp.h"
#include "listgen/first_cell.h"
#include "runtime/whole_cells.h"

#include "captured_output.h"
#include "expected_listcell.h"
#include "strands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The division driver as the capped program runs it, in process.
namespace {

using testing_support::capturedOutput;
using testing_support::partner;
using testing_support::reference;
using testing_support::repeated;

TEST(ListDriver, PrintsSevenCellsAndKeepsTheirEightDaughtersQueued) {
    const capturedOutput output;
    const listgen::cp driver(listgen::firstCell());
    EXPECT_EQ(output.text(), testing_support::listCellBlocks(7));
    ASSERT_EQ(driver.cells.size(), 8u);
    for (const listgen::cell& queued : driver.cells) {
        EXPECT_EQ(queued.dna, (std::vector<std::string>{reference, partner, reference, partner}));
        EXPECT_EQ(queued.rnaA.size(), 20u);
    }
}

TEST(ListDriver, ItsLoopTestMarksTheCellsPrintedWholeBeforeEveryDivision) {
    runtime::markWholeCells(0);
    const capturedOutput output;
    const listgen::cp driver(listgen::firstCell());
    // The last look, which ends the loop, comes after the seventh cell.
    EXPECT_EQ(runtime::wholeCellsMarked(), 7u);
}

TEST(ListDriver, CutsAnOddListWithTheExtraElementInTheBackHalf) {
    // Given one element of its own, the first cell's rnaA holds 11 after expression: its
    // daughters receive 5 (front) and 6 (back) and add ten each.
    const capturedOutput output;
    const listgen::cp driver(listgen::cell({reference, partner}, {"first"}, {}, {}, {}, {}, {}, {}, {}));
    const std::string text = output.text();
    const std::string cell2 = text.substr(text.find("\nCell 2\n"), text.find("\nCell 3\n") - text.find("\nCell 2\n"));
    const std::string cell3 = text.substr(text.find("\nCell 3\n"), text.find("\nCell 4\n") - text.find("\nCell 3\n"));
    EXPECT_NE(cell2.find("\n\nfirst " + repeated("GCAUGCGAC", 14) + "\n\n"), std::string::npos) << cell2;
    EXPECT_NE(cell3.find("\n\n" + repeated("GCAUGCGAC", 16) + "\n\n"), std::string::npos) << cell3;
}

}  // namespace
