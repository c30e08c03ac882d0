/*
 * Runs a program on a new pseudo-terminal and keeps the master end, through which a test types
 * keys, collects output and watches the terminal's settings. Output reaches shown_ through
 * readSome, so the waiting methods keep reading while they poll; a program that filled the
 * terminal's buffer would otherwise block. Once reaped() has collected the wait status, it stays
 * in status_ and marks the pid as spent.
 */
#include "pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

namespace testing_support {

programInATerminal::programInATerminal(const std::string& path, bool ignoreHangup, input from) {
    // O_CLOEXEC keeps the master out of the program, where a copy would hold the terminal open
    // after hangUpAndAwaitEnd closes this one.
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0 || ptsname(master_) == nullptr) {
        return;
    }
    const std::string terminal = ptsname(master_);
    pid_ = fork();
    if (pid_ == 0) {
        // Must precede the open: a session leader without a terminal can acquire one by opening
        // it.
        setsid();
        const int opened = open(terminal.c_str(), O_RDWR);  // the session's controlling terminal
        dup2(from == input::terminal ? opened : open("/dev/null", O_RDONLY), STDIN_FILENO);
        dup2(opened, STDOUT_FILENO);
        dup2(opened, STDERR_FILENO);
        // An ignored signal stays ignored across execl, so both are set here, whatever the test
        // process inherited.
        signal(SIGHUP, ignoreHangup ? SIG_IGN : SIG_DFL);
        signal(SIGPIPE, SIG_DFL);
        execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
}

programInATerminal::~programInATerminal() {
    // A reaped pid may already belong to another process, so it must not be signalled.
    if (pid_ > 0 && !status_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) {
        close(master_);
    }
}

void programInATerminal::type(const std::string& keys) const {
    (void)write(master_, keys.data(), keys.size());
}

// Reads what is there within `waitMilliseconds`: the bytes read, 0 for none, -1 once the
// terminal has closed.
long programInATerminal::readSome(int waitMilliseconds) {
    if (master_ < 0) {
        return -1;
    }
    pollfd readable{master_, POLLIN, 0};
    if (poll(&readable, 1, waitMilliseconds) <= 0) {
        return 0;
    }
    std::array<char, 65536> chunk{};
    const ssize_t got = read(master_, chunk.data(), chunk.size());
    if (got <= 0) {
        return -1;  // EIO: every process has let go of the terminal
    }
    shown_.append(chunk.data(), static_cast<std::size_t>(got));
    return got;
}

bool programInATerminal::takesSingleKeys(int timeoutSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    for (;;) {
        // On the terminal's other end the settings are those of the program's end.
        termios settings{};
        if (tcgetattr(master_, &settings) == 0 && (settings.c_lflag & ICANON) == 0) {
            return true;
        }
        // The read also paces the loop, waiting up to 10 ms a turn.
        if (std::chrono::steady_clock::now() > deadline || readSome(10) < 0) {
            return false;
        }
    }
}

bool programInATerminal::reaped() {
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the program runs, so status_ stays empty.
    if (!status_ && waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = status;
        // What the program wrote before it ended may still wait in the terminal.
        while (readSome(0) > 0) {
        }
    }
    return status_.has_value();
}

bool programInATerminal::runsAfter(int milliseconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < until) {
        if (readSome(20) < 0 || reaped()) {
            break;
        }
    }
    return !reaped();
}

std::optional<int> programInATerminal::awaitEnd(int timeoutSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    while (!reaped() && std::chrono::steady_clock::now() < deadline) {
        if (readSome(20) < 0) {
            // On a closed terminal readSome returns at once; without the sleep this loop would
            // spin.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));  // nothing left to read
        }
    }
    return status_;
}

std::optional<int> programInATerminal::hangUpAndAwaitEnd(int timeoutSeconds) {
    close(master_);
    // Makes readSome report a closed terminal and keeps the destructor from closing the descriptor
    // again.
    master_ = -1;
    return awaitEnd(timeoutSeconds);
}

}  // namespace testing_support
