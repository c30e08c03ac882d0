#pragma once

#include <cstddef>
#include <limits>
#include <string_view>

// Everything the programs need from the operating system, or from the browser, beyond the C++
// standard library, behind one small interface. Each platform has one source: posix.cpp,
// windows.cpp and web.cpp (WebAssembly, under node or in a page); the build picks one.
namespace platform {

// ---- Standard output ------------------------------------------------------------------------

// Readies standard output before the first write. Where it is closed, nothing that the
// program opens later may take its place and receive the cells, nor the place of a closed
// standard input or error.
void prepareStandardOutput();

// Writes all of `text` to standard output, with the platform's text-mode line ends. Returns 0,
// or the system's code of the first write that failed. Where the failure means the reader
// has gone in a way that has a signal of its own (a reset connection: SIGPIPE; a hung-up
// terminal: SIGHUP), the program ends by that signal unless it is ignored.
[[nodiscard]] int writeToStandardOutput(const char* text, std::size_t count);

// The system's description of an error code, written into `buffer` without allocating, with
// no line end or closing full stop. Returns `buffer`.
const char* describeError(int error, char* buffer, std::size_t size);

// True when a write failed because the reader has gone away, and the platform has no signal
// that ends the program quietly in that case (Windows has no SIGPIPE).
bool readerLeftQuietly(int error);

// The last part of a path to a program, without an executable suffix; empty where the path
// ends in a separator.
std::string_view baseName(std::string_view path);

// The path of the program's own file, written into `buffer` without allocating; empty where
// the system does not tell.
std::string_view ownPath(char* buffer, std::size_t size);

// ---- The prompt -----------------------------------------------------------------------------

// Waits for one character on standard input and ignores it; the end of input or a closed
// input ends the wait too. On a terminal or console a single key is enough, without Enter
// and without echo, and the terminal is left as it was, also when a signal ends the wait.
void readOneKey();

// True where standard output is a terminal or console (in a web page, the page's view).
bool standardOutputIsTerminal();

// ---- Memory ---------------------------------------------------------------------------------

constexpr std::size_t unlimited = std::numeric_limits<std::size_t>::max();

// The limits that apply to this process, in bytes; `unlimited` where there is none.
struct memoryLimits {
    std::size_t physical = unlimited;      // the machine's physical memory
    std::size_t resident = unlimited;      // a container's limit on memory in use
    std::size_t addressSpace = unlimited;  // ulimit -v; on Windows the user address space
    std::size_t data = unlimited;          // ulimit -d; on Windows a job object's commit limit
};

// What the process uses by the same three measures, in bytes.
struct memoryUse {
    std::size_t resident = 0;
    std::size_t addressSpace = 0;
    std::size_t data = 0;
};

memoryLimits limitsOfThisProcess();

// Runs when memory may be short, so it does not allocate. Where the system's own figures
// cannot be read (no /proc), it falls back to heldByAllocator.
memoryUse currentUse();

// What the C library's allocator has taken from the system plus what mapAlignedMemory has
// mapped, as the address-space and data figures (the program's code and stack are left to
// the budget's reserve), and the peak resident size. The library's part is zero where it
// does not tell.
memoryUse heldByAllocator();

// The alignment the block pool of the endless programs truly needs: it finds a block's size
// class from the 64 KiB page the block lies in, so no page may straddle two mappings. Its
// 2 MiB regions need no more than that; larger alignment only lets huge pages back them.
constexpr std::size_t poolAlignment = std::size_t{64} << 10;

// Maps `bytes` (a power of two, at least poolAlignment) of zeroed, writable memory for the
// block pool, aligned to poolAlignment at least; nullptr where the system refuses. A platform
// should ask the system for no more than `bytes` where it can, so that a region that fits
// under a limit is not refused. On Linux the memory is aligned to `bytes` as well and huge
// pages are asked for: an exact mapping is kept when the system gives it aligned (it mostly
// does, for huge pages' sake), else a larger one is trimmed. Windows gives every mapping at
// 64 KiB and takes it exactly as asked.
[[nodiscard]] void* mapAlignedMemory(std::size_t bytes);

// Runs `work(argument)` on a thread of its own that is never joined and ends with the
// process. Starting and ending it take no memory through operator new, which in the endless
// programs is the block pool's, and only the main thread may enter that. The thread starts
// with every signal blocked. False where the platform has no threads or gives none.
bool startBackgroundHelper(void (*work)(void*), void* argument);

// Makes the calling thread a background helper: it takes no signal, which is the main
// thread's to handle, and it runs only on processor time nothing else wants. A helper at the
// ordinary priority would take the second processor from the program's reader, which the system
// then wakes on the program's own processor, where the two take turns.
void makeThisThreadABackgroundHelper();

// ---- The end ---------------------------------------------------------------------------------

// Hands the status a program ends with back to main, which returns it. In a web page a program
// that has slept on its host (see web.cpp) is no longer called by anyone who would read what
// main returns, so there the process ends here, with that status.
int statusForMain(int status);

// ---- Stop requests --------------------------------------------------------------------------

// From now on, the requests that normally end a program (SIGINT, SIGTERM, SIGHUP; on Windows
// the console's Ctrl-C, Ctrl-Break and close events) are only noted, so that the program can
// finish what it is writing. A second request ends the program at once. A signal that was
// ignored when the program started stays ignored.
void noteStopRequests();

// The request noted so far, or 0 for none.
int pendingStopRequest();

// Ends the process the way the noted request asks: on POSIX by the same signal with its
// default action, on Windows with the status of an interrupted console program, on a web page
// with stoppedStatus.
[[noreturn]] void endAsRequested(int request);

// The status a shell shows for a program that Ctrl-C ended (128 + SIGINT), which a program on
// a web page ends with when its Stop is asked for.
constexpr int stoppedStatus = 130;

}  // namespace platform
