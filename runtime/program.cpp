#include "runtime/program.h"

#include "platform/platform.h"
#include "runtime/output_buffer.h"
#include "runtime/program_name.h"

#include <array>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <new>

namespace runtime {
namespace {

// Puts a buffer behind std::cout for the lifetime of this object; a failed write then
// throws the stream's failure exception out of whatever was printing. Standard error is
// untied from standard output meanwhile: a message about broken output must not first try
// to flush that output. The program flushes it itself before any other message.
class standardOutputRedirect {
public:
    explicit standardOutputRedirect(std::streambuf& buffer)
        : previous_(std::cout.rdbuf(&buffer)), previousTie_(std::cerr.tie(nullptr)) {
        std::cout.exceptions(std::ios::badbit);
    }

    ~standardOutputRedirect() {
        std::cout.exceptions(std::ios::goodbit);
        std::cout.clear();
        std::cout.rdbuf(previous_);
        std::cerr.tie(previousTie_);
    }

    standardOutputRedirect(const standardOutputRedirect&) = delete;
    standardOutputRedirect& operator=(const standardOutputRedirect&) = delete;
    standardOutputRedirect(standardOutputRedirect&&) = delete;
    standardOutputRedirect& operator=(standardOutputRedirect&&) = delete;

private:
    std::streambuf* previous_;
    std::ostream* previousTie_;
};

// Nothing here may allocate: memory may have just run out.
int reportWriteError(const char* program, int error) {
    if (platform::readerLeftQuietly(error)) {
        // The reader has all it wanted; as with SIGPIPE, that is no news for the user.
        return exitReaderLeft;
    }
    std::array<char, 256> reason{};
    std::cerr << program << ": write error: " << platform::describeError(error, reason.data(), reason.size()) << '\n';
    return exitWriteError;
}

// What ending in order needs when memory runs out. Program-wide because the new-handler,
// which takes no arguments, must reach it; set while runCellProgram runs, empty otherwise.
struct runningProgram {
    const char* name = nullptr;
    outputBuffer* buffer = nullptr;
    const std::function<unsigned long long()>* lastCellPrinted = nullptr;
};
runningProgram running;

// Flushes every cell printed so far, names the last whole one and ends the process.
[[noreturn]] void stopForLackOfMemory() {
    if (running.buffer != nullptr && running.buffer->pubsync() != 0) {
        std::_Exit(reportWriteError(running.name, running.buffer->error()));
    }
    std::cerr << running.name << ": memory ran out after cell " << (*running.lastCellPrinted)() << "; stopped\n";
    // Every cell and picture would be released one by one on the way out; the system
    // takes the memory back faster. All output is flushed already.
    std::_Exit(exitOutOfMemory);
}

// Sets `running` and the new-handler for its lifetime. A failed allocation then stops the
// program right where it failed: throwing std::bad_alloc instead would need memory for the
// exception, which under a tight enough limit the C++ runtime cannot find either, and then
// it aborts.
class orderlyStopOnFailedAllocation {
public:
    explicit orderlyStopOnFailedAllocation(const runningProgram& program)
        : previousHandler_(std::set_new_handler(stopForLackOfMemory)) {
        running = program;
    }

    ~orderlyStopOnFailedAllocation() {
        std::set_new_handler(previousHandler_);
        running = runningProgram{};
    }

    orderlyStopOnFailedAllocation(const orderlyStopOnFailedAllocation&) = delete;
    orderlyStopOnFailedAllocation& operator=(const orderlyStopOnFailedAllocation&) = delete;
    orderlyStopOnFailedAllocation(orderlyStopOnFailedAllocation&&) = delete;
    orderlyStopOnFailedAllocation& operator=(orderlyStopOnFailedAllocation&&) = delete;

private:
    std::new_handler previousHandler_;
};

}  // namespace

namespace {

int runWithCheckedOutput(const char* invokedAs, const std::function<void()>& body,
                         const std::function<unsigned long long()>& lastCellPrinted) {
    std::array<char, maximumNameLength + 1> nameBuffer{};
    const char* program = programName(invokedAs, nameBuffer.data(), nameBuffer.size());
    platform::prepareStandardOutput();
    const orderlyStopOnFailedAllocation orderlyStop(runningProgram{program, nullptr, &lastCellPrinted});
    // Under a tight limit even the buffer's allocation can fail: that too is memory
    // running out, and the new-handler ends the program in order.
    outputBuffer buffer(platform::writeToStandardOutput);
    running.buffer = &buffer;
    const standardOutputRedirect redirect(buffer);
    try {
        body();
        std::cout.flush();
        return EXIT_SUCCESS;
    } catch (const std::bad_alloc&) {
        // The memory budget spent.
        stopForLackOfMemory();
    } catch (const std::exception&) {
        // A failed write surfaces as the stream's failure exception. It is recognised by the
        // buffer's record rather than by its type, whose identity differs between library ABIs.
        if (buffer.error() == 0) {
            throw;
        }
        return reportWriteError(program, buffer.error());
    }
}

}  // namespace

int runCellProgram(const char* invokedAs, const std::function<void()>& body,
                   const std::function<unsigned long long()>& lastCellPrinted) {
    // The buffer and the redirection are gone by now, everything written flushed.
    return platform::statusForMain(runWithCheckedOutput(invokedAs, body, lastCellPrinted));
}

}  // namespace runtime
