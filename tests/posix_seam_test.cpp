#include "console/platform.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <functional>

// What the POSIX source of the platform seam does with the process's descriptors and limits,
// each case in a child process of its own, since it changes what the whole process has.
namespace {

// Runs `body` in a child process and returns its exit status, or -1 where it did not exit.
int inChildProcess(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        _exit(body());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

TEST(StandardDescriptors, NothingOpenedLaterTakesThePlaceOfAClosedStandardOutput) {
    // As after `exec 0<&- 1>&-`: standard input closed as well.
    const int status = inChildProcess([] {
        close(STDIN_FILENO);
        close(STDOUT_FILENO);
        console::platform::prepareStandardOutput();
        const int first = open("/dev/zero", O_RDONLY);
        const int second = open("/dev/zero", O_RDONLY);
        if (first == STDOUT_FILENO || second == STDOUT_FILENO) {
            return 1;
        }
        // Standard output still fails as a closed one does.
        return write(STDOUT_FILENO, "x", 1) == -1 ? 0 : 2;
    });
    EXPECT_EQ(status, 0) << "1: a file took standard output's place; 2: standard output took a write";
}

}  // namespace
