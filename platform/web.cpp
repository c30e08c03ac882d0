#include "platform/platform.h"

#include <emscripten.h>
#include <emscripten/heap.h>
#include <sys/mman.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>

// The programs compiled to WebAssembly, run by node as console programs or by a web page in a
// worker. Node gives the standard descriptors through its fs module; a page gives a host
// object, Module.cellsimHost, with the same few operations. A page's host answers through a
// callback, at once or later: the program then sleeps (Asyncify unwinds and rewinds its stack),
// so the page needs no shared memory. There are no signals and no threads; memory is the
// module's one growable heap.
namespace platform {

namespace {

// The host's answers to a write: 0, or which of these went wrong; 3 for any other failure.
constexpr int wroteAll = 0;
constexpr int readerLeft = 1;
constexpr int noSpace = 2;

// clang-format off
EM_JS(int, hostWrite, (const char* text, std::size_t count), {
    var host = Module["cellsimHost"];
    if (host) {
        // The page takes a copy and answers at once, or once its view has caught up; the
        // program sleeps meanwhile (Asyncify), as it would on a terminal that is behind.
        return Asyncify.handleSleep(function(wakeUp) {
            host.write(HEAPU8.slice(text, text + count), wakeUp);
        });
    }
    var bytes = HEAPU8.subarray(text, text + count);
    var fs = require("fs");
    var done = 0;
    while (done < count) {
        try {
            done += fs.writeSync(1, bytes, done, count - done);
        } catch (e) {
            if (e.code === "EAGAIN") {
                // A pipe that node made non-blocking and that is full: wait a moment.
                Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, 1);
                continue;
            }
            return e.code === "EPIPE" ? 1 : e.code === "ENOSPC" ? 2 : 3;
        }
    }
    return 0;
});

// Whether standard output is a terminal: node's answer, not the C library's, which says yes
// for every descriptor. A page keeps the output exactly as a file would (its Save gives those
// bytes) and no shell prompt follows a program there, so it is no terminal.
EM_JS(int, hostOutputIsTerminal, (), {
    if (Module["cellsimHost"]) {
        return 0;
    }
    return process.stdout.isTTY ? 1 : 0;
});

// Waits for one key: on node's terminal a single key press without echo, from a pipe or a
// file exactly one byte; the end of input or an error end the wait too. In a page, a key
// pressed in the view or on the page's own key, or the Stop button.
EM_JS(void, hostReadKey, (), {
    var host = Module["cellsimHost"];
    if (host) {
        Asyncify.handleSleep(function(wakeUp) { host.readKey(wakeUp); });
        return;
    }
    var fs = require("fs");
    var terminal = process.stdin.isTTY;
    if (terminal) {
        process.stdin.setRawMode(true);
    }
    var key = Buffer.alloc(terminal ? 64 : 1);
    for (;;) {
        try {
            fs.readSync(0, key, 0, key.length, null);
        } catch (e) {
            if (e.code === "EAGAIN") {
                Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, 10);
                continue;
            }
        }
        break;
    }
    if (terminal) {
        process.stdin.setRawMode(false);
        process.stdin.pause();
    }
});

// The machine's memory under node; 0 in a page, which does not tell.
EM_JS(double, hostPhysicalMemory, (), {
    return Module["cellsimHost"] ? 0 : require("os").totalmem();
});

// The memory a page lets the program use, as a container's limit is; 0 under node.
EM_JS(double, hostMemoryLimit, (), {
    return Module["cellsimHost"] ? Module["cellsimHost"].memoryLimit() : 0;
});

// The program's own file: node's path to the script; in a page the name it was given.
EM_JS(int, hostProgramPath, (char* buffer, std::size_t size), {
    var path = Module["cellsimHost"] ? Module["cellsimHost"].programName : process.argv[1];
    return stringToUTF8(path || "", buffer, size);
});

