/*
 * Runs programs in child processes, either in one go through run or step by step through
 * runningProcess. Both begin with start, which makes the channels, forks and keeps only the test's
 * ends. Output is then drained by pump or read piece by piece, and collectStatus reaps the child
 * exactly once. A descriptor of -1 means closed and a pid_ of -1 means already collected; the
 * loops and the destructor rely on both marks.
 */
#include "process.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <stdexcept>
#include <vector>

namespace testing_support {
namespace {

using clock = std::chrono::steady_clock;

struct pipeEnds {
    int read = -1;
    int write = -1;
};

pipeEnds makePipe() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    return {ends[0], ends[1]};
}

// A TCP connection over the loopback interface, as a network client gives a program for its
// standard output: {our end, the program's end}. A reader that closes its end with text
// unread resets the connection.
pipeEnds makeLoopbackConnection() {
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    // The port stays 0, so bind picks a free one; getsockname then writes it back into address,
    // where connect finds it. The calls below therefore depend on their order.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    const int client = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0 || client < 0 || bind(listener, generic, length) != 0 || listen(listener, 1) != 0 ||
        getsockname(listener, generic, &length) != 0 || connect(client, generic, length) != 0) {
        throw std::runtime_error("no loopback connection");
    }
    // The connection is already waiting in the listener's queue, so one thread can connect first
    // and accept afterwards without blocking. Flags are not taken over from the listener, hence
    // SOCK_CLOEXEC again.
    const int server = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    close(listener);
    if (server < 0) {
        throw std::runtime_error("accept failed");
    }
    return {client, server};
}

void closeIfOpen(int& descriptor) {
    if (descriptor >= 0) {
        close(descriptor);
        descriptor = -1;
    }
}

