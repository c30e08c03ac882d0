#include "runtime/whole_cells.h"
#include "treegen/cell.h"
#include "treegen/compositor.h"
#include "treegen/cp.h"

#include "captured_output.h"
#include "strands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The division driver as the capped program runs it, in process.
namespace {

using testing_support::capturedOutput;
using testing_support::partner;
using testing_support::reference;

// The strands that the cell numbered `number` lists in its Picture 1.
std::string firstPictureStrands(const std::string& text, int number) {
    const std::string heading = "Cell " + std::to_string(number) + "\n\nPicture 1:\n\n";
    const std::size_t start = text.find(heading);
    if (start == std::string::npos) {
        return "(no cell " + std::to_string(number) + ")";
    }
    const std::size_t strands = start + heading.size();
    return text.substr(strands, text.find("\n\n", strands) - strands);
}

TEST(TreeDriver, DaughtersTakeTheFrontAndBackStrandsAndTheMothersPictures) {
    // A first strand with an unknown last base tells the replicated strands apart:
    // S0, complement(S0), complement(S1), S1 = S0, partner with '-', reference, partner.
    const std::string marked = reference.substr(0, 71) + "N";
    const std::string markedComplement = partner.substr(0, 71) + "-";
    // Numbered from 1, as in the program.
    treegen::cell::Number = 0;
    runtime::markWholeCells(0);
    const capturedOutput output;
    const treegen::cell first({marked, partner}, treegen::compositor().composeComposite1(marked));
    const treegen::cp driver(first);
    const std::string text = output.text();

    EXPECT_EQ(treegen::cell::Number, 7);
    EXPECT_EQ(runtime::wholeCellsMarked(), 7u);
    EXPECT_EQ(firstPictureStrands(text, 2), marked + "\n" + markedComplement);
    EXPECT_EQ(firstPictureStrands(text, 3), reference + "\n" + partner);
    EXPECT_EQ(text.find("Cell 8"), std::string::npos);
    ASSERT_EQ(driver.cells.size(), 4u);  // cells 4 to 7, never printed again
    // Cell 2's image was the first cell's daughterImage1, emptied while cell 2 was made.
    EXPECT_TRUE(first.daughterImage1->components.empty());
    EXPECT_TRUE(first.daughterImage2->components.empty());
}

}  // namespace
