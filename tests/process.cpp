/*
 * Starts a program in a forked child whose standard streams are pipes, feeds it its input, and
 * gathers what it writes until both output pipes end or the deadline passes. The pipes are made
 * before the fork, so both processes hold every end and each must let go of those it does not use.
 * The child's status is collected last, once the reading ends are closed.
 */
#include "process.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace testing_support {
namespace {

struct pipeEnds {
    int read = -1;
    int write = -1;
};

// O_CLOEXEC makes the child's spare copies vanish at exec, while the copies dup2 makes stay open.
// A program that inherited in.write would never see the end of its own input.
pipeEnds makePipe() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    return {ends[0], ends[1]};
}

void closeIfOpen(int& descriptor) {
    if (descriptor >= 0) {
        close(descriptor);
        descriptor = -1;
    }
}

[[noreturn]] void startChild(const launch& how, const pipeEnds& in, const pipeEnds& out,
                             const pipeEnds& err) {
    if (how.input == inputMode::text) {
        dup2(in.read, STDIN_FILENO);
    } else {
        close(STDIN_FILENO);
    }
    switch (how.output) {
    case outputMode::captured:
        dup2(out.write, STDOUT_FILENO);
        break;
    case outputMode::devFull: {
        const int full = open("/dev/full", O_WRONLY);
        dup2(full, STDOUT_FILENO);
        break;
    }
    case outputMode::closed:
        close(STDOUT_FILENO);
        break;
    }
    dup2(err.write, STDERR_FILENO);
    // Ignored and default dispositions both survive exec, so SIG_DFL is set explicitly in case the
    // test process itself ignores SIGPIPE.
    signal(SIGPIPE, how.ignoreSigpipe ? SIG_IGN : SIG_DFL);
    if (how.addressSpaceLimit != 0) {
        const rlimit limit{how.addressSpaceLimit, how.addressSpaceLimit};
        setrlimit(RLIMIT_AS, &limit);
    }
    execl(how.program.c_str(), how.program.c_str(), static_cast<char*>(nullptr));
    // Reached only if exec failed. _exit skips the exit handlers and stream buffers copied from
    // the parent.
    _exit(127);
}

}  // namespace

outcome run(const launch& how) {
    pipeEnds in = makePipe();
    pipeEnds out = makePipe();
    pipeEnds err = makePipe();
    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("fork failed");
    }
    if (child == 0) {
        startChild(how, in, out, err);
    }
    // With out.write or err.write still open here, read would never report the end and the loop
    // would run to its deadline.
    closeIfOpen(in.read);
    closeIfOpen(out.write);
    closeIfOpen(err.write);

    // The tests' inputs are far smaller than a pipe holds, so this cannot block.
    if (!how.inputText.empty()) {
        const ssize_t written = write(in.write, how.inputText.data(), how.inputText.size());
        (void)written;
    }
    closeIfOpen(in.write);

    outcome result;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(how.timeoutSeconds);
    std::vector<char> chunk(1 << 16);
    while (out.read >= 0 || err.read >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            result.timedOut = true;
            kill(child, SIGKILL);
            break;
        }
        // poll passes over a negative descriptor, so a stream already closed drops out of the
        // wait.
        pollfd watched[2] = {{out.read, POLLIN, 0}, {err.read, POLLIN, 0}};
        if (poll(watched, 2, static_cast<int>(left.count())) < 0 && errno != EINTR) {
            break;
        }
        for (int i = 0; i < 2; ++i) {
            int& descriptor = i == 0 ? out.read : err.read;
            if (descriptor < 0 || watched[i].revents == 0) {
                continue;
            }
            std::string& text = i == 0 ? result.out : result.err;
            std::size_t wanted = chunk.size();
            if (i == 0) {
                // Keeps the output from passing the limit: with a readLimit of 70000, a first read
                // of 65536 bytes leaves at most 4464 for the next.
                wanted = std::min(wanted, how.readLimit - result.out.size());
            }
            const ssize_t got = read(descriptor, chunk.data(), wanted);
            if (got <= 0) {
                closeIfOpen(descriptor);
                continue;
            }
            text.append(chunk.data(), static_cast<std::size_t>(got));
            if (i == 0 && result.out.size() >= how.readLimit) {
                closeIfOpen(descriptor);  // the reader leaves
            }
        }
    }
    closeIfOpen(out.read);
    closeIfOpen(err.read);

    int status = 0;
    // An interrupted wait is repeated; otherwise the child would stay uncollected and its status
    // unknown.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) {
        result.exited = true;
        result.exitStatus = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
    return result;
}

}  // namespace testing_support
