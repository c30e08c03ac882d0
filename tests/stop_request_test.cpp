#include "process.h"
#include "programs.h"
#include "strands.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <array>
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

// An endless program in a terminal of its own, which it leads as a terminal window's command
// does; the test holds the terminal's other end and closes it, as closing the window does.
class programInATerminal {
public:
    programInATerminal(const program& run, bool ignoreHangup) {
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0 || ptsname(master_) == nullptr) {
            return;
        }
        const std::string terminal = ptsname(master_);
        pid_ = fork();
        if (pid_ == 0) {
            setsid();
            const int opened = open(terminal.c_str(), O_RDWR);  // the session's controlling terminal
            dup2(opened, STDOUT_FILENO);
            dup2(opened, STDERR_FILENO);
            signal(SIGHUP, ignoreHangup ? SIG_IGN : SIG_DFL);
            execl(run.path, run.path, static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    ~programInATerminal() {
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) {
            close(master_);
        }
    }

    programInATerminal(const programInATerminal&) = delete;
    programInATerminal& operator=(const programInATerminal&) = delete;

    [[nodiscard]] bool started() const { return pid_ > 0; }

    // Reads what the program shows until more than `bytes` have come; false past the guard.
    bool showed(std::size_t bytes) const {
        std::array<char, 65536> chunk{};
        std::size_t seen = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(hangGuardSeconds);
        while (seen <= bytes && std::chrono::steady_clock::now() < deadline) {
            pollfd readable{master_, POLLIN, 0};
            if (poll(&readable, 1, 100) > 0) {
                const ssize_t got = read(master_, chunk.data(), chunk.size());
                if (got <= 0) {
                    return false;
                }
                seen += static_cast<std::size_t>(got);
            }
        }
        return seen > bytes;
    }

    // Closes the terminal and waits for the program's end: its wait status, or none past the guard.
    std::optional<int> hangUpAndAwaitEnd() {
        close(master_);
        master_ = -1;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(hangGuardSeconds);
        int status = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                ended_ = true;
                return status;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::nullopt;
    }

private:
    int master_ = -1;
    pid_t pid_ = -1;
    bool ended_ = false;
};

TEST_P(EndlessProgramStopping, EndsByTheHangupWhenItsTerminalIsClosed) {
    // The system fails writes to a hung-up terminal before its SIGHUP arrives; the program must
    // still end by that signal, not report a write error to a terminal nobody sees.
    programInATerminal shown(GetParam(), false);
    ASSERT_TRUE(shown.started());
    ASSERT_TRUE(shown.showed(100000));
    const std::optional<int> status = shown.hangUpAndAwaitEnd();
    ASSERT_TRUE(status.has_value()) << "still running after the hangup";
    EXPECT_TRUE(WIFSIGNALED(*status)) << "exited with status " << WEXITSTATUS(*status);
    EXPECT_EQ(WIFSIGNALED(*status) ? WTERMSIG(*status) : 0, SIGHUP);
}

TEST_P(EndlessProgramStopping, ReportsAClosedTerminalWhileTheHangupIsIgnored) {
    programInATerminal shown(GetParam(), true);
    ASSERT_TRUE(shown.started());
    ASSERT_TRUE(shown.showed(100000));
    const std::optional<int> status = shown.hangUpAndAwaitEnd();
    ASSERT_TRUE(status.has_value()) << "still running after the hangup";
    EXPECT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
    EXPECT_EQ(WIFEXITED(*status) ? WEXITSTATUS(*status) : 0, 1);
}

}  // namespace
