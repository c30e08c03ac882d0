/*
 * Launches the two tree-cell programs as separate processes and holds their output against the
 * text that treeCellText gives for each cell number. The capped one must print seven cells and the
 * prompt and exit by itself with 0; the endless one is read up to a limit and must then end by
 * signal.
 */
#include "expected_treecell.h"
#include "process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <string>

namespace {

using testing_support::launch;
using testing_support::outcome;
using testing_support::treeCellText;

const std::string prompt = "Press any key . . .";

std::string treeCells(int count) {
    std::string text;
    for (int number = 1; number <= count; ++number) {
        text += treeCellText(number);
    }
    return text;
}

TEST(TreeCellCapped, PrintsSevenCellsThenThePromptByteForByte) {
    const outcome result = testing_support::run(launch(TREECELL_CAPPED));
    EXPECT_EQ(result.out, treeCells(7) + prompt);
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_TRUE(result.err.empty()) << result.err;
}

TEST(TreeCellEndless, RunsOnPastTheSeventhCellWithConsecutiveNumbers) {
    const std::string expected = treeCells(3000);
    launch how(TREECELL_ENDLESS);
    // The limit lies 700 bytes before the end of the expected text, so the program still has
    // output to write when reading stops, and SIGPIPE ends it.
    how.readLimit = expected.size() - 700;
    const outcome result = testing_support::run(how);
    ASSERT_EQ(result.out.size(), how.readLimit);
    EXPECT_TRUE(result.out == expected.substr(0, how.readLimit))
        << "first difference at byte "
        << std::mismatch(result.out.begin(), result.out.end(), expected.begin()).first -
               result.out.begin();
    EXPECT_EQ(result.out.find(prompt), std::string::npos);
    EXPECT_EQ(result.signal, SIGPIPE);
    EXPECT_TRUE(result.err.empty()) << result.err;
}

}  // namespace
