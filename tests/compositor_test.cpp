/*
 * Checks the two pictures composed from a strand, both as printed text and as a graph of
 * components. The text tests compare with expected strings, while the structure tests walk the
 * children with dynamic_cast to tell groups from leaves. Further tests cover the independence of
 * two pictures from one compositor and strands that are short or hold no bases.
 */
#include "treegen/compositor.h"

#include "expected_treecell.h"
#include "printed_picture.h"
#include "strands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

using testing_support::countOf;
using testing_support::groupLine;
using testing_support::printed;
using testing_support::reference;
using treegen::component;
using treegen::composite;

// Every component reachable from `root`, itself included.
std::set<const component*> reachable(const composite* root) {
    // A set keeps each address once, so a leaf held ten times counts as one component. The
    // recursion keeps no record of groups already entered and relies on the picture having no
    // cycles.
    std::set<const component*> found{root};
    for (const component* element : root->components) {
        if (const auto* group = dynamic_cast<const composite*>(element)) {
            const std::set<const component*> below = reachable(group);
            found.insert(below.begin(), below.end());
        } else {
            found.insert(element);
        }
    }
    return found;
}

// A group is `count` references to one single leaf.
void expectGroupOfOneLeaf(const component* element, std::size_t count) {
    const auto* group = dynamic_cast<const composite*>(element);
    // A failed ASSERT leaves only this helper, not the calling test, which goes on to its next
    // group.
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->components.size(), count);
    // Taking the front is valid because the size was just matched with `count`, which the callers
    // give as 10 or 20.
    const component* leaf = group->components.front();
    EXPECT_EQ(dynamic_cast<const composite*>(leaf), nullptr);
    EXPECT_TRUE(std::all_of(group->components.begin(), group->components.end(),
                            [leaf](const component* held) { return held == leaf; }));
}

TEST(FullPicture, OfTheReferenceStrandShowsItsGeneProductsTenTimesEach) {
    const std::string text = printed(*treegen::compositor().composeComposite1(reference));
    EXPECT_EQ(text, testing_support::fullPictureOfReference());
    EXPECT_EQ(text.size(), 400u);
    // Two line ends for each of the eight groups, two for the inner composite and two for the
    // root: 16 + 2 + 2 = 20.
    EXPECT_EQ(countOf(text, '\n'), 20u);
}

TEST(FullPicture, IsARootHoldingOneInnerCompositeOfEightGroupsOfTen) {
    // The temporary compositor is destroyed at the end of this statement, so the picture has to
    // outlive its maker.
    const composite* root = treegen::compositor().composeComposite1(reference);
    ASSERT_EQ(root->components.size(), 1u);
    const auto* inner = dynamic_cast<const composite*>(root->components.front());
    ASSERT_NE(inner, nullptr);
    ASSERT_EQ(inner->components.size(), 8u);
    for (const component* group : inner->components) {
        expectGroupOfOneLeaf(group, 10);
    }
    EXPECT_EQ(reachable(root).size(), 18u);  // 8 leaves, 8 groups, the inner composite, the root
}

TEST(ThreeGroupPicture, OfTheReferenceStrandShowsThreeLongProteinsTwentyTimesEach) {
    const std::string text = printed(*treegen::compositor().composeComposite2(reference));
    EXPECT_EQ(text, testing_support::threeGroupPictureOfReference());
    // Each leaf prints nine letters and a blank: 3 groups * 20 * 10 = 600 characters, plus 6 line
    // ends from the groups and 2 from the root.
    EXPECT_EQ(text.size(), 608u);
    EXPECT_EQ(countOf(text, '\n'), 8u);
}

TEST(ThreeGroupPicture, IsARootHoldingThreeGroupsOfTwenty) {
    const composite* root = treegen::compositor().composeComposite2(reference);
    ASSERT_EQ(root->components.size(), 3u);
    for (const component* group : root->components) {
        expectGroupOfOneLeaf(group, 20);
    }
    // Three leaves, three groups and the root.
    EXPECT_EQ(reachable(root).size(), 7u);
}

TEST(Compositor, TwoCallsShareNoComponentAndEditingOneLeavesTheOther) {
    treegen::compositor maker;
    composite* first = maker.composeComposite1(reference);
    composite* second = maker.composeComposite1(reference);
    const std::set<const component*> inFirst = reachable(first);
    for (const component* part : reachable(second)) {
        // Comparing addresses also covers the leaves: even an equal marker such as X must be a
        // separate object in each picture.
        EXPECT_EQ(inFirst.count(part), 0u);
    }
    EXPECT_EQ(printed(*first), printed(*second));

    // The root's only child is the inner composite, so unlinking it leaves just the root's own two
    // line ends.
    first->eraseComponent(first->components.begin());
    EXPECT_EQ(printed(*first), "\n\n");
    EXPECT_EQ(printed(*second), testing_support::fullPictureOfReference());
}

TEST(Compositor, AStrandWithoutBasesGivesDashesAndStillTheMarkers) {
    // 72 letters fill every window, so the pieces keep their full lengths of nine and three and
    // only their letters turn into dashes.
    const std::string noBases(72, 'n');
    treegen::compositor maker;
    EXPECT_EQ(printed(*maker.composeComposite1(noBases)),
              groupLine("---------", 10) + groupLine("---------", 10) + groupLine("---", 10) + groupLine("---", 10) +
                  groupLine("---", 10) + groupLine("X", 10) + groupLine("Y", 10) + groupLine("Z", 10) + "\n\n\n\n");
    EXPECT_EQ(printed(*maker.composeComposite2(noBases)),
              groupLine("---------", 20) + groupLine("---------", 20) + groupLine("---------", 20) + "\n\n");
}

TEST(Compositor, AStrandOfFiftyFourBasesStillGivesAllEightGroups) {
    // The picture equals that of the whole reference strand, so nothing beyond the first 54 bases
    // affects it.
    EXPECT_EQ(printed(*treegen::compositor().composeComposite1(reference.substr(0, 54))),
              testing_support::fullPictureOfReference());
}

// Outside what the programs ever pass: windows beyond a short strand's end are empty.
TEST(Compositor, WindowsBeyondTheEndOfAShortStrandAreEmpty) {
    treegen::compositor maker;
    // TAC is transcribed letter by letter to AUG and fills the first window exactly. The empty
    // leaves still print their blanks, and X, Y and Z do not depend on the strand.
    EXPECT_EQ(printed(*maker.composeComposite1("TAC")), groupLine("AUG", 10) + groupLine("", 10) + groupLine("", 10) +
                                                            groupLine("", 10) + groupLine("", 10) + groupLine("X", 10) +
                                                            groupLine("Y", 10) + groupLine("Z", 10) + "\n\n\n\n");
    // The window at 3 holds the last base alone, a piece of one letter; those at 6 and 9 are empty.
    EXPECT_EQ(printed(*maker.composeComposite2("ACGT")),
              groupLine("-", 20) + groupLine("", 20) + groupLine("", 20) + "\n\n");
}

}  // namespace
