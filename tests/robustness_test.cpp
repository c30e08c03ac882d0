#include "process.h"
#include "programs.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <csignal>
#include <filesystem>
#include <fstream>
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

INSTANTIATE_TEST_SUITE_P(Programs, EveryProgram, ::testing::Values(listCapped, listEndless, treeCapped, treeEndless),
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

TEST_P(EndlessReader, DeliversEveryByteToASmallPieceReaderOfANonBlockingPipe) {
    // Reading a thousand bytes at a time leaves the pipe room for only part of a large write:
    // the part not taken must be written again, neither dropped nor repeated.
    launch how(GetParam().path);
    how.nonBlockingOutput = true;
    how.readPieceBytes = 1000;
    const std::string expected = GetParam().cells(300);
    how.readLimit = expected.size();
    const outcome result = testing_support::run(how);
    EXPECT_TRUE(result.out == expected) << "got " << result.out.size() << " bytes, "
                                        << (result.out.size() == expected.size() ? "different" : "not as many");
}

INSTANTIATE_TEST_SUITE_P(Programs, EndlessReader, ::testing::Values(listEndless, treeEndless), programName);

class PartialWrites : public ::testing::TestWithParam<program> {};

TEST_P(PartialWrites, DeliverEveryByteThroughAPipeThatTakesOnlyAPageAtATime) {
    // A non-blocking pipe of one page takes at most 4 KiB of each 64 KiB write: the system's
    // write returns part of a piece every time, and the rest must follow, in order. (The tree
    // programs write a line at a time, which such a pipe takes whole or not at all.)
    launch how(GetParam().path);
    how.arguments = GetParam().arguments;
    how.nonBlockingOutput = true;
    how.outputPipeBytes = 4096;
    how.readPieceBytes = 1000;
    const std::string expected = GetParam().cells(300);
    how.readLimit = expected.size();
    const outcome result = testing_support::run(how);
    ASSERT_NE(result.exitStatus, 126) << "the pipe's size could not be set";
    EXPECT_TRUE(result.out == expected) << "got " << result.out.size() << " bytes, "
                                        << (result.out.size() == expected.size() ? "different" : "not as many");
}

INSTANTIATE_TEST_SUITE_P(Programs, PartialWrites,
                         ::testing::Values(listEndless, treeEndless, testing_support::labEndless), programName);

TEST_P(EndlessReader, EndsQuietlyWhenTheReaderOfASocketLeaves) {
    // A socket's reader that leaves with text unread resets the connection: that is a reader
    // that left, as with a pipe, not a failure to report.
    launch how(GetParam().path);
    how.socketOutput = true;
    how.readLimit = 1000;
    const outcome result = testing_support::run(how);
    EXPECT_TRUE(result.err.empty()) << result.err;
    EXPECT_FALSE(result.exited) << "status " << result.exitStatus;
    EXPECT_EQ(result.signal, SIGPIPE);
}

TEST_P(EndlessReader, ReportsAResetSocketWhileBrokenPipesAreIgnored) {
    launch how(GetParam().path);
    how.socketOutput = true;
    how.readLimit = 1000;
    how.ignoreSigpipe = true;
    expectWriteError(testing_support::run(how), GetParam(), "Connection reset by peer");
}

// The endless programs under a small memory limit: they must stop in order, with every
// cell printed so far delivered whole and numbered without a gap.
enum class limitKind { addressSpace, data };

std::ostream& operator<<(std::ostream& out, limitKind kind) {
    return out << (kind == limitKind::addressSpace ? "ulimit -v" : "ulimit -d");
}

// Where /proc is not mounted (some containers and chroots), the budget must still see the
// limits by what the allocator reports, and stop in order before an allocation fails.
enum class procFiles { readable, hidden };

class EndlessProgramMemory : public ::testing::TestWithParam<std::tuple<program, limitKind, procFiles>> {};

// A script that hides /proc under an empty file system in a mount namespace of its own, then
// runs the program; it ends with 200 where the system does not allow that.
std::string hidingProc(const program& run) {
    const std::string script = ::testing::TempDir() + "hide-proc-" + std::to_string(getpid()) + "-" + run.name + ".sh";
    std::ofstream(script) << "#!/bin/sh\n"
                          << "unshare -m true 2>/dev/null || exit 200\n"
                          << "exec unshare -m sh -c \"mount -t tmpfs none /proc 2>/dev/null || exit 200; exec '"
                          << run.path << "'\"\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script;
}

TEST_P(EndlessProgramMemory, StopsInOrderUnderAMemoryLimit) {
#ifdef CELLSIM_SANITIZED
    GTEST_SKIP() << "sanitizer runtimes reserve more memory than any such limit allows";
#endif
    const auto& [run, kind, proc] = GetParam();
    launch how(proc == procFiles::hidden ? hidingProc(run) : run.path);
    constexpr std::size_t limit = std::size_t{256} << 20;
    (kind == limitKind::addressSpace ? how.addressSpaceLimit : how.dataLimit) = limit;
    const outcome result = testing_support::run(how);
    if (proc == procFiles::hidden) {
        std::filesystem::remove(how.program);
        if (result.exited && result.exitStatus == 200) {
            GTEST_SKIP() << "no right to hide /proc here (needs a mount namespace)";
        }
    }

    EXPECT_FALSE(result.timedOut);
    ASSERT_TRUE(result.exited) << "signal " << result.signal;
    EXPECT_EQ(result.exitStatus, outOfMemoryStatus);
    std::smatch found;
    const std::regex message(std::string(run.name) + ": memory ran out after cell ([0-9]+); stopped\n");
    ASSERT_TRUE(std::regex_match(result.err, found, message)) << result.err;
    const std::size_t lastCell = std::stoul(found[1]);
    EXPECT_GT(lastCell, 1000u);
    // Stopped by the budget between two cells: nothing of a next cell was begun.
    EXPECT_TRUE(result.out == run.cells(lastCell))
        << "output of " << result.out.size() << " bytes is not cells 1 to " << lastCell;
}

INSTANTIATE_TEST_SUITE_P(Programs, EndlessProgramMemory,
                         ::testing::Combine(::testing::Values(listEndless, treeEndless),
                                            ::testing::Values(limitKind::addressSpace, limitKind::data),
                                            ::testing::Values(procFiles::readable, procFiles::hidden)),
                         [](const auto& shown) {
                             return std::string(std::get<0>(shown.param).name) +
                                    (std::get<1>(shown.param) == limitKind::addressSpace ? "_AddressSpace" : "_Data") +
                                    (std::get<2>(shown.param) == procFiles::hidden ? "_WithoutProc" : "");
                         });

// Under the tightest limits the system can start a program with, every one of them either
// finishes (a capped program that fits) or ends in order: the memory message naming the last
// cell printed whole, the cells before it, and at most a part of the next cell. Tree cells
// print while they are made, two a division, so the first of the two is whole once the second
// is begun; the second may be whole too where an allocation of the queue failed after it. Never
// an abort.
struct tinyLimit {
    limitKind kind;
    std::size_t kibibytes;
};

std::ostream& operator<<(std::ostream& out, const tinyLimit& shown) {
    return out << shown.kind << ' ' << shown.kibibytes;
}

class TinyMemoryLimit : public ::testing::TestWithParam<std::tuple<program, tinyLimit>> {};

TEST_P(TinyMemoryLimit, EndsInOrderOnceTheProgramHasStarted) {
#ifdef CELLSIM_SANITIZED
    GTEST_SKIP() << "sanitizer runtimes reserve more memory than any such limit allows";
#endif
    const auto& [run, limit] = GetParam();
    launch how(run.path);
    (limit.kind == limitKind::addressSpace ? how.addressSpaceLimit : how.dataLimit) = limit.kibibytes << 10;
    const outcome result = testing_support::run(how);

    EXPECT_FALSE(result.timedOut);
    ASSERT_TRUE(result.exited) << "signal " << result.signal << "\n" << result.err;
    if (result.exitStatus == 127 && result.err.rfind(run.name, 0) != 0) {
        GTEST_SKIP() << "below what the system needs to start a program: " << result.err;
    }
    if (result.exitStatus == 0) {
        EXPECT_TRUE(run.path == listCapped.path || run.path == treeCapped.path);
        EXPECT_TRUE(result.out == run.cells(7) + testing_support::prompt);
        return;
    }
    ASSERT_EQ(result.exitStatus, outOfMemoryStatus) << result.err;
    std::smatch found;
    const std::regex message(std::string(run.name) + ": memory ran out after cell ([0-9]+); stopped\n");
    ASSERT_TRUE(std::regex_match(result.err, found, message)) << result.err;
    const std::size_t lastCell = std::stoul(found[1]);
    const std::string whole = run.cells(lastCell);
    const bool treeCells = run.path == treeCapped.path || run.path == treeEndless.path;
    const std::string withNext = run.cells(lastCell + 1);
    EXPECT_TRUE(result.out.compare(0, whole.size(), whole) == 0)
        << "cells 1 to " << lastCell << " are not all there (" << result.out.size() << " bytes)";
    const bool withinWhatFollows =
        treeCells ? result.out.size() <= withNext.size() : result.out.size() < withNext.size();
    EXPECT_TRUE(withinWhatFollows && withNext.compare(0, result.out.size(), result.out) == 0)
        << "more than cells 1 to " << lastCell << " and a part of the next (" << result.out.size() << " bytes)";
}

INSTANTIATE_TEST_SUITE_P(
    Programs, TinyMemoryLimit,
    ::testing::Combine(::testing::Values(listCapped, treeCapped, listEndless, treeEndless),
                       ::testing::Values(tinyLimit{limitKind::data, 224}, tinyLimit{limitKind::data, 256},
                                         tinyLimit{limitKind::data, 320}, tinyLimit{limitKind::data, 400},
                                         tinyLimit{limitKind::data, 512}, tinyLimit{limitKind::data, 700},
                                         tinyLimit{limitKind::data, 1000}, tinyLimit{limitKind::data, 1500},
                                         tinyLimit{limitKind::addressSpace, 6144},
                                         tinyLimit{limitKind::addressSpace, 8192},
                                         tinyLimit{limitKind::addressSpace, 12288})),
    [](const auto& shown) {
        const tinyLimit limit = std::get<1>(shown.param);
        return std::string(std::get<0>(shown.param).name) +
               (limit.kind == limitKind::addressSpace ? "_AddressSpace" : "_Data") + std::to_string(limit.kibibytes) +
               "KiB";
    });

}  // namespace
