#include "expected_listcell.h"
#include "expected_treecell.h"
#include "process.h"

#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>

// How the programs end when their surroundings fail them: output that cannot be written,
// a reader that leaves, memory that runs out, input that is missing.
namespace {

using testing_support::inputMode;
using testing_support::launch;
using testing_support::outcome;
using testing_support::outputMode;

constexpr int writeErrorStatus = 1;
constexpr int outOfMemoryStatus = 3;

struct program {
    const char* name;
    const char* path;
};

std::ostream& operator<<(std::ostream& out, const program& shown) {
    return out << shown.name;
}

const program listCapped{"listcell_capped", LISTCELL_CAPPED};
const program listEndless{"listcell_endless", LISTCELL_ENDLESS};
const program treeCapped{"treecell_capped", TREECELL_CAPPED};
const program treeEndless{"treecell_endless", TREECELL_ENDLESS};

std::string programName(const ::testing::TestParamInfo<program>& info) {
    return info.param.name;
}

void expectWriteError(const outcome& result, const program& run, const std::string& reason) {
    EXPECT_FALSE(result.timedOut);
    EXPECT_TRUE(result.exited) << "signal " << result.signal;
    EXPECT_EQ(result.exitStatus, writeErrorStatus);
    EXPECT_EQ(result.err, std::string(run.name) + ": write error: " + reason + "\n");
}

class EveryProgram : public ::testing::TestWithParam<program> {};

TEST_P(EveryProgram, ReportsAFullDiskAndFails) {
    launch how(GetParam().path);
    how.output = outputMode::devFull;
    expectWriteError(testing_support::run(how), GetParam(), "No space left on device");
}

TEST_P(EveryProgram, ReportsAClosedStandardOutputAndFails) {
    launch how(GetParam().path);
    how.output = outputMode::closed;
    expectWriteError(testing_support::run(how), GetParam(), "Bad file descriptor");
}

INSTANTIATE_TEST_SUITE_P(Programs, EveryProgram,
                         ::testing::Values(listCapped, listEndless, treeCapped, treeEndless),
                         programName);

// The capped programs may hand all their text to the pipe before the reader leaves, so a
// reader that leaves early is a fault only the endless programs must always meet.
class EndlessProgram : public ::testing::TestWithParam<program> {};

TEST_P(EndlessProgram, ReportsAReaderThatLeftWhileBrokenPipesAreIgnored) {
    launch how(GetParam().path);
    how.readLimit = 1000;
    how.ignoreSigpipe = true;
    expectWriteError(testing_support::run(how), GetParam(), "Broken pipe");
}

INSTANTIATE_TEST_SUITE_P(Programs, EndlessProgram, ::testing::Values(listEndless, treeEndless),
                         programName);

class CappedProgram : public ::testing::TestWithParam<program> {};

TEST_P(CappedProgram, EndsWithStatusZeroWhenStandardInputIsClosed) {
    launch how(GetParam().path);
    how.input = inputMode::closed;
    const outcome result = testing_support::run(how);
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_TRUE(result.err.empty()) << result.err;
}

TEST_P(CappedProgram, EndsWithStatusZeroWhenStandardInputIsAtItsEnd) {
    const outcome result = testing_support::run(launch(GetParam().path));
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_TRUE(result.err.empty()) << result.err;
}

INSTANTIATE_TEST_SUITE_P(Programs, CappedProgram, ::testing::Values(listCapped, treeCapped),
                         programName);

// The endless programs under a small address-space limit: they must stop in order, with
// every cell printed so far delivered whole and numbered without a gap.
struct memoryCase {
    program run;
    std::string (*cells)(std::size_t count);
};

std::ostream& operator<<(std::ostream& out, const memoryCase& shown) {
    return out << shown.run.name;
}

std::string treeCells(std::size_t count) {
    std::string text;
    for (std::size_t number = 1; number <= count; ++number) {
        text += testing_support::treeCellText(static_cast<int>(number));
    }
    return text;
}

class EndlessProgramMemory : public ::testing::TestWithParam<memoryCase> {};

TEST_P(EndlessProgramMemory, StopsInOrderUnderAnAddressSpaceLimit) {
#ifdef CELLSIM_SANITIZED
    GTEST_SKIP() << "sanitizer runtimes reserve more address space than any such limit allows";
#endif
    const program& run = GetParam().run;
    launch how(run.path);
    how.addressSpaceLimit = std::size_t{256} << 20;
    const outcome result = testing_support::run(how);

    EXPECT_FALSE(result.timedOut);
    ASSERT_TRUE(result.exited) << "signal " << result.signal;
    EXPECT_EQ(result.exitStatus, outOfMemoryStatus);
    std::smatch found;
    const std::regex message(std::string(run.name) + ": memory ran out after cell ([0-9]+); stopped\n");
    ASSERT_TRUE(std::regex_match(result.err, found, message)) << result.err;
    const std::size_t lastCell = std::stoul(found[1]);
    EXPECT_GT(lastCell, 1000u);
    EXPECT_TRUE(result.out == GetParam().cells(lastCell))
        << "output of " << result.out.size() << " bytes is not cells 1 to " << lastCell;
}

INSTANTIATE_TEST_SUITE_P(
    Programs, EndlessProgramMemory,
    ::testing::Values(memoryCase{listEndless, testing_support::listCellBlocks},
                      memoryCase{treeEndless, treeCells}),
    [](const auto& info) { return std::string(info.param.run.name); });

}  // namespace
