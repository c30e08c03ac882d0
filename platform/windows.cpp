#include "platform/platform.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <windows.h>
// psapi.h needs the types that windows.h declares.
#include <psapi.h>

namespace platform {
namespace {

std::size_t toSize(ULONGLONG bytes) {
    return static_cast<std::size_t>(std::min<ULONGLONG>(bytes, unlimited));
}

int lastError() {
    return static_cast<int>(GetLastError());
}

}  // namespace

// ---- Standard output ------------------------------------------------------------------------

void prepareStandardOutput() {
    // Nothing to hold: without a standard output handle every write fails with "The handle is
    // invalid", and no file the program opens can take the handle's place.
}

namespace {

int writeUntranslated(HANDLE output, const char* text, std::size_t count) {
    while (count > 0) {
        const auto piece = static_cast<DWORD>(std::min<std::size_t>(count, std::size_t{1} << 30));
        DWORD written = 0;
        if (WriteFile(output, text, piece, &written, nullptr) == FALSE) {
            return lastError();
        }
        text += written;
        count -= written;
    }
    return 0;
}

}  // namespace

int writeToStandardOutput(const char* text, std::size_t count) {
    // Text mode, as the C runtime would write it: every line feed goes out as CR LF.
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    std::array<char, 1 << 14> translated{};
    std::size_t used = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (used + 2 > translated.size()) {
            if (const int error = writeUntranslated(output, translated.data(), used); error != 0) {
                return error;
            }
            used = 0;
        }
        if (text[i] == '\n') {
            translated[used++] = '\r';
        }
        translated[used++] = text[i];
    }
    return writeUntranslated(output, translated.data(), used);
}

const char* describeError(int error, char* buffer, std::size_t size) {
    if (size == 0) {
        return buffer;
    }
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK, nullptr,
        static_cast<DWORD>(error), 0, buffer, static_cast<DWORD>(std::min<std::size_t>(size, 0xFFFF)), nullptr);
    if (length == 0) {
        std::snprintf(buffer, size, "system error %d", error);
        return buffer;
    }
    // The system's messages end in a full stop and blanks; the reason is one clause of a line.
    std::size_t end = std::min<std::size_t>(length, size - 1);
    while (end > 0 && (std::isspace(static_cast<unsigned char>(buffer[end - 1])) != 0 || buffer[end - 1] == '.')) {
        --end;
    }
    buffer[end] = '\0';
    return buffer;
}

bool readerLeftQuietly(int error) {
    // Windows has no SIGPIPE: a pipe whose reader has gone fails the write instead, with one
    // of these codes depending on the kind of pipe.
    return error == ERROR_BROKEN_PIPE || error == ERROR_NO_DATA || error == ERROR_PIPE_NOT_CONNECTED;
}

std::string_view baseName(std::string_view path) {
    const std::size_t separator = path.find_last_of("/\\:");
    std::string_view name = separator == std::string_view::npos ? path : path.substr(separator + 1);
    constexpr std::string_view suffix = ".exe";
    if (name.size() > suffix.size() &&
        _strnicmp(name.data() + name.size() - suffix.size(), suffix.data(), suffix.size()) == 0) {
        name.remove_suffix(suffix.size());
    }
    return name;
}

std::string_view ownPath(char* buffer, std::size_t size) {
    const DWORD length = GetModuleFileNameA(nullptr, buffer, static_cast<DWORD>(std::min<std::size_t>(size, 0xFFFF)));
    return length > 0 && length < size ? std::string_view(buffer, length) : std::string_view();
}

// ---- The prompt -----------------------------------------------------------------------------

namespace {

bool isModifierOnly(WORD key) {
    switch (key) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
    case VK_LWIN:
    case VK_RWIN: return true;
    default: return false;
    }
}

// Key events come whole from the console's input queue whatever its mode: no Enter, no
// echo, and no setting to put back afterwards. Ctrl-C stays with the system.
void waitForKeyPress(HANDLE console) {
    for (;;) {
        INPUT_RECORD record{};
        DWORD got = 0;
        if (ReadConsoleInputA(console, &record, 1, &got) == FALSE || got == 0) {
            return;
        }
        if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown != FALSE &&
            !isModifierOnly(record.Event.KeyEvent.wVirtualKeyCode)) {
            return;
        }
    }
}

bool isConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != FALSE;
}

void waitForKey() {
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    if (isConsole(input)) {
        waitForKeyPress(input);
        return;
    }
    // A pipe or a file: one byte, or the end of input, or an error, all end the wait.
    char ignored = 0;
    DWORD got = 0;
    (void)ReadFile(input, &ignored, 1, &got, nullptr);
}

}  // namespace

void readOneKey() {
    waitForKey();
}

bool standardOutputIsTerminal() {
    return isConsole(GetStdHandle(STD_OUTPUT_HANDLE));
}

