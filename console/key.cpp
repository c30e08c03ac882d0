#include "console/key.h"

#include <array>
#include <csignal>
#include <iostream>
#include <termios.h>
#include <unistd.h>

namespace console {
namespace {

// Signals that end a program waiting at its prompt, typed or sent.
constexpr std::array<int, 4> endingSignals{SIGINT, SIGQUIT, SIGTERM, SIGHUP};

// The settings to put back from a signal handler, which can reach no other state.
termios savedSettings{};

extern "C" void restoreTerminalAndDie(int signalNumber) {
    // Nothing can be done about a failure here: the program is ending either way.
    (void)tcsetattr(STDIN_FILENO, TCSANOW, &savedSettings);
    (void)signal(signalNumber, SIG_DFL);
    (void)raise(signalNumber);
}

// Holds the terminal in non-canonical mode for its lifetime; a signal during that time
// restores the terminal before it takes its usual effect.
class singleKeyMode {
public:
    singleKeyMode() {
        struct sigaction restoring {};
        restoring.sa_handler = restoreTerminalAndDie;
        sigemptyset(&restoring.sa_mask);
        for (std::size_t i = 0; i < endingSignals.size(); ++i) {
            sigaction(endingSignals[i], nullptr, &previousActions_[i]);
            // A signal ignored from the start (a background job, nohup) cannot end the wait.
            if (previousActions_[i].sa_handler != SIG_IGN) {
                sigaction(endingSignals[i], &restoring, nullptr);
            }
        }
        termios singleKey = savedSettings;
        singleKey.c_lflag &= ~static_cast<tcflag_t>(ICANON);
        singleKey.c_cc[VMIN] = 1;
        singleKey.c_cc[VTIME] = 0;
        tcsetattr(STDIN_FILENO, TCSANOW, &singleKey);
    }

    ~singleKeyMode() {
        tcsetattr(STDIN_FILENO, TCSANOW, &savedSettings);
        for (std::size_t i = 0; i < endingSignals.size(); ++i) {
            sigaction(endingSignals[i], &previousActions_[i], nullptr);
        }
    }

    singleKeyMode(const singleKeyMode&) = delete;
    singleKeyMode& operator=(const singleKeyMode&) = delete;
    singleKeyMode(singleKeyMode&&) = delete;
    singleKeyMode& operator=(singleKeyMode&&) = delete;

private:
    std::array<struct sigaction, endingSignals.size()> previousActions_{};
};

}  // namespace

void promptForKey() {
    std::cout << "Press any key . . .";
    std::cout.flush();
    waitForKey();
}

void waitForKey() {
    if (isatty(STDIN_FILENO) == 1 && tcgetattr(STDIN_FILENO, &savedSettings) == 0) {
        const singleKeyMode mode;
        std::cin.get();
        return;
    }
    std::cin.get();
}

}  // namespace console
