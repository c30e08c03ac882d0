#include "platform/platform.h"

#include "platform/control_group.h"

#include <fcntl.h>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

namespace platform {

// ---- Standard output ------------------------------------------------------------------------

void prepareStandardOutput() {
    // A read-only /dev/null holds the place of each closed standard descriptor, lowest first:
    // a file opened later gets the lowest free number, so with standard input closed too, a
    // placeholder for standard output alone would land on 0 and leave 1 to the next file.
    // Writes to a placeholder fail as writes to a closed descriptor do; a read finds the end.
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        const int placeholder = ::open("/dev/null", O_RDONLY);
        if (placeholder < 0) {
            return;
        }
        if (placeholder != descriptor) {
            ::close(placeholder);
        }
    }
}

namespace {

// A terminal that has been hung up (its window closed, its connection lost) fails every
// write, and every question about its settings, with EIO.
bool isHungUpTerminal(int descriptor) {
    termios settings{};
    return tcgetattr(descriptor, &settings) != 0 && errno == EIO;
}

// The kernel fails writes to a hung-up terminal before its SIGHUP arrives, so no stop request
// may be noted yet: the program ends by that signal now, writing nothing more. Where SIGHUP
// is ignored (it was from the start, as under nohup), the write error is reported instead.
void endByHangUp() {
    struct sigaction current {};
    if (sigaction(SIGHUP, nullptr, &current) == 0 && current.sa_handler != SIG_IGN) {
        endAsRequested(SIGHUP);
    }
}

}  // namespace

int writeToStandardOutput(const char* text, std::size_t count) {
    while (count > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, text, count);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                // A descriptor shared with a parent that made it non-blocking: a full pipe is no
                // error. Wait until it takes more; its flags are not ours to change.
                pollfd writable{STDOUT_FILENO, POLLOUT, 0};
                (void)poll(&writable, 1, -1);
                continue;
            }
            const int error = errno;
            if (error == ECONNRESET) {
                // A socket's reader that left with text unread resets the connection, where a
                // pipe's reader that left raises SIGPIPE: the same news, so the same signal.
                (void)raise(SIGPIPE);
            }
            if (error == EIO && isHungUpTerminal(STDOUT_FILENO)) {
                endByHangUp();
            }
            return error;
        }
        text += written;
        count -= static_cast<std::size_t>(written);
    }
    return 0;
}

bool readerLeftQuietly(int /*error*/) {
    // SIGPIPE ends the program quietly; where the user ignores it, the broken pipe is
    // reported like any other write error.
    return false;
}