// A stop request: the page's Stop button (the page lets its message in now and then, so the
// program may sleep a moment here); none under node, where Ctrl-C ends a program at once.
EM_JS(int, hostStopRequest, (), {
    var host = Module["cellsimHost"];
    if (!host) {
        return 0;
    }
    return Asyncify.handleSleep(function(wakeUp) { host.stopRequested(wakeUp); });
});
// clang-format on

}  // namespace

// ---- Standard output ------------------------------------------------------------------------

void prepareStandardOutput() {
    // The host owns the descriptors; nothing the program opens can take their place.
}

int writeToStandardOutput(const char* text, std::size_t count) {
    switch (hostWrite(text, count)) {
    case wroteAll: return 0;
    case readerLeft: return EPIPE;
    case noSpace: return ENOSPC;
    default: return EIO;
    }
}

bool readerLeftQuietly(int error) {
    // Node ignores SIGPIPE: a reader that left shows as EPIPE, and the program ends quietly
    // with the status a shell shows for SIGPIPE, as on Windows.
    return error == EPIPE;
}

std::string_view baseName(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    constexpr std::string_view suffix = ".js";
    if (name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix) {
        name.remove_suffix(suffix.size());
    }
    return name;
}

std::string_view ownPath(char* buffer, std::size_t size) {
    const int length = hostProgramPath(buffer, size);
    return length > 0 ? std::string_view(buffer, static_cast<std::size_t>(length)) : std::string_view();
}

// ---- The prompt -----------------------------------------------------------------------------

void readOneKey() {
    hostReadKey();
    // The page's Stop at the prompt ends the program as Ctrl-C ends it at a console's.
    if (const int request = hostStopRequest(); request != 0) {
        endAsRequested(request);
    }
}

bool standardOutputIsTerminal() {
    return hostOutputIsTerminal() != 0;
}

// ---- Memory ---------------------------------------------------------------------------------

namespace {

// A 32-bit module's heap grows at most to 4 GiB less one 64 KiB page: the largest size its
// 32-bit addresses can count (and one below `unlimited`, which is 4 GiB less one byte here).
constexpr std::size_t largestHeap = std::size_t{0xffff0000};

}  // namespace

memoryLimits limitsOfThisProcess() {
    memoryLimits limits;
    const auto inBytes = [](double bytes) {
        return bytes > 0 && bytes < static_cast<double>(unlimited) ? static_cast<std::size_t>(bytes) : unlimited;
    };
    limits.physical = inBytes(hostPhysicalMemory());
    limits.resident = inBytes(hostMemoryLimit());
    limits.addressSpace = largestHeap;
    return limits;
}

memoryUse currentUse() {
    // Everything the program holds lies in its one heap, which only grows.
    memoryUse use;
    use.resident = emscripten_get_heap_size();
    use.addressSpace = use.resident;
    use.data = use.resident;
    return use;
}

memoryUse heldByAllocator() {
    return currentUse();
}

void* mapAlignedMemory(std::size_t bytes) {
    // Mappings here start on 64 KiB, all the pool needs, and cannot be given back in part, so
    // nothing more is asked for. They come zeroed.
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        return nullptr;
    }
    if (reinterpret_cast<std::uintptr_t>(memory) % poolAlignment != 0) {
        (void)munmap(memory, bytes);
        return nullptr;
    }
    return memory;
}

bool startBackgroundHelper(void (* /*work*/)(void*), void* /*argument*/) {
    // No threads here: the block pool maps every region when it needs one.
    return false;
}

void makeThisThreadABackgroundHelper() {}

// ---- The end ---------------------------------------------------------------------------------

int statusForMain(int status) {
    // After the first sleep, main's return value would be lost; exit() hands it to the host.
    std::exit(status);
}

// ---- Stop requests --------------------------------------------------------------------------

void noteStopRequests() {
    // Nothing to install: a page's Stop button is asked for at every look.
}

int pendingStopRequest() {
    return hostStopRequest();
}

void endAsRequested(int /*request*/) {
    std::_Exit(stoppedStatus);
}

}  // namespace platform
