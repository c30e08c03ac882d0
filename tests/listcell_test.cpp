#include "genes/bases.h"
#include "genes/reference_strand.h"
#include "listgen/cell.h"
#include "listgen/first_cell.h"

#include "strands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::partner;
using testing_support::reference;
using strings = std::vector<std::string>;
using chars = std::vector<char>;

strings times(int count, const std::string& element) {
    return strings(static_cast<std::size_t>(count), element);
}

strings joined(strings front, const strings& back) {
    front.insert(front.end(), back.begin(), back.end());
    return front;
}

listgen::cell fromStrands(strings dna) {
    return listgen::cell(std::move(dna), {}, {}, {}, {}, {}, {}, {}, {});
}

TEST(ListCell, FirstCellHoldsTwentyOfEveryProductAndTheReplicatedHelix) {
    const listgen::cell first = listgen::firstCell();
    EXPECT_EQ(first.dna, (strings{reference, partner, reference, partner}));
    EXPECT_EQ(first.rnaA, times(20, "GCAUGCGAC"));
    EXPECT_EQ(first.rnaB, joined(times(10, "GCAUGCGAC"), times(10, "GAAUUCGGA")));
    EXPECT_EQ(first.proteinA, times(20, "HIK"));
    EXPECT_EQ(first.proteinB, times(20, "LMN"));
    EXPECT_EQ(first.proteinC, times(20, "PQR"));
    EXPECT_EQ(first.moleculeX, chars(20, 'X'));
    EXPECT_EQ(first.moleculeY, chars(20, 'Y'));
    EXPECT_EQ(first.moleculeZ, chars(20, 'Z'));
}

// The first list cell is given its partner strand rather than making it: whatever the
// built-in strand is changed to, the stored partner must be that strand paired base by base.
TEST(ListCell, StoredPartnerIsTheBuiltInStrandPairedBaseByBase) {
    std::string paired = genes::referenceStrand;
    for (char& base : paired) {
        base = genes::complementBase(base);
    }
    EXPECT_EQ(std::string(listgen::partnerStrand), paired);
}

TEST(ListCell, ExpressionAppendsTenProductsBehindWhatWasPassedIn) {
    const listgen::cell made({reference, partner}, {"r1", "r2"}, {"b"}, {"pa"}, {}, {"pc1", "pc2"}, {'1'}, {},
                             {'3', '4'});
    EXPECT_EQ(made.rnaA, joined({"r1", "r2"}, times(10, "GCAUGCGAC")));
    EXPECT_EQ(made.rnaB, joined({"b"}, times(10, "GAAUUCGGA")));
    EXPECT_EQ(made.proteinA, joined({"pa"}, times(10, "HIK")));
    EXPECT_EQ(made.proteinB, times(10, "LMN"));
    EXPECT_EQ(made.proteinC, joined({"pc1", "pc2"}, times(10, "PQR")));
    EXPECT_EQ(made.moleculeX, (chars{'1', 'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X'}));
    EXPECT_EQ(made.moleculeY, chars(10, 'Y'));
    EXPECT_EQ(made.moleculeZ, (chars{'3', '4', 'Z', 'Z', 'Z', 'Z', 'Z', 'Z', 'Z', 'Z', 'Z', 'Z'}));
}

TEST(ListCell, ReplicationInsertsBothComplementsBehindTheFirstStrandOnly) {
    // Strands of 72 letters, so that every gene window exists.
    const std::string a = reference;
    const std::string b = std::string(36, 'A') + std::string(36, 'C');
    const std::string c = std::string(72, 'G');
    const listgen::cell made = fromStrands({a, b, c});
    EXPECT_EQ(made.dna, (strings{a, partner, std::string(36, 'T') + std::string(36, 'G'), b, c}));
}

TEST(ListCell, ReplicationMarksForeignBasesInTheComplements) {
    const std::string odd = reference.substr(0, 70) + "xN";
    const listgen::cell made = fromStrands({odd, reference});
    EXPECT_EQ(made.dna, (strings{odd, partner.substr(0, 70) + "--", partner, reference}));
}

TEST(ListCell, EveryWindowComesFromTheFirstStrand) {
    const listgen::cell made = fromStrands({partner, reference});
    // The gene windows of the partner strand, transcribed and translated.
    EXPECT_EQ(made.rnaA, times(10, "CGUACGCUG"));
    EXPECT_EQ(made.rnaB, times(10, "CUUAAGCCU"));
    EXPECT_EQ(made.proteinA, times(10, "VYF"));
    EXPECT_EQ(made.proteinB, times(10, "DYL"));
    EXPECT_EQ(made.proteinC, times(10, "GVS"));
    EXPECT_EQ(made.moleculeX, chars(10, 'X'));
    EXPECT_EQ(made.dna, (strings{partner, reference, partner, reference}));
}

// Outside what the programs ever build: a cell with a short lone strand, or none, expresses
// the windows it has (empty ones beyond the strand's end) and pairs what strands it has.
TEST(ListCell, ALoneShortStrandGivesEmptyWindowsAndOneComplement) {
    const listgen::cell made = fromStrands({"TAC"});
    EXPECT_EQ(made.dna, (strings{"TAC", "ATG"}));
    EXPECT_EQ(made.rnaA, times(10, "AUG"));
    EXPECT_EQ(made.rnaB, times(10, ""));
    EXPECT_EQ(made.proteinC, times(10, ""));
    EXPECT_EQ(made.moleculeZ, chars(10, 'Z'));
}

TEST(ListCell, ACellWithoutStrandsStillMakesItsMarkers) {
    const listgen::cell made = fromStrands({});
    EXPECT_TRUE(made.dna.empty());
    EXPECT_EQ(made.rnaA, times(10, ""));
    EXPECT_EQ(made.moleculeX, chars(10, 'X'));
}

}  // namespace
