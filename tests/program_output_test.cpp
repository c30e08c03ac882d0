#include "process.h"
#include "programs.h"
#include "strands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <ostream>
#include <string>
#include <tuple>

// What the programs print, byte for byte, against the text their rules give.
namespace {

using testing_support::inputMode;
using testing_support::launch;
using testing_support::outcome;
using testing_support::program;
using testing_support::prompt;

std::ptrdiff_t firstDifference(const std::string& text, const std::string& expected) {
    const std::size_t common = std::min(text.size(), expected.size());
    return std::mismatch(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(common), expected.begin()).first -
           text.begin();
}

TEST(ListCellCapped, WritesOneHundredFortySevenLineFeedsThenThePromptAlone) {
    const outcome result = testing_support::run(launch(LISTCELL_CAPPED));
    EXPECT_EQ(testing_support::countOf(result.out, '\n'), 147u);
    // The prompt stands alone on line 148, after an empty line, with no line end.
    const std::string ending = testing_support::asWritten("\n\n") + prompt;
    ASSERT_GE(result.out.size(), ending.size());
    EXPECT_EQ(result.out.substr(result.out.size() - ending.size()), ending);
}

TEST(ListCellCapped, OnlyCellsOneTwoAndFourStillCarryStartingTranscriptsInRnaB) {
    const outcome result = testing_support::run(launch(LISTCELL_CAPPED));
    for (int number = 1; number <= 7; ++number) {
        const std::string heading = testing_support::asWritten("\nCell " + std::to_string(number) + "\n\n");
        const std::size_t start = result.out.find(heading);
        ASSERT_NE(start, std::string::npos) << heading;
        const std::size_t end = result.out.find("\nCell ", start + heading.size());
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

// Every capped program with every kind of standard input: seven cells, the prompt, status 0.
class CappedProgram : public ::testing::TestWithParam<std::tuple<program, inputCase>> {};

TEST_P(CappedProgram, PrintsSevenCellsAndThePromptThenEndsWithStatusZero) {
    const auto& [run, input] = GetParam();
    launch how(run.path);
    how.input = input.input;
    how.inputText = input.text;
    const outcome result = testing_support::run(how);
    EXPECT_TRUE(result.out == testing_support::asWritten(run.cells(7)) + prompt)
        << "first difference at byte "
        << firstDifference(result.out, testing_support::asWritten(run.cells(7)) + prompt);
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_TRUE(result.err.empty()) << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    StandardInput, CappedProgram,
    ::testing::Combine(::testing::Values(testing_support::listCapped, testing_support::treeCapped),
                       ::testing::Values(inputCase{"AtItsEnd", inputMode::text, ""},
                                         inputCase{"LineEnd", inputMode::text, "\n"},
                                         inputCase{"LetterAndMore", inputMode::text, "q and more\n"},
                                         inputCase{"Closed", inputMode::closed, ""})),
    [](const auto& shown) { return std::string(std::get<0>(shown.param).name) + "_" + std::get<1>(shown.param).name; });

// The endless programs begin as the capped ones do and go on with consecutive numbers.
struct endlessCase {
    program run;
    std::size_t cells;
};

std::ostream& operator<<(std::ostream& out, const endlessCase& shown) {
    return out << shown.run.name;
}

class EndlessProgram : public ::testing::TestWithParam<endlessCase> {};

TEST_P(EndlessProgram, RunsOnPastTheSeventhCellWithConsecutiveNumbers) {
    // Some thousands of cells, cut off by the reader at a point inside a block.
    const std::string expected = testing_support::asWritten(GetParam().run.cells(GetParam().cells));
    launch how(GetParam().run.path);
#ifdef _WIN32
    how.readLimit = std::size_t{1} << 20;
#else
    how.readLimit = expected.size() - 500;
#endif
    ASSERT_LT(how.readLimit, expected.size());
    const outcome result = testing_support::run(how);
    ASSERT_EQ(result.out.size(), how.readLimit);
    EXPECT_TRUE(result.out == expected.substr(0, how.readLimit))
        << "first difference at byte " << firstDifference(result.out, expected);
    EXPECT_EQ(result.out.find(prompt), std::string::npos);
    // The reader left; the program ended quietly, as a pipeline expects: by SIGPIPE, or where
    // there is none with the status a shell shows for it.
#ifdef _WIN32
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.exitStatus, 141);
#else
    EXPECT_EQ(result.signal, SIGPIPE);
#endif
    EXPECT_TRUE(result.err.empty()) << result.err;
}

INSTANTIATE_TEST_SUITE_P(Programs, EndlessProgram,
                         ::testing::Values(endlessCase{testing_support::listEndless, 5000},
                                           endlessCase{testing_support::treeEndless, 3000}),
                         [](const auto& shown) { return std::string(shown.param.run.name); });

}  // namespace