std::string_view baseName(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view ownPath(char* buffer, std::size_t size) {
    const ssize_t length = ::readlink("/proc/self/exe", buffer, size);
    return length > 0 && static_cast<std::size_t>(length) < size
               ? std::string_view(buffer, static_cast<std::size_t>(length))
               : std::string_view();
}

// ---- Signals --------------------------------------------------------------------------------

namespace {

// Installs `action` for the signal and returns the action found. A signal ignored from the
// start (a background job, nohup) stays ignored.
struct sigaction installUnlessIgnored(int signalNumber, const struct sigaction& action) {
    struct sigaction previous {};
    sigaction(signalNumber, nullptr, &previous);
    if (previous.sa_handler != SIG_IGN) {
        sigaction(signalNumber, &action, nullptr);
    }
    return previous;
}

}  // namespace

// ---- The prompt -----------------------------------------------------------------------------

namespace {

// The terminal's settings while the prompt waits: as found, to put back, and with single
// keys. Program-wide because the signal handlers below must reach them and nothing else.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): reached by the signal handlers
termios savedSettings{};
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): reached by the signal handlers
termios singleKeySettings{};

extern "C" void restoreTerminalAndDie(int signalNumber) {
    // Nothing can be done about a failure here: the program is ending either way.
    (void)tcsetattr(STDIN_FILENO, TCSANOW, &savedSettings);
    (void)signal(signalNumber, SIG_DFL);
    (void)raise(signalNumber);
}

// Ctrl-Z: the shell gets its terminal back as it was, and the program stops as it would
// without this handler. Once it goes on, it takes single keys again and waits for one.
extern "C" void restoreTerminalAndStop(int signalNumber) {
    const int errorBefore = errno;
    (void)tcsetattr(STDIN_FILENO, TCSANOW, &savedSettings);
    struct sigaction stopping {};
    stopping.sa_handler = SIG_DFL;
    sigemptyset(&stopping.sa_mask);
    struct sigaction restoring {};
    (void)sigaction(signalNumber, &stopping, &restoring);
    sigset_t justThis;
    sigemptyset(&justThis);
    sigaddset(&justThis, signalNumber);
    (void)sigprocmask(SIG_UNBLOCK, &justThis, nullptr);
    (void)raise(signalNumber);  // stops here until SIGCONT
    (void)sigaction(signalNumber, &restoring, nullptr);
    // Where no shell can stop the program (it leads its own session: a terminal window's own
    // command, ssh -t), the system discards the stop and no SIGCONT follows: single keys again.
    (void)tcsetattr(STDIN_FILENO, TCSANOW, &singleKeySettings);
    errno = errorBefore;
}

// SIGCONT, after any stop (Ctrl-Z, or SIGSTOP from elsewhere): single keys again.
extern "C" void takeSingleKeysAgain(int /*signalNumber*/) {
    const int errorBefore = errno;
    (void)tcsetattr(STDIN_FILENO, TCSANOW, &singleKeySettings);
    errno = errorBefore;
}

struct promptSignal {
    int number;
    void (*handler)(int);
};

// Signals that change the terminal's state while the program waits at its prompt: those
// that end it, typed or sent, and those that stop and continue it.
const std::array<promptSignal, 6> promptSignals{{
    {SIGINT, restoreTerminalAndDie},
    {SIGQUIT, restoreTerminalAndDie},
    {SIGTERM, restoreTerminalAndDie},
    {SIGHUP, restoreTerminalAndDie},
    {SIGTSTP, restoreTerminalAndStop},
    {SIGCONT, takeSingleKeysAgain},
}};

// Holds the terminal in non-canonical mode for its lifetime; a signal during that time
// restores the terminal before it takes its usual effect.
class singleKeyMode {
public:
    explicit singleKeyMode(const termios& settings) {
        savedSettings = settings;
        singleKeySettings = settings;
        singleKeySettings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        singleKeySettings.c_cc[VMIN] = 1;
        singleKeySettings.c_cc[VTIME] = 0;
        for (std::size_t i = 0; i < promptSignals.size(); ++i) {
            struct sigaction handling {};
            handling.sa_handler = promptSignals[i].handler;
            sigemptyset(&handling.sa_mask);
            // A stop and its continuation must not interleave with each other.
            sigaddset(&handling.sa_mask, SIGTSTP);
            sigaddset(&handling.sa_mask, SIGCONT);
            handling.sa_flags = SA_RESTART;
            previousActions_[i] = installUnlessIgnored(promptSignals[i].number, handling);
        }
        tcsetattr(STDIN_FILENO, TCSANOW, &singleKeySettings);
    }

    ~singleKeyMode() {
        tcsetattr(STDIN_FILENO, TCSANOW, &savedSettings);
        for (std::size_t i = 0; i < promptSignals.size(); ++i) {
            sigaction(promptSignals[i].number, &previousActions_[i], nullptr);
        }
    }

    singleKeyMode(const singleKeyMode&) = delete;
    singleKeyMode& operator=(const singleKeyMode&) = delete;
    singleKeyMode(singleKeyMode&&) = delete;
    singleKeyMode& operator=(singleKeyMode&&) = delete;

private:
    std::array<struct sigaction, promptSignals.size()> previousActions_{};
};

}  // namespace

namespace {

// Reads what one read gives, at most `size` bytes, waiting where the descriptor was left
// non-blocking by whoever shares it. The end of input or an error also end the read.
void readOnce(char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, buffer, size);
        if (got >= 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
            return;
        }
        if (errno != EINTR) {
            pollfd readable{STDIN_FILENO, POLLIN, 0};
            (void)poll(&readable, 1, -1);
        }
    }
}

void waitForKey() {
    termios settings{};
    if (isatty(STDIN_FILENO) == 1 && tcgetattr(STDIN_FILENO, &settings) == 0) {
        const singleKeyMode mode(settings);
        // A key can send several bytes (an arrow key, a UTF-8 character); the terminal hands
        // them over together, and none of them is left for the shell.
        std::array<char, 64> key{};
        readOnce(key.data(), key.size());
        return;
    }
    // From a pipe or a file exactly one byte: what follows belongs to the next reader.
    char character = 0;
    readOnce(&character, 1);
}

}  // namespace

