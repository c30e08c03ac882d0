/*
 * Makes cells in process and checks what construction prints and leaves behind: the number taken,
 * the emptied image, the replicated strands and the two daughter pictures. All tests but the last
 * go through makeCell, which returns the cell with its captured text. The cell counter is shared
 * by the whole process, so tests compare it with a value read earlier, not with a fixed number.
 */
#include "treegen/cell.h"
#include "treegen/compositor.h"

#include "captured_output.h"
#include "expected_treecell.h"
#include "printed_picture.h"
#include "strands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::capturedOutput;
using testing_support::partner;
using testing_support::printed;
using testing_support::reference;
using strings = std::vector<std::string>;

// A cell of the reference helix with a fresh full picture, and what it printed.
struct madeCell {
    treegen::cell made;
    std::string text;
};

madeCell makeCell(strings dna = {reference, partner}) {
    // The picture comes from the reference strand whatever dna holds, so a test that passes other
    // strands varies the strands alone.
    treegen::composite* picture = treegen::compositor().composeComposite1(reference);
    const capturedOutput output;
    treegen::cell made(std::move(dna), picture);
    // Copying the cell into the result neither prints nor takes a number; only the constructor
    // from strands and a picture does.
    return {made, output.text()};
}

TEST(TreeCell, PrintsItsThreePicturesUnderTheNextNumber) {
    const int before = treegen::cell::Number;
    const madeCell result = makeCell();
    EXPECT_EQ(treegen::cell::Number, before + 1);
    EXPECT_EQ(result.text, testing_support::treeCellText(before + 1));
}

TEST(TreeCell, CopiesAndAssignmentShareThePicturesAndLeaveTheNumberAlone) {
    const madeCell first = makeCell();
    madeCell second = makeCell();
    const int made = treegen::cell::Number;
    const capturedOutput output;

    treegen::cell copy = first.made;
    second.made = first.made;

    EXPECT_EQ(treegen::cell::Number, made);
    EXPECT_EQ(output.text(), "");
    // The picture pointers must be identical, while dna is compared by value, as each copy has its
    // own vector.
    for (const treegen::cell* sharing : {&copy, &second.made}) {
        EXPECT_EQ(sharing->image, first.made.image);
        EXPECT_EQ(sharing->daughterImage1, first.made.daughterImage1);
        EXPECT_EQ(sharing->daughterImage2, first.made.daughterImage2);
        EXPECT_EQ(sharing->dna, first.made.dna);
    }
}

TEST(TreeCell, EndsWithAnEmptyImageFourStrandsAndTwoEqualButSeparateDaughterPictures) {
    const madeCell result = makeCell();
    EXPECT_TRUE(result.made.image->components.empty());
    EXPECT_EQ(printed(*result.made.image), "\n\n");
    EXPECT_EQ(result.made.dna, (strings{reference, partner, reference, partner}));
    EXPECT_NE(result.made.daughterImage1, result.made.daughterImage2);
    EXPECT_EQ(printed(*result.made.daughterImage1), testing_support::fullPictureOfReference());
    EXPECT_EQ(printed(*result.made.daughterImage2), testing_support::fullPictureOfReference());
}

TEST(TreeCell, ForeignBasesBecomeDashesInTheInsertedComplementsOnly) {
    const std::string odd = reference.substr(0, 71) + "u";
    const madeCell result = makeCell({odd, partner});
    // The order is S0, complement(S0), complement(S1), S1. The 'u' at index 71 stays in the first
    // strand and gives '-' in the second; the third is paired from the intact partner and so
    // equals the reference.
    EXPECT_EQ(result.made.dna, (strings{odd, partner.substr(0, 71) + "-", reference, partner}));
}

TEST(TreeCell, ADaughterTakesTheMothersDaughterPictureAsItsOwnImage) {
    const madeCell mother = makeCell();
    const capturedOutput output;
    const treegen::cell daughter({reference, partner}, mother.made.daughterImage1);
    EXPECT_EQ(daughter.image, mother.made.daughterImage1);
    // The daughter emptied it while she was made; the mother sees the same tree.
    EXPECT_EQ(printed(*mother.made.daughterImage1), "\n\n");
    EXPECT_EQ(printed(*mother.made.daughterImage2), testing_support::fullPictureOfReference());
}

// Outside what the programs ever build: a lone short strand and an empty picture.
TEST(TreeCell, ALoneShortStrandAndAnEmptyPictureStillGiveAWholeCell) {
    // With no element in front of it, the three-group picture that the constructor adds is itself
    // the first and is erased before Picture 2 prints; the later erase then meets an empty list.
    treegen::composite* empty = treegen::compositor().composeComposite2(reference);
    empty->components.clear();
    const capturedOutput output;
    const treegen::cell made({"TAC"}, empty);
    EXPECT_EQ(made.dna, (strings{"TAC", "ATG"}));
    EXPECT_TRUE(made.image->components.empty());
    // Four line ends follow ATG: its own, the empty line after the strands and the two that close
    // the empty image.
    EXPECT_NE(output.text().find("Picture 3:\n\nTAC\nATG\n\n\n\n"), std::string::npos) << output.text();
}

}  // namespace
