#include "runtime/program.h"

#include "platform/platform.h"
#include "runtime/memory_budget.h"
#include "runtime/output_buffer.h"
#include "runtime/program_name.h"
#include "runtime/standard_output.h"
#include "runtime/whole_cells.h"

#include <array>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <new>
#include <optional>

namespace runtime {
namespace {

// Puts a buffer behind std::cout for the lifetime of this object; a failed write then
// throws the stream's failure exception out of whatever was printing. Standard error is
// untied from standard output meanwhile: a message about broken output must not first try
// to flush that output. The program flushes it itself before any other message.
class standardOutputRedirect {
public:
    explicit standardOutputRedirect(std::streambuf& buffer) : redirect_(buffer), previousTie_(std::cerr.tie(nullptr)) {
        std::cout.exceptions(std::ios::badbit);
    }

    ~standardOutputRedirect() {
        std::cout.exceptions(std::ios::goodbit);
        std::cout.clear();
        std::cerr.tie(previousTie_);
    }

    standardOutputRedirect(const standardOutputRedirect&) = delete;
    standardOutputRedirect& operator=(const standardOutputRedirect&) = delete;
    standardOutputRedirect(standardOutputRedirect&&) = delete;
    standardOutputRedirect& operator=(standardOutputRedirect&&) = delete;

private:
    standardOutputTo redirect_;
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

// Standard output behind a checked buffer, for the lifetime of this object.
class checkedStandardOutput {
public:
    checkedStandardOutput() : buffer_(platform::writeToStandardOutput), redirect_(buffer_) {}

    outputBuffer& buffer() { return buffer_; }
    [[nodiscard]] const outputBuffer& buffer() const { return buffer_; }

private:
    outputBuffer buffer_;
    standardOutputRedirect redirect_;
};

// A cell program while it runs: its name for messages, how its cells are printed, and its
// checked output.
class runningProgram {
public:
    runningProgram(const char* invokedAs, cellPrinting printing, unsigned long long cellsWanted)
        : name_(programName(invokedAs, nameStorage_.data(), nameStorage_.size())),
          printing_(printing),
          cellsWanted_(cellsWanted) {}

    [[nodiscard]] const char* name() const { return name_; }

    [[nodiscard]] unsigned long long outputTaken() const { return output ? output->buffer().taken() : 0; }

    // The last cell the loop tests saw whole: the latest mark's, or the one printed since
    // where a cell is printed whole once begun.
    [[nodiscard]] unsigned long long lastCellMarked() const {
        const wholeCellsMark latestMark = latestWholeCellsMark();
        const bool printedSinceMark = outputTaken() > latestMark.outputTaken;
        return latestMark.cells + (printing_ == cellPrinting::wholeAtDivision && printedSinceMark ? 1 : 0);
    }

    // The last cell printed whole: as marked, or, where cells print while they are made, the
    // one before the last cell begun since (a division makes two).
    [[nodiscard]] unsigned long long lastCellPrinted() const {
        const unsigned long long marked = lastCellMarked();
        const unsigned long long byCount = printing_ == cellPrinting::whileMade ? cellsWholeByCountBegun() : 0;
        return byCount > marked ? byCount : marked;
    }

    // Done once a loop test has seen every cell asked for: tree cells come in pairs, so the
    // one asked for may be whole while its sibling is still being made.
    [[nodiscard]] bool printedAllItWanted() const { return cellsWanted_ != 0 && lastCellMarked() >= cellsWanted_; }

    // Made once the new-handler is in place: under a tight limit even the buffer's allocation
    // can fail, and that too is memory running out.
    std::optional<checkedStandardOutput> output;

private:
    std::array<char, maximumNameLength + 1> nameStorage_{};
    const char* name_;
    cellPrinting printing_;
    unsigned long long cellsWanted_;
};

// Program-wide because the new-handler, which takes no arguments, must reach it. It holds a
// value exactly while runCellProgram runs, and it owns everything the handler touches.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): reached by the new-handler
std::optional<runningProgram> running;

// Flushes every cell printed so far, names the last whole one and ends the process. A run
// that has printed every cell it was asked for is not cut short by memory spent on the way
// out (the daughters of its last cell, say): it ends as it would have.
[[noreturn]] void stopForLackOfMemory() {
    runningProgram& program = *running;
    if (program.output && program.output->buffer().pubsync() != 0) {
        std::_Exit(reportWriteError(program.name(), program.output->buffer().error()));
    }
    if (program.printedAllItWanted()) {
        std::_Exit(EXIT_SUCCESS);
    }
    std::cerr << program.name() << ": memory ran out after cell " << program.lastCellPrinted() << "; stopped\n";
    // Every cell and picture would be released one by one on the way out; the system
    // takes the memory back faster. All output is flushed already.
    std::_Exit(exitOutOfMemory);
}

// Makes `running` and sets the new-handler for its own lifetime. A failed allocation then
// stops the program right where it failed: throwing std::bad_alloc instead would need memory
// for the exception, which under a tight enough limit the C++ runtime cannot find either, and
// then it aborts.
class programRun {
public:
    // Making `running` allocates nothing; its output does, with the handler in place.
    programRun(const char* invokedAs, cellPrinting printing, unsigned long long cellsWanted)
        : previousHandler_(std::set_new_handler(stopForLackOfMemory)) {
        running.emplace(invokedAs, printing, cellsWanted);
        running->output.emplace();
        measureOutputAtMarks([] { return running->outputTaken(); });
    }

    // The output is flushed and given back while a failed allocation still stops in order.
    ~programRun() {
        measureOutputAtMarks(nullptr);
        running->output.reset();
        std::set_new_handler(previousHandler_);
        running.reset();
    }

    programRun(const programRun&) = delete;
    programRun& operator=(const programRun&) = delete;
    programRun(programRun&&) = delete;
    programRun& operator=(programRun&&) = delete;

private:
    std::new_handler previousHandler_;
};

int runWithCheckedOutput(const char* invokedAs, const std::function<void()>& body, cellPrinting printing,
                         unsigned long long cellsWanted) {
    platform::prepareStandardOutput();
    const programRun run(invokedAs, printing, cellsWanted);
    try {
        body();
        std::cout.flush();
        return EXIT_SUCCESS;
    } catch (const memoryBudgetSpent&) {
        stopForLackOfMemory();
    } catch (const std::exception&) {
        // A failed write surfaces as the stream's failure exception. It is recognised by the
        // buffer's record rather than by its type, whose identity differs between library ABIs.
        runningProgram& program = *running;
        const int error = program.output->buffer().error();
        if (error == 0) {
            throw;
        }
        return reportWriteError(program.name(), error);
    }
}

}  // namespace

int runCellProgram(const char* invokedAs, const std::function<void()>& body, cellPrinting printing,
                   unsigned long long cellsWanted) {
    // The buffer and the redirection are gone by now, everything written flushed.
    return platform::statusForMain(runWithCheckedOutput(invokedAs, body, printing, cellsWanted));
}

}  // namespace runtime