// ---- Memory ---------------------------------------------------------------------------------

memoryLimits limitsOfThisProcess() {
    memoryLimits limits;
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (GlobalMemoryStatusEx(&status) != FALSE) {
        limits.physical = toSize(status.ullTotalPhys);
        limits.addressSpace = toSize(status.ullTotalVirtual);
    }
    // A job object (a container, a service manager, a build system) can limit the memory its
    // processes commit, each or all together.
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION job{};
    if (QueryInformationJobObject(nullptr, JobObjectExtendedLimitInformation, &job, sizeof job, nullptr) != FALSE) {
        const DWORD flags = job.BasicLimitInformation.LimitFlags;
        if ((flags & JOB_OBJECT_LIMIT_PROCESS_MEMORY) != 0) {
            limits.data = std::min(limits.data, job.ProcessMemoryLimit);
        }
        if ((flags & JOB_OBJECT_LIMIT_JOB_MEMORY) != 0) {
            limits.data = std::min(limits.data, job.JobMemoryLimit);
        }
    }
    return limits;
}

memoryUse currentUse() {
    memoryUse use;
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    if (GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                             sizeof counters) != FALSE) {
        use.resident = counters.WorkingSetSize;
        use.data = counters.PrivateUsage;
    }
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (GlobalMemoryStatusEx(&status) != FALSE) {
        use.addressSpace = toSize(status.ullTotalVirtual - status.ullAvailVirtual);
    }
    return use;
}

memoryUse heldByAllocator() {
    // Windows always gives its figures; the private bytes are what the allocator committed.
    return currentUse();
}

void* mapAlignedMemory(std::size_t bytes) {
    // Windows places every reservation at a multiple of 64 KiB, all the pool needs; it has no
    // huge pages for ordinary programs, so a larger alignment would buy nothing.
    return VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

namespace {

// What the helper runs, handed over on the starting thread's stack: that thread waits until
// the helper has its copy, so nothing is allocated for it.
struct helperStart {
    void (*work)(void*) = nullptr;
    void* argument = nullptr;
    std::atomic<bool> taken{false};
};

DWORD WINAPI runBackgroundHelper(LPVOID start) {
    auto& handedOver = *static_cast<helperStart*>(start);
    void (*const work)(void*) = handedOver.work;
    void* const argument = handedOver.argument;
    handedOver.taken.store(true, std::memory_order_release);
    work(argument);
    return 0;
}

}  // namespace

bool startBackgroundHelper(void (*work)(void*), void* argument) {
    helperStart start;
    start.work = work;
    start.argument = argument;
    // Console events come on a thread of the system's own, so there is no signal to block.
    const HANDLE thread = CreateThread(nullptr, 0, runBackgroundHelper, &start, 0, nullptr);
    if (thread == nullptr) {
        return false;
    }
    CloseHandle(thread);
    // The moment a new thread takes to start, once in the program's life.
    while (!start.taken.load(std::memory_order_acquire)) {
        SwitchToThread();
    }
    return true;
}

void makeThisThreadABackgroundHelper() {
    // Console events come on a thread of their own, whatever the others do; only the priority
    // is the helper's to give up.
    (void)SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_IDLE);
}

// ---- The end ---------------------------------------------------------------------------------

int statusForMain(int status) {
    return status;
}

// ---- Stop requests --------------------------------------------------------------------------

namespace {

// The console event noted, plus one; 0 for none. The console runs its handler on a thread
// of its own, hence an atomic.
std::atomic<DWORD> noted{0};

// After the close event Windows ends the process as soon as the handler returns, and in any
// case a few seconds later; the handler holds on meanwhile so that the main thread can write
// the whole cells and end the process itself.
constexpr DWORD closeWaitMilliseconds = 4500;
constexpr DWORD closeWaitStep = 50;

BOOL WINAPI noteStopRequest(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT) {
        return FALSE;
    }
    DWORD none = 0;
    if (!noted.compare_exchange_strong(none, event + 1)) {
        // A second request: the default handler ends the program at once.
        return FALSE;
    }
    if (event == CTRL_CLOSE_EVENT) {
        for (DWORD waited = 0; waited < closeWaitMilliseconds; waited += closeWaitStep) {
            Sleep(closeWaitStep);
        }
    }
    return TRUE;
}

}  // namespace

void noteStopRequests() {
    // Where Ctrl-C was disabled for the program when it started, the system does not hand
    // that event to any handler, so it stays ignored.
    SetConsoleCtrlHandler(noteStopRequest, TRUE);
}

int pendingStopRequest() {
    return static_cast<int>(noted.load());
}

void endAsRequested(int /*request*/) {
    // The status of a console program that Ctrl-C, Ctrl-Break or a closed window ended.
    ExitProcess(static_cast<UINT>(STATUS_CONTROL_C_EXIT));
}

}  // namespace platform
