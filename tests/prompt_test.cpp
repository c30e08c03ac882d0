#include "process.h"
#include "programs.h"
#include "pseudo_terminal.h"
#include "strands.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

// The closing prompt of the capped programs: it must be visible before the program waits,
// and one character must be enough, also in a real terminal where a key comes without Enter.
namespace {

using testing_support::outcome;
using testing_support::runningProcess;

using testing_support::program;
using testing_support::prompt;

class CappedPrompt : public ::testing::TestWithParam<program> {};

TEST_P(CappedPrompt, ReachesAPipeBeforeTheWaitAndOneByteEndsIt) {
    runningProcess running(testing_support::launch(GetParam().path));
    ASSERT_TRUE(running.readUntilEndsWith(prompt, 60)) << running.outputSoFar().size() << " bytes";
    EXPECT_TRUE(running.stillWaiting());
    running.send("k");
    const outcome result = running.finish(60);
    EXPECT_FALSE(result.timedOut);
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.exitStatus, 0);
}

TEST_P(CappedPrompt, TakesOneByteFromAPipeAndLeavesTheRestForTheNextReader) {
    // { printf qrest; } | { program > /dev/null; cat; }: cat must still get "rest".
    const std::string script = ::testing::TempDir() + "then-cat-" + std::to_string(getpid()) + ".sh";
    std::ofstream(script) << "#!/bin/sh\n'" << GetParam().path << "' > /dev/null\ncat\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    testing_support::launch how(script);
    how.inputText = "qrest\n";
    const outcome result = testing_support::run(how);
    std::filesystem::remove(script);
    EXPECT_EQ(result.out, "rest\n");
    EXPECT_EQ(result.exitStatus, 0);
}

// A tmux server of the test's own, with one pane running a plain shell (dash, which leaves
// the terminal's settings alone) from which the program is started.
class terminalSession {
public:
    static constexpr const char* shellPrompt = "ready>";

    explicit terminalSession(const std::string& program) : server_("cellsim-test-" + std::to_string(getpid())) {
        tmux("-f /dev/null new-session -d -s cells -x 160 -y 50 \"env PS1='" + std::string(shellPrompt) + " ' sh\"");
        tty_ = tmux("display-message -p -t cells '#{pane_tty}'");
        shellIsBack();
        settingsBefore_ = settings();
        tmux("send-keys -t cells '" + program + "; echo status=$?' Enter");
    }

    ~terminalSession() { tmux("kill-server"); }
    terminalSession(const terminalSession&) = delete;
    terminalSession& operator=(const terminalSession&) = delete;

    static bool available() { return std::system("tmux -V > /dev/null 2>&1") == 0; }

    std::string tmux(const std::string& arguments) const {
        return command("tmux -L " + server_ + " " + arguments + " 2>/dev/null");
    }

    // The terminal's settings as stty writes them for restoring.
    std::string settings() const { return command("stty -g < " + tty_); }
    const std::string& settingsBefore() const { return settingsBefore_; }

    std::string screen() const { return tmux("capture-pane -p -t cells"); }

    // Waits until the screen shows `text` at least `times` times; false after the time-out.
    bool screenShows(const std::string& text, std::size_t times = 1) const {
        return eventually([&] { return testing_support::occurrencesOf(screen(), text) >= times; });
    }

    // Waits until the shell shows its prompt on the last line.
    bool shellIsBack() const {
        return eventually([&] {
            std::string shown = screen();
            shown.erase(shown.find_last_not_of(" \n") + 1);
            const std::size_t lastLine = shown.rfind('\n');
            return shown.substr(lastLine == std::string::npos ? 0 : lastLine + 1) == shellPrompt;
        });
    }

