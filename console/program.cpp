#include "console/program.h"

#include "console/descriptor_buffer.h"

#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <iostream>
#include <new>
#include <unistd.h>

namespace console {
namespace {

const char* baseName(const char* path) {
    if (path == nullptr || *path == '\0') {
        return "cellsim";
    }
    const char* slash = std::strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
}

// With standard output closed, the next file the program opens would take its number
// and receive the cells. A read-only /dev/null holds the place, so writes fail as they should.
void holdStandardOutputPlace() {
    if (fcntl(STDOUT_FILENO, F_GETFD) == -1) {
        const int placeholder = ::open("/dev/null", O_RDONLY);
        if (placeholder >= 0 && placeholder != STDOUT_FILENO) {
            ::close(placeholder);
        }
    }
}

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
    std::cerr << program << ": write error: " << std::strerror(error) << '\n';
    return exitWriteError;
}

}  // namespace

int runCellProgram(const char* invokedAs, const std::function<void()>& body,
                   const std::function<unsigned long long()>& lastCellPrinted) {
    const char* program = baseName(invokedAs);
    holdStandardOutputPlace();
    descriptorBuffer buffer(STDOUT_FILENO);
    const standardOutputRedirect redirect(buffer);
    try {
        body();
        std::cout.flush();
        return EXIT_SUCCESS;
    } catch (const std::bad_alloc&) {
        if (buffer.pubsync() != 0) {
            return reportWriteError(program, buffer.error());
        }
        std::cerr << program << ": memory ran out after cell " << lastCellPrinted()
                  << "; stopped\n";
        // Every cell and picture would be released one by one on the way out; the system
        // takes the memory back faster. All output is flushed already.
        std::_Exit(exitOutOfMemory);
    } catch (const std::exception&) {
        // A failed write surfaces as the stream's failure exception. It is recognised by the
        // buffer's record rather than by its type, whose identity differs between library ABIs.
        if (buffer.error() == 0) {
            throw;
        }
        return reportWriteError(program, buffer.error());
    }
}

}  // namespace console
