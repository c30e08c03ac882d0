#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace testing_support {

// A program in a terminal of its own, which it leads as the command of a terminal window does
// (or one started by ssh -t): its standard input, output and error are the terminal, and no
// shell can stop it. The test holds the terminal's other end: it types, reads what is shown,
// and closes it, as closing the window does. POSIX only.
class programInATerminal {
public:
    // Standard input is the terminal too, or else the null device (`program < /dev/null`).
    enum class input { terminal, none };

    explicit programInATerminal(const std::string& path, bool ignoreHangup = false, input from = input::terminal);
    ~programInATerminal();
    programInATerminal(const programInATerminal&) = delete;
    programInATerminal& operator=(const programInATerminal&) = delete;

    [[nodiscard]] bool started() const { return pid_ > 0; }

    // Reads what the program shows until `done(all shown so far)` holds; false if the
    // terminal closed first or past the time-out.
    template <typename Condition>
    bool showsUntil(Condition done, int timeoutSeconds = 120) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
        while (!done(shown_)) {
            if (std::chrono::steady_clock::now() > deadline || readSome(50) < 0) {
                return done(shown_);
            }
        }
        return true;
    }

    void type(const std::string& keys) const;

    // Waits until the terminal hands over single keys (not whole lines); false past the time-out.
    bool takesSingleKeys(int timeoutSeconds = 30);

    // True while the program runs, after reading what it shows for `milliseconds`.
    bool runsAfter(int milliseconds);

    // Waits for the program's end, reading what it shows; its wait status, or none past the
    // time-out.
    std::optional<int> awaitEnd(int timeoutSeconds = 120);

    // Closes the terminal, then waits for the program's end.
    std::optional<int> hangUpAndAwaitEnd(int timeoutSeconds = 120);

    [[nodiscard]] const std::string& shown() const { return shown_; }

private:
    long readSome(int waitMilliseconds);
    bool reaped();

    int master_ = -1;
    int pid_ = -1;
    std::optional<int> status_;
    std::string shown_;
};

}  // namespace testing_support
