#include "process.h"
#include "programs.h"

#include <gtest/gtest.h>

#include <csignal>
#include <ostream>
#include <regex>
#include <string>
#include <tuple>

// How the programs end when their surroundings fail them: output that cannot be written,
// a reader that leaves, memory that runs out.
namespace {

using testing_support::launch;
using testing_support::listCapped;
using testing_support::listEndless;
using testing_support::outcome;
using testing_support::outputMode;
using testing_support::program;
using testing_support::programName;
using testing_support::treeCapped;
using testing_support::treeEndless;

constexpr int writeErrorStatus = 1;
constexpr int outOfMemoryStatus = 3;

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

TEST_P(EveryProgram, NamesItselfInMessagesWhateverItWasStartedAs) {
    launch how(GetParam().path);
    how.output = outputMode::devFull;
    // A path ending in a folder names no program: the program's own file does.
    how.invokedAs = "/some/folder/";
    expectWriteError(testing_support::run(how), GetParam(), "No space left on device");
    // Control characters would reach the terminal as they are.
    how.invokedAs = "\x1b]0;owned\a" + std::string(200, 'x');
    const outcome result = testing_support::run(how);
    EXPECT_EQ(result.err, "?]0;owned?" + std::string(54, 'x') + ": write error: No space left on device\n");
}

INSTANTIATE_TEST_SUITE_P(Programs, EveryProgram,
                         ::testing::Values(listCapped, listEndless, treeCapped, treeEndless),
                         programName);

// The capped programs may hand all their text to the pipe before the reader leaves, so a
// reader that leaves early is a fault only the endless programs must always meet.
class EndlessReader : public ::testing::TestWithParam<program> {};

TEST_P(EndlessReader, ReportsAReaderThatLeftWhileBrokenPipesAreIgnored) {
    launch how(GetParam().path);
    how.readLimit = 1000;
    how.ignoreSigpipe = true;
    expectWriteError(testing_support::run(how), GetParam(), "Broken pipe");
}

TEST_P(EndlessReader, WaitsForALateReaderOnANonBlockingPipe) {
    launch how(GetParam().path);
    how.nonBlockingOutput = true;
    how.readDelayMilliseconds = 1000;
    const std::string expected = GetParam().cells(1000);
    how.readLimit = expected.size();
    const outcome result = testing_support::run(how);
    EXPECT_TRUE(result.out == expected) << "got " << result.out.size() << " bytes";
    EXPECT_TRUE(result.err.empty()) << result.err;
    EXPECT_EQ(result.signal, SIGPIPE);
}

INSTANTIATE_TEST_SUITE_P(Programs, EndlessReader, ::testing::Values(listEndless, treeEndless),
                         programName);

// The endless programs under a small memory limit: they must stop in order, with every
// cell printed so far delivered whole and numbered without a gap.
enum class limitKind { addressSpace, data };

std::ostream& operator<<(std::ostream& out, limitKind kind) {
    return out << (kind == limitKind::addressSpace ? "ulimit -v" : "ulimit -d");
}

class EndlessProgramMemory : public ::testing::TestWithParam<std::tuple<program, limitKind>> {};

TEST_P(EndlessProgramMemory, StopsInOrderUnderAMemoryLimit) {
#ifdef CELLSIM_SANITIZED
    GTEST_SKIP() << "sanitizer runtimes reserve more memory than any such limit allows";
#endif
    const auto& [run, kind] = GetParam();
    launch how(run.path);
    constexpr std::size_t limit = std::size_t{256} << 20;
    (kind == limitKind::addressSpace ? how.addressSpaceLimit : how.dataLimit) = limit;
    const outcome result = testing_support::run(how);

    EXPECT_FALSE(result.timedOut);
    ASSERT_TRUE(result.exited) << "signal " << result.signal;
    EXPECT_EQ(result.exitStatus, outOfMemoryStatus);
    std::smatch found;
    const std::regex message(std::string(run.name) + ": memory ran out after cell ([0-9]+); stopped\n");
    ASSERT_TRUE(std::regex_match(result.err, found, message)) << result.err;
    const std::size_t lastCell = std::stoul(found[1]);
    EXPECT_GT(lastCell, 1000u);
    EXPECT_TRUE(result.out == run.cells(lastCell))
        << "output of " << result.out.size() << " bytes is not cells 1 to " << lastCell;
}

INSTANTIATE_TEST_SUITE_P(
    Programs, EndlessProgramMemory,
    ::testing::Combine(::testing::Values(listEndless, treeEndless),
                       ::testing::Values(limitKind::addressSpace, limitKind::data)),
    [](const auto& shown) {
        return std::string(std::get<0>(shown.param).name) +
               (std::get<1>(shown.param) == limitKind::addressSpace ? "_AddressSpace" : "_Data");
    });

}  // namespace
