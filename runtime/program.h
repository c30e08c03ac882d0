#pragma once

#include <functional>

namespace runtime {

// Exit statuses of the cell programs besides 0.
constexpr int exitWriteError = 1;
constexpr int exitOutOfMemory = 3;
// Where no signal ends a program whose reader has gone (Windows), it ends quietly with the
// status a POSIX shell shows for a death by SIGPIPE.
constexpr int exitReaderLeft = 141;

// How a program's cells reach the output, which tells how many are whole when a failed
// allocation stops it between two loop tests.
enum class cellPrinting {
    // List cells: each printed in one go as its division starts, and printing allocates
    // nothing, so a cell begun after the last mark is a cell finished.
    wholeAtDivision,
    // Tree cells: each printed while it is made, between allocations, so only the cells that
    // were whole at the last mark count.
    whileMade,
};

// Runs the body of a cell program with standard output behind a large checked buffer.
// A failed write ends the program at once with "<program>: write error: <reason>" on
// standard error and exitWriteError (a reader that left ends it quietly, see
// exitReaderLeft). Exhausted memory (a failed allocation, or the budget of
// ensureMemoryBudget spent) flushes everything printed so far, names the last cell printed
// whole (see markWholeCells in runtime/whole_cells.h, and cellPrinting) on standard error and ends the process with
// exitOutOfMemory. Otherwise the output
// is flushed and checked and the result is 0.
//
// A run asked for `cellsWanted` cells (0: as many as memory holds) is done once that many are
// printed whole: memory running out after that ends it with everything flushed and status 0.
int runCellProgram(const char* invokedAs, const std::function<void()>& body, cellPrinting printing,
                   unsigned long long cellsWanted = 0);

}  // namespace runtime
