/*
 * Runs the two list cell programs as separate processes and compares what they print with the text
 * listCellBlocks builds. The capped program must end by itself after seven cells, whatever state
 * its standard input is in. The endless one is stopped by its reader: readLimit makes the test
 * close the pipe, so that run ends by a signal and has no exit status.
 */
#include "expected_listcell.h"
#include "process.h"
#include "strands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <ostream>
#include <string>

namespace {

using testing_support::inputMode;
using testing_support::launch;
using testing_support::listCellBlocks;
using testing_support::outcome;

const std::string prompt = "Press any key . . .";

TEST(ListCellCapped, PrintsSevenCellsThenThePromptByteForByte) {
    const outcome result = testing_support::run(launch(LISTCELL_CAPPED));
    EXPECT_EQ(result.out, listCellBlocks(7) + prompt);
    // 147 line ends over seven cells make 21 a cell; the prompt adds none.
    EXPECT_EQ(testing_support::countOf(result.out, '\n'), 147u);
    // The prompt stands alone on line 148, after an empty line, with no line end.
    EXPECT_EQ(result.out.substr(result.out.size() - prompt.size() - 2), "\n\n" + prompt);
    EXPECT_TRUE(result.err.empty()) << result.err;
}

TEST(ListCellCapped, OnlyCellsOneTwoAndFourStillCarryStartingTranscriptsInRnaB) {
    const outcome result = testing_support::run(launch(LISTCELL_CAPPED));
    for (int number = 1; number <= 7; ++number) {
        const std::string heading = "\nCell " + std::to_string(number) + "\n\n";
        const std::size_t start = result.out.find(heading);
        ASSERT_NE(start, std::string::npos) << heading;
        // Searching from start + 1 skips this cell's own heading. Cell 7 has no heading after it:
        // end is then npos, and npos - start still exceeds what remains, so substr runs to the end
        // of the output.
        const std::size_t end = result.out.find("\nCell ", start + 1);
        const std::string block = result.out.substr(start, end - start);
        const bool mixed = block.find("GCAUGCGAC GAAUUCGGA") != std::string::npos;
        EXPECT_EQ(mixed, number == 1 || number == 2 || number == 4) << "cell " << number;
    }
}

struct inputCase {
    const char* name;
    inputMode input;
    std::string text;
};

std::ostream& operator<<(std::ostream& out, const inputCase& shown) {
    return out << shown.name;
}

class ListCellCappedInput : public ::testing::TestWithParam<inputCase> {};

TEST_P(ListCellCappedInput, EndsWithStatusZeroAfterThePrompt) {
    launch how(LISTCELL_CAPPED);
    how.input = GetParam().input;
    how.inputText = GetParam().text;
    const outcome result = testing_support::run(how);
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.out, listCellBlocks(7) + prompt);
    EXPECT_TRUE(result.err.empty()) << result.err;
}

// With an empty text the program gets an open pipe that is already at its end; with
// inputMode::closed it has no descriptor 0 at all, so a read fails instead of reporting the end.
INSTANTIATE_TEST_SUITE_P(
    StandardInput, ListCellCappedInput,
    ::testing::Values(inputCase{"AtItsEnd", inputMode::text, ""},
                      inputCase{"LineEnd", inputMode::text, "\n"},
                      inputCase{"OneLetterAndMore", inputMode::text, "q and the rest\n"},
                      inputCase{"Closed", inputMode::closed, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ListCellEndless, RunsOnPastTheSeventhCellWithConsecutiveNumbers) {
    // Some five thousand cells, cut off by the reader at a point inside a block.
    const std::string expected = listCellBlocks(5000);
    launch how(LISTCELL_ENDLESS);
    how.readLimit = expected.size() - 500;
    const outcome result = testing_support::run(how);
    // Fatal, because std::mismatch below needs expected to be at least as long as the output it
    // walks through.
    ASSERT_EQ(result.out.size(), how.readLimit);
    EXPECT_TRUE(result.out == expected.substr(0, how.readLimit))
        << "first difference at byte "
        << std::mismatch(result.out.begin(), result.out.end(), expected.begin()).first -
               result.out.begin();
    EXPECT_EQ(result.out.find(prompt), std::string::npos);
    // The reader left; the program ended quietly by SIGPIPE, as a pipeline expects.
    EXPECT_EQ(result.signal, SIGPIPE);
    EXPECT_TRUE(result.err.empty()) << result.err;
}

}  // namespace