void readOneKey() {
    waitForKey();
}

bool standardOutputIsTerminal() {
    return isatty(STDOUT_FILENO) == 1;
}

// ---- Memory ---------------------------------------------------------------------------------

namespace {

std::size_t softLimit(int resource) {
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return unlimited;
    }
    return static_cast<std::size_t>(limit.rlim_cur);
}

std::size_t pageSize() {
    const long size = sysconf(_SC_PAGESIZE);
    return size > 0 ? static_cast<std::size_t>(size) : 4096;
}

}  // namespace

memoryLimits limitsOfThisProcess() {
    memoryLimits limits;
    const long pages = sysconf(_SC_PHYS_PAGES);
    limits.physical = pages > 0 ? static_cast<std::size_t>(pages) * pageSize() : unlimited;
    // The control group the process runs in (a container), in the unified hierarchy or the
    // older memory controller.
    limits.resident = controlGroupMemoryLimit("");
    limits.addressSpace = softLimit(RLIMIT_AS);
    limits.data = softLimit(RLIMIT_DATA);
    return limits;
}

namespace {

// What mapAlignedMemory has mapped: the C library's figures do not include it. A helper
// thread maps too, hence an atomic.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): reached by operator new and its helper thread
std::atomic<std::size_t> mappedBytes{0};

}  // namespace

memoryUse heldByAllocator() {
    memoryUse use;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // glibc declares ru_maxrss inside a union.
    use.resident = static_cast<std::size_t>(usage.ru_maxrss) * 1024;  // NOLINT(cppcoreguidelines-pro-type-union-access)
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    // The heap it grew with brk, and the blocks it mapped one by one.
    const struct mallinfo2 held = mallinfo2();
    use.data = held.arena + held.hblkhd;
#endif
    use.data += mappedBytes.load(std::memory_order_relaxed);
    use.addressSpace = use.data;
    return use;
}

memoryUse currentUse() {
    // /proc/self/statm with plain system calls.
    std::array<char, 256> text{};
    const int descriptor = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    ssize_t length = -1;
    if (descriptor >= 0) {
        do {
            length = ::read(descriptor, text.data(), text.size() - 1);
        } while (length < 0 && errno == EINTR);
        ::close(descriptor);
    }
    if (length <= 0) {
        return heldByAllocator();
    }
    // Fields in pages: size resident shared text lib data dirty.
    std::array<std::size_t, 6> fields{};
    const char* cursor = text.data();
    for (std::size_t& field : fields) {
        char* end = nullptr;
        field = std::strtoull(cursor, &end, 10);
        cursor = end;
    }
    const std::size_t page = pageSize();
    memoryUse use;
    use.addressSpace = fields[0] * page;
    use.resident = fields[1] * page;
    use.data = fields[5] * page;
    return use;
}

namespace {

void* mapAnywhere(std::size_t bytes) {
    void* mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return mapped == MAP_FAILED ? nullptr : mapped;
}

std::size_t misalignment(const void* memory, std::size_t alignment) {
    return reinterpret_cast<std::uintptr_t>(memory) %  // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
           alignment;
}

// A mapping of `bytes` aligned to `bytes`, cut from a larger one; nullptr where refused.
void* mapLargerAndTrim(std::size_t bytes) {
    // Every mapping starts on a page, so one page less than twice the size holds an aligned piece.
    const std::size_t spare = bytes - pageSize();
    char* start = static_cast<char*>(mapAnywhere(bytes + spare));
    if (start == nullptr) {
        return nullptr;
    }
    const std::size_t off = misalignment(start, bytes);
    const std::size_t before = off == 0 ? 0 : bytes - off;
    char* memory = start + before;
    if (before > 0) {
        (void)munmap(start, before);
    }
    if (spare > before) {
        (void)munmap(memory + bytes, spare - before);
    }
    return memory;
}

}  // namespace