    // Waits until `condition` holds; false after the time-out.
    template <typename Condition>
    static bool eventually(Condition condition) {
        // Only a guard against a hang: the condition normally holds within moments.
        for (int tries = 0; tries < 600; ++tries) {
            if (condition()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

private:
    static std::string command(const std::string& line) {
        std::string text;
        if (FILE* pipe = popen(line.c_str(), "r")) {
            std::array<char, 4096> chunk{};
            while (std::fgets(chunk.data(), static_cast<int>(chunk.size()), pipe) != nullptr) {
                text += chunk.data();
            }
            pclose(pipe);
        }
        while (!text.empty() && text.back() == '\n') {
            text.pop_back();
        }
        return text;
    }

    std::string server_;
    std::string tty_;
    std::string settingsBefore_;
};

// The prompt in a real terminal; skipped where tmux is missing.
class CappedPromptInTerminal : public ::testing::TestWithParam<program> {
protected:
    void SetUp() override {
        if (!terminalSession::available()) {
            GTEST_SKIP() << "tmux is not installed";
        }
    }
};

TEST_P(CappedPromptInTerminal, EndsOnASingleKeyInATerminalWithoutEnter) {
    const terminalSession terminal(GetParam().path);
    ASSERT_TRUE(terminal.screenShows(prompt)) << terminal.screen();
    terminal.tmux("send-keys -t cells x");
    EXPECT_TRUE(terminal.screenShows("status=0")) << terminal.screen();
    // The key is not echoed, and the line ends after it, as a console's own prompt does.
    EXPECT_NE(terminal.screen().find(std::string(prompt) + "\nstatus=0"), std::string::npos) << terminal.screen();
    EXPECT_EQ(terminal.settings(), terminal.settingsBefore());
}

TEST_P(CappedPrompt, TakesOneKeyAfterCtrlZWhereNoShellCanStopIt) {
    // Leading its own session (a terminal window's own command, ssh -t), the program cannot be
    // stopped: the system discards the stop and sends no SIGCONT. Ctrl-Z then changes nothing
    // visible, and a single key still ends it.
    testing_support::programInATerminal terminal(GetParam().path);
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(terminal.showsUntil([](const std::string& shown) { return shown.find(prompt) != std::string::npos; }));
    ASSERT_TRUE(terminal.takesSingleKeys());
    terminal.type("\x1a");
    EXPECT_TRUE(terminal.runsAfter(300));
    ASSERT_TRUE(terminal.takesSingleKeys()) << "line mode was left after Ctrl-Z";
    terminal.type("x");
    const std::optional<int> status = terminal.awaitEnd(30);
    ASSERT_TRUE(status.has_value()) << "a single key no longer ends the prompt";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
    // No echo of the key; the line ends after it (a terminal turns the line end into CR LF).
    EXPECT_EQ(terminal.shown().substr(terminal.shown().find(prompt)), std::string(prompt) + "\r\n");
}

TEST_P(CappedPromptInTerminal, LeavesTheTerminalAsItWasWhenInterruptedAtThePrompt) {
    const terminalSession terminal(GetParam().path);
    ASSERT_TRUE(terminal.screenShows(prompt)) << terminal.screen();
    // While it waits, the terminal hands over single keys...
    EXPECT_NE(terminal.settings(), terminal.settingsBefore());
    terminal.tmux("send-keys -t cells C-c");
    // ...and once Ctrl-C has ended it and the shell is back, the terminal is exactly as
    // before: canonical, echo as it was. The shell stops its command list, so no status.
    ASSERT_TRUE(terminal.shellIsBack()) << terminal.screen();
    EXPECT_EQ(terminal.screen().find("status="), std::string::npos);
    EXPECT_EQ(terminal.settings(), terminal.settingsBefore());
}

TEST_P(CappedPromptInTerminal, GivesTheTerminalBackWhileStoppedAndTakesOneKeyAfterFg) {
    const terminalSession terminal(GetParam().path);
    ASSERT_TRUE(terminal.screenShows(prompt)) << terminal.screen();
    terminal.tmux("send-keys -t cells C-z");
    // Stopped (128 + SIGTSTP), with the shell's terminal as it was...
    ASSERT_TRUE(terminal.screenShows("status=" + std::to_string(128 + SIGTSTP))) << terminal.screen();
    ASSERT_TRUE(terminal.shellIsBack()) << terminal.screen();
    EXPECT_EQ(terminal.settings(), terminal.settingsBefore());
    // ...and brought back, it waits for a single key again, without Enter.
    terminal.tmux("send-keys -t cells 'fg; echo resumed=$?' Enter");
    ASSERT_TRUE(terminalSession::eventually([&] { return terminal.settings() != terminal.settingsBefore(); }))
        << "single keys were not taken again";
    EXPECT_EQ(terminal.screen().find("resumed=0"), std::string::npos) << terminal.screen();
    terminal.tmux("send-keys -t cells x");
    EXPECT_TRUE(terminal.screenShows("resumed=0")) << terminal.screen();
    EXPECT_EQ(terminal.settings(), terminal.settingsBefore());
}

TEST_P(CappedPromptInTerminal, WaitsForTheKeyOnATerminalLeftNonBlocking) {
    // A parent may leave the shared terminal non-blocking; a read that would block is then
    // no key.
    if (std::system("python3 -c pass > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "python3 is not installed";
    }
    const terminalSession terminal(
        std::string("python3 -c \"import fcntl, os, sys; fcntl.fcntl(0, fcntl.F_SETFL, os.O_NONBLOCK); "
                    "os.execv(sys.argv[1], sys.argv[1:])\" ") +
        GetParam().path);
    ASSERT_TRUE(terminal.screenShows(prompt)) << terminal.screen();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(terminal.screen().find("status="), std::string::npos) << terminal.screen();
    terminal.tmux("send-keys -t cells x");
    EXPECT_TRUE(terminal.screenShows("status=0")) << terminal.screen();
}

INSTANTIATE_TEST_SUITE_P(Programs, CappedPrompt,
                         ::testing::Values(testing_support::listCapped, testing_support::treeCapped),
                         testing_support::programName);
INSTANTIATE_TEST_SUITE_P(Programs, CappedPromptInTerminal,
                         ::testing::Values(testing_support::listCapped, testing_support::treeCapped),
                         testing_support::programName);

}  // namespace
