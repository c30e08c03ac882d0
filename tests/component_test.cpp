/*
 * Checks the text that leaves and composites write, and how adding and erasing change a
 * composite's list of children. The components are locals of each test and the composites hold
 * only their addresses, so one leaf can stand several times in a group or in several groups. A
 * composite writes its children in order, then two line ends of its own.
 */
#include "treegen/component.h"

#include "printed_picture.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <ostream>
#include <string>

namespace {

using testing_support::printed;
using treegen::composite;
using treegen::monomer;
using treegen::polymer;

TEST(Leaves, PrintTheirContentFollowedByOneBlank) {
    EXPECT_EQ(printed(monomer('X')), "X ");
    EXPECT_EQ(printed(polymer("HIK")), "HIK ");
    // The blank is written even after empty content, so an empty leaf still shows.
    EXPECT_EQ(printed(polymer("")), " ");
}

TEST(Composite, EmptyPrintsOnlyTwoLineEnds) {
    EXPECT_EQ(printed(composite()), "\n\n");
}

TEST(Composite, ALeafHeldThreeTimesPrintsThreeTimesOnOneLine) {
    monomer y('Y');
    composite group;
    group.addComponent(&y);
    group.addComponent(&y);
    group.addComponent(&y);
    EXPECT_EQ(group.components.size(), 3u);
    EXPECT_EQ(printed(group), "Y Y Y \n\n");
}

TEST(Composite, NestedGroupsAddTwoLineEndsPerLevel) {
    polymer hik("HIK");
    monomer x('X');
    composite inner;
    inner.addComponent(&hik);
    inner.addComponent(&x);
    composite middle;
    middle.addComponent(&inner);
    composite outer;
    outer.addComponent(&middle);
    outer.addComponent(&hik);
    // The inner group gives "HIK X " and two line ends, and the middle one adds two more, hence
    // four.
    EXPECT_EQ(printed(middle), "HIK X \n\n\n\n");
    EXPECT_EQ(printed(outer), "HIK X \n\n\n\nHIK \n\n");
}

TEST(Composite, ErasingUnlinksOneElementAndLeavesTheComponentAlive) {
    polymer a("AAA");
    polymer b("BBB");
    composite picture;
    picture.addComponent(&a);
    composite elsewhere;
    elsewhere.addComponent(&a);

    picture.addComponent(&b);
    // The leaf `a` was added first, so begin() is its place here.
    picture.eraseComponent(picture.components.begin());

    ASSERT_EQ(picture.components.size(), 1u);
    EXPECT_EQ(picture.components.front(), &b);
    EXPECT_EQ(printed(picture), "BBB \n\n");
    EXPECT_EQ(printed(a), "AAA ");
    EXPECT_EQ(printed(elsewhere), "AAA \n\n");
}

TEST(Composite, ErasingOneOccurrenceKeepsTheOthers) {
    monomer z('Z');
    composite group;
    group.addComponent(&z);
    group.addComponent(&z);
    // Erasing goes by position; removal by value would take both entries.
    group.eraseComponent(group.components.begin());
    ASSERT_EQ(group.components.size(), 1u);
    EXPECT_EQ(group.components.front(), &z);
    EXPECT_EQ(printed(group), "Z \n\n");
}

TEST(Composite, ErasesExactlyThePositionGiven) {
    monomer p('P');
    monomer q('Q');
    monomer r('R');
    composite group;
    group.addComponent(&p);
    group.addComponent(&q);
    group.addComponent(&r);
    group.eraseComponent(std::next(group.components.begin()));
    EXPECT_EQ(printed(group), "P R \n\n");
}

}  // namespace
