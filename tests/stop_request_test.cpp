#include "process.h"
#include "programs.h"
#include "pseudo_terminal.h"
#include "strands.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <tuple>

// The endless programs asked to stop: they finish the division under way, write every whole
// cell and nothing more, and then end the way the request asks.
namespace {

using testing_support::launch;
using testing_support::outcome;
using testing_support::outputMode;
using testing_support::program;
using testing_support::runningProcess;

constexpr int hangGuardSeconds = 120;

// An endless program writing into a file of the test's own.
class fileRun {
public:
    explicit fileRun(const program& run, std::vector<int> ignored = {})
        : path_(::testing::TempDir() + "cells-" + run.name + "-" + std::to_string(getpid()) + ".txt"),
          process_(startedInto(run, path_, std::move(ignored))) {}
    ~fileRun() { std::filesystem::remove(path_); }
    fileRun(const fileRun&) = delete;
    fileRun& operator=(const fileRun&) = delete;

    // Waits until the file holds more than `bytes`; false if that takes past the guard.
    bool grewPast(std::uintmax_t bytes) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(hangGuardSeconds);
        while (size() <= bytes) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    std::uintmax_t size() const {
        std::error_code ignored;
        const std::uintmax_t bytes = std::filesystem::file_size(path_, ignored);
        return ignored ? 0 : bytes;
    }

    std::string text() const {
        std::ifstream file(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    runningProcess& process() { return process_; }

private:
    static launch startedInto(const program& run, const std::string& path, std::vector<int> ignored) {
        launch how(run.path);
        how.output = outputMode::file;
        how.outputFile = path;
        how.ignoredSignals = std::move(ignored);
        return how;
    }

    std::string path_;
    runningProcess process_;
};

// The file must be exactly cells 1 to N, where N is the number of headings in it.
void expectWholeCells(const program& run, const std::string& text) {
    const std::size_t cells = testing_support::occurrencesOf(text, "Cell ");
    EXPECT_GT(cells, 7u);
    EXPECT_TRUE(text == run.cells(cells)) << "a file of " << text.size() << " bytes is not cells 1 to " << cells;
}

class EndlessStopRequest : public ::testing::TestWithParam<std::tuple<program, int>> {};

TEST_P(EndlessStopRequest, EndsByTheSignalAfterTheLastWholeCell) {
    const auto& [run, signalNumber] = GetParam();
    fileRun cells(run);
    ASSERT_TRUE(cells.grewPast(300000));
    cells.process().sendSignal(signalNumber);
    const outcome result = cells.process().awaitEnd(hangGuardSeconds);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.signal, signalNumber);
    expectWholeCells(run, cells.text());
}

INSTANTIATE_TEST_SUITE_P(Programs, EndlessStopRequest,
                         ::testing::Combine(::testing::Values(testing_support::listEndless,
                                                              testing_support::treeEndless),
                                            ::testing::Values(SIGINT, SIGTERM, SIGHUP)),
                         [](const auto& shown) {
                             const int signalNumber = std::get<1>(shown.param);
                             return std::string(std::get<0>(shown.param).name) + "_" +
                                    (signalNumber == SIGINT    ? "SIGINT"
                                     : signalNumber == SIGTERM ? "SIGTERM"
                                                               : "SIGHUP");
                         });

class EndlessProgramStopping : public ::testing::TestWithParam<program> {};

TEST_P(EndlessProgramStopping, KeepsAnIgnoredHangupIgnored) {
    fileRun cells(GetParam(), {SIGHUP});
    ASSERT_TRUE(cells.grewPast(100000));
    cells.process().sendSignal(SIGHUP);
    // Still at work well after the hangup...
    ASSERT_TRUE(cells.grewPast(cells.size() + 300000));
    // ...and a termination request still ends it in order.
    cells.process().sendSignal(SIGTERM);
    const outcome result = cells.process().awaitEnd(hangGuardSeconds);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.signal, SIGTERM);
    expectWholeCells(GetParam(), cells.text());
}

TEST_P(EndlessProgramStopping, DeliversTheCellsItHeldWhenTheRequestCame) {
    // Paused, the program holds cells written but not yet in the file; asked to stop while
    // paused, it must deliver them, and whole, once it goes on.
    fileRun cells(GetParam());
    ASSERT_TRUE(cells.grewPast(300000));
    cells.process().sendSignal(SIGSTOP);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::uintmax_t sizeWhilePaused = cells.size();
    cells.process().sendSignal(SIGTERM);
    cells.process().sendSignal(SIGCONT);
    const outcome result = cells.process().awaitEnd(hangGuardSeconds);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.signal, SIGTERM);
    const std::string text = cells.text();
    EXPECT_GT(text.size(), sizeWhilePaused) << "the cells held at the request were lost";
    expectWholeCells(GetParam(), text);
}

TEST_P(EndlessProgramStopping, EndsAtASecondRequestWhenItsReaderStoppedReading) {
    // Nobody reads the pipe, so the first request cannot be honoured: the last cells can never
    // be written.
    runningProcess stuck{launch(GetParam().path)};
    std::this_thread::sleep_for(std::chrono::seconds(1));
    stuck.sendSignal(SIGINT);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    stuck.sendSignal(SIGTERM);
    const outcome result = stuck.awaitEnd(hangGuardSeconds);
    EXPECT_FALSE(result.timedOut);
    EXPECT_FALSE(result.exited);
    EXPECT_TRUE(result.signal == SIGINT || result.signal == SIGTERM) << "signal " << result.signal;
}

INSTANTIATE_TEST_SUITE_P(Programs, EndlessProgramStopping,
                         ::testing::Values(testing_support::listEndless, testing_support::treeEndless),
                         testing_support::programName);

TEST_P(EndlessProgramStopping, EndsByTheHangupWhenItsTerminalIsClosed) {
    // The system fails writes to a hung-up terminal before its SIGHUP arrives; the program must
    // still end by that signal, not report a write error to a terminal nobody sees. It is the
    // output's terminal that hung up, whatever its input is.
    using input = testing_support::programInATerminal::input;
    for (const input from : {input::terminal, input::none}) {
        SCOPED_TRACE(from == input::terminal ? "input from the terminal" : "input from /dev/null");
        testing_support::programInATerminal shown(GetParam().path, false, from);
        ASSERT_TRUE(shown.started());
        ASSERT_TRUE(shown.showsUntil([](const std::string& text) { return text.size() > 100000; }));
        const std::optional<int> status = shown.hangUpAndAwaitEnd();
        ASSERT_TRUE(status.has_value()) << "still running after the hangup";
        EXPECT_TRUE(WIFSIGNALED(*status)) << "exited with status " << WEXITSTATUS(*status);
        EXPECT_EQ(WIFSIGNALED(*status) ? WTERMSIG(*status) : 0, SIGHUP);
    }
}

TEST_P(EndlessProgramStopping, ReportsAClosedTerminalWhileTheHangupIsIgnored) {
    testing_support::programInATerminal shown(GetParam().path, true);
    ASSERT_TRUE(shown.started());
    ASSERT_TRUE(shown.showsUntil([](const std::string& text) { return text.size() > 100000; }));
    const std::optional<int> status = shown.hangUpAndAwaitEnd();
    ASSERT_TRUE(status.has_value()) << "still running after the hangup";
    EXPECT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
    EXPECT_EQ(WIFEXITED(*status) ? WEXITSTATUS(*status) : 0, 1);
}

}  // namespace