[[noreturn]] void becomeProgram(const launch& how, const pipeEnds& in, const pipeEnds& out, const pipeEnds& err) {
    if (how.input == inputMode::text) {
        dup2(in.read, STDIN_FILENO);
    } else {
        close(STDIN_FILENO);
    }
    switch (how.output) {
    case outputMode::captured:
        if (how.nonBlockingOutput) {
            // O_NONBLOCK belongs to the open file description, which dup2 shares, so standard
            // output gets it too. The reading end of a pipe is a separate description and keeps
            // blocking.
            fcntl(out.write, F_SETFL, fcntl(out.write, F_GETFL) | O_NONBLOCK);
        }
#ifdef F_SETPIPE_SZ
        // A size the system refuses ends the child with status 126, so a test cannot go on with a
        // pipe of another capacity. A socket has no pipe size, so asking for one together with
        // socketOutput ends here as well.
        if (how.outputPipeBytes != 0 && fcntl(out.write, F_SETPIPE_SZ, static_cast<int>(how.outputPipeBytes)) < 0) {
            _exit(126);
        }
#endif
        dup2(out.write, STDOUT_FILENO);
        break;
    case outputMode::file: dup2(open(how.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO); break;
    case outputMode::devFull: dup2(open("/dev/full", O_WRONLY), STDOUT_FILENO); break;
    case outputMode::closed: close(STDOUT_FILENO); break;
    }
    dup2(err.write, STDERR_FILENO);
    // Dispositions set to ignore or default outlive exec, as do the limits below. Both are set
    // after the fork, so the test process keeps its own.
    signal(SIGPIPE, how.ignoreSigpipe ? SIG_IGN : SIG_DFL);
    for (const int ignored : how.ignoredSignals) {
        signal(ignored, SIG_IGN);
    }
    if (how.addressSpaceLimit != 0) {
        const rlimit limit{how.addressSpaceLimit, how.addressSpaceLimit};
        setrlimit(RLIMIT_AS, &limit);
    }
    if (how.dataLimit != 0) {
        const rlimit limit{how.dataLimit, how.dataLimit};
        setrlimit(RLIMIT_DATA, &limit);
    }
    const std::string& invokedAs = how.invokedAs.empty() ? how.program : how.invokedAs;
    // execv wants pointers to non-const char. They point into strings owned by how, which must
    // stay unchanged until exec replaces the process; the closing null pointer marks the end of
    // the list.
    std::vector<char*> argv{const_cast<char*>(invokedAs.c_str())};
    for (const std::string& argument : how.arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    execv(how.program.c_str(), argv.data());
    _exit(127);
}

// Plain numbers without a destructor: whoever receives this must close the three descriptors and
// collect the child.
struct started {
    pid_t pid;
    int input;   // our end of its standard input
    int output;  // our end of its standard output
    int error;   // our end of its standard error
};

started start(const launch& how) {
    pipeEnds in = makePipe();
    pipeEnds out = how.socketOutput ? makeLoopbackConnection() : makePipe();
    pipeEnds err = makePipe();
    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("fork failed");
    }
    if (child == 0) {
        becomeProgram(how, in, out, err);
    }
    // The child's ends must be closed here, or reading would never reach the end of its output and
    // the child's input would keep a second reader.
    closeIfOpen(in.read);
    closeIfOpen(out.write);
    closeIfOpen(err.write);
    return {child, in.write, out.read, err.read};
}

// Never negative, since poll takes a negative time-out as waiting for ever. Less than one
// millisecond rounds down to 0, which callers treat as the deadline reached.
int millisecondsUntil(clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Reads standard output (up to `outputLimit` bytes, then our end is closed: the reader
// leaves; at most `pieceSize` bytes a read) and standard error until both end or the deadline
// passes; false on the deadline.
bool pump(int& output, int& error, std::string& out, std::string& err, std::size_t outputLimit, std::size_t pieceSize,
          clock::time_point deadline) {
    std::vector<char> chunk(1 << 16);
    while (output >= 0 || error >= 0) {
        const int wait = millisecondsUntil(deadline);
        if (wait == 0) {
            return false;
        }
        pollfd watched[2] = {{output, POLLIN, 0}, {error, POLLIN, 0}};
        if (poll(watched, 2, wait) < 0 && errno != EINTR) {
            return false;
        }
        for (int i = 0; i < 2; ++i) {
            int& descriptor = i == 0 ? output : error;
            if (descriptor < 0 || watched[i].revents == 0) {
                continue;
            }
            std::string& text = i == 0 ? out : err;
            // The smallest bound wins: with a pieceSize of 4096 and an outputLimit of 10000, full
            // reads take 4096, 4096 and then 1808 bytes. The subtraction cannot wrap, because
            // output is closed as soon as the limit is reached.
            const std::size_t wanted =
                i == 0 ? std::min({chunk.size(), pieceSize, outputLimit - out.size()}) : chunk.size();
            const ssize_t got = read(descriptor, chunk.data(), wanted);
            // Zero is the end of the stream and a negative result an error, such as a reset
            // connection; either one finishes this stream while the other is still read.
            if (got <= 0) {
                closeIfOpen(descriptor);
                continue;
            }
            text.append(chunk.data(), static_cast<std::size_t>(got));
            if (i == 0 && out.size() >= outputLimit) {
                closeIfOpen(descriptor);
            }
        }
    }
    return true;
}

// Whether the program has ended, seen without collecting its status, which stays for
// collectStatus.
bool hasEnded(pid_t pid) {
    // WNOWAIT leaves the child to be collected later. While it still runs, WNOHANG returns 0 with
    // si_pid at 0, which is why info starts zeroed. A failing waitid counts as ended, so a loop
    // waiting on this does not spin.
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != 0;
}

// A status that cannot be read is a failure of the test, never a clean exit.
void collectStatus(pid_t pid, outcome& result) {
    int status = 0;
    pid_t collected = -1;
    do {
        collected = waitpid(pid, &status, 0);
    } while (collected < 0 && errno == EINTR);
    if (collected != pid) {
        throw std::runtime_error("the program's exit status could not be read");
    }
    if (WIFEXITED(status)) {
        result.exited = true;
        result.exitStatus = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
}

}  // namespace

outcome run(const launch& how) {
    started child = start(how);
    // The tests' inputs are far smaller than a pipe holds, so this cannot block.
    if (!how.inputText.empty()) {
        const ssize_t written = write(child.input, how.inputText.data(), how.inputText.size());
        (void)written;
    }
    closeIfOpen(child.input);

    outcome result;
    // Without descriptors poll is just a sleep. The program can fill its pipe meanwhile, and the
    // time-out starts counting only afterwards.
    poll(nullptr, 0, how.readDelayMilliseconds);
    const auto deadline = clock::now() + std::chrono::seconds(how.timeoutSeconds);
    if (!pump(child.output, child.error, result.out, result.err, how.readLimit, how.readPieceBytes, deadline)) {
        result.timedOut = true;
        // collectStatus waits without a deadline, so a program that overran its time has to be
        // killed first.
        kill(child.pid, SIGKILL);
    }
    closeIfOpen(child.output);
    closeIfOpen(child.error);
    collectStatus(child.pid, result);
    return result;
}

// Only the settings that start reads apply here: inputText, readLimit, readPieceBytes,
// readDelayMilliseconds and timeoutSeconds have no effect. Input goes through send, and each
// waiting call brings its own time-out.
runningProcess::runningProcess(const launch& how) {
    const started child = start(how);
    pid_ = child.pid;
    inputDescriptor_ = child.input;
    outputDescriptor_ = child.output;
    errorDescriptor_ = child.error;
}

runningProcess::~runningProcess() {
    // Skipped once awaitEnd or finish has collected the child. Otherwise the waitpid after the
    // kill keeps it from staying behind as a zombie.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    closeIfOpen(inputDescriptor_);
    closeIfOpen(outputDescriptor_);
    closeIfOpen(errorDescriptor_);
}

bool runningProcess::readUntilEndsWith(const std::string& text, int timeoutSeconds) {
    const auto deadline = clock::now() + std::chrono::seconds(timeoutSeconds);
    std::vector<char> chunk(1 << 16);
    // Checked before the first read, so text that already ends the output succeeds at once. Only
    // the very end counts: waiting for "ab" goes on if "abc" has arrived.
    while (output_.size() < text.size() || output_.compare(output_.size() - text.size(), text.size(), text) != 0) {
        pollfd watched{outputDescriptor_, POLLIN, 0};
        if (poll(&watched, 1, millisecondsUntil(deadline)) <= 0) {
            return false;
        }
        const ssize_t got = read(outputDescriptor_, chunk.data(), chunk.size());
        if (got <= 0) {
            return false;
        }
        output_.append(chunk.data(), static_cast<std::size_t>(got));
    }
    return true;
}

bool runningProcess::stillWaiting() {
    pollfd watched{outputDescriptor_, POLLIN, 0};
    // Any event within the 200 milliseconds, a hang-up included, makes poll return something other
    // than 0, so both new output and a closed output count as not waiting.
    const bool quiet = poll(&watched, 1, 200) == 0;
    return quiet && !hasEnded(pid_);
}

void runningProcess::send(const std::string& input) {
    const ssize_t written = write(inputDescriptor_, input.data(), input.size());
    (void)written;
}

// For use before awaitEnd or finish, after which pid_ no longer names the child.
void runningProcess::sendSignal(int signalNumber) {
    kill(pid_, signalNumber);
}

outcome runningProcess::awaitEnd(int timeoutSeconds) {
    outcome result;
    // Holds only what readUntilEndsWith has read; anything the program still has in its pipes
    // stays there, and err remains empty.
    result.out = output_;
    const auto deadline = clock::now() + std::chrono::seconds(timeoutSeconds);
    while (!hasEnded(pid_) && millisecondsUntil(deadline) > 0) {
        poll(nullptr, 0, 20);
    }
    if (millisecondsUntil(deadline) == 0) {
        result.timedOut = true;
        kill(pid_, SIGKILL);
    }
    collectStatus(pid_, result);
    // Once collected, the number may be given to another process, which the destructor must not
    // kill.
    pid_ = -1;
    return result;
}

outcome runningProcess::finish(int timeoutSeconds) {
    outcome result;
    result.out = output_;
    const auto deadline = clock::now() + std::chrono::seconds(timeoutSeconds);
    // npos lifts both the output limit and the piece size. pump sets the two descriptor members to
    // -1 as it closes them, so the destructor passes over them; output_ keeps its earlier text,
    // and only the result holds the rest.
    if (!pump(outputDescriptor_, errorDescriptor_, result.out, result.err, std::string::npos, std::string::npos,
              deadline)) {
        result.timedOut = true;
        kill(pid_, SIGKILL);
    }
    collectStatus(pid_, result);
    pid_ = -1;
    return result;
}

}  // namespace testing_support