void* mapAlignedMemory(std::size_t bytes) {
    // Exactly the size first: under a tight limit a region that fits must not be refused for
    // the spare room that aligning it would take.
    void* memory = mapAnywhere(bytes);
    if (memory != nullptr && misalignment(memory, bytes) != 0) {
        (void)munmap(memory, bytes);
        memory = mapLargerAndTrim(bytes);
    }
    if (memory == nullptr) {
        return nullptr;
    }
    mappedBytes.fetch_add(bytes, std::memory_order_relaxed);
#ifdef MADV_HUGEPAGE
    // Advice only: where huge pages are off or short, the memory is the same, in small pages.
    (void)madvise(memory, bytes, MADV_HUGEPAGE);
#endif
    return memory;
}

namespace {

// What the helper runs, handed over on the starting thread's stack: that thread waits until
// the helper has its copy. Nothing is allocated for it, and the helper frees nothing: glibc
// gives a thread its own arena, 64 MiB of address space, at its first malloc or free.
struct helperStart {
    void (*work)(void*) = nullptr;
    void* argument = nullptr;
    std::atomic<bool> taken{false};
};

extern "C" void* runBackgroundHelper(void* start) {
    auto& handedOver = *static_cast<helperStart*>(start);
    void (*const work)(void*) = handedOver.work;
    void* const argument = handedOver.argument;
    handedOver.taken.store(true, std::memory_order_release);
    work(argument);
    return nullptr;
}

}  // namespace

bool startBackgroundHelper(void (*work)(void*), void* argument) {
    helperStart start;
    start.work = work;
    start.argument = argument;
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) {
        return false;
    }
    (void)pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    // A new thread inherits the signal mask: blocked from its first instruction, it can take
    // no signal meant for the main thread.
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    (void)pthread_sigmask(SIG_SETMASK, &all, &previous);
    pthread_t thread{};
    const bool started = pthread_create(&thread, &attributes, runBackgroundHelper, &start) == 0;
    (void)pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    (void)pthread_attr_destroy(&attributes);
    // The moment a new thread takes to start, once in the program's life.
    while (started && !start.taken.load(std::memory_order_acquire)) {
        sched_yield();
    }
    return started;
}

void makeThisThreadABackgroundHelper() {
    sigset_t all;
    sigfillset(&all);
    (void)pthread_sigmask(SIG_BLOCK, &all, nullptr);
#ifdef SCHED_IDLE
    // Linux's class for work that should use only idle processors. Elsewhere the helper keeps the
    // ordinary priority: a lower nice value would apply to the whole process there.
    const sched_param unused{};
    (void)pthread_setschedparam(pthread_self(), SCHED_IDLE, &unused);
#endif
}

// ---- The end ---------------------------------------------------------------------------------

int statusForMain(int status) {
    return status;
}

// ---- Stop requests --------------------------------------------------------------------------

namespace {

constexpr std::array<int, 3> stopSignals{SIGINT, SIGTERM, SIGHUP};

// The one signal noted; written only by the handler, which can reach no other state.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): reached by the signal handler
volatile std::sig_atomic_t noted = 0;

extern "C" void noteStopRequest(int signalNumber) {
    if (noted != 0) {
        // A second request: the program is stuck, most likely writing to a reader that
        // stopped reading. It ends now.
        (void)signal(signalNumber, SIG_DFL);
        (void)raise(signalNumber);
        return;
    }
    noted = signalNumber;
}

}  // namespace

void noteStopRequests() {
    struct sigaction noting {};
    noting.sa_handler = noteStopRequest;
    // One request is handled at a time; a write under way goes on after the handler.
    sigemptyset(&noting.sa_mask);
    for (const int signalNumber : stopSignals) {
        sigaddset(&noting.sa_mask, signalNumber);
    }
    noting.sa_flags = SA_RESTART;
    for (const int signalNumber : stopSignals) {
        (void)installUnlessIgnored(signalNumber, noting);
    }
}

int pendingStopRequest() {
    return noted;
}

void endAsRequested(int request) {
    (void)signal(request, SIG_DFL);
    sigset_t unblocked;
    sigemptyset(&unblocked);
    sigaddset(&unblocked, request);
    (void)sigprocmask(SIG_UNBLOCK, &unblocked, nullptr);
    (void)raise(request);
    // Not reached: the signal's default action ends the process.
    std::_Exit(128 + request);
}

}  // namespace platform
