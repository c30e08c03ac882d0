#include "process.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include <windows.h>

namespace testing_support {
namespace {

// A pipe whose one end the program inherits.
struct pipeEnds {
    HANDLE read = nullptr;
    HANDLE write = nullptr;
};

pipeEnds makePipe(bool childReads) {
    SECURITY_ATTRIBUTES inheritable{};
    inheritable.nLength = sizeof inheritable;
    inheritable.bInheritHandle = TRUE;
    pipeEnds ends;
    if (CreatePipe(&ends.read, &ends.write, &inheritable, 0) == FALSE) {
        throw std::runtime_error("CreatePipe failed");
    }
    // Only the program's own end is inherited.
    SetHandleInformation(childReads ? ends.write : ends.read, HANDLE_FLAG_INHERIT, 0);
    return ends;
}

void closeIfOpen(HANDLE& handle) {
    if (handle != nullptr) {
        CloseHandle(handle);
        handle = nullptr;
    }
}

// Reads a pipe up to `limit` bytes, then closes it: the reader leaves.
void drain(HANDLE& source, std::string& text, std::size_t limit) {
    std::vector<char> chunk(1 << 16);
    while (text.size() < limit) {
        const auto wanted = static_cast<DWORD>(std::min(chunk.size(), limit - text.size()));
        DWORD got = 0;
        if (ReadFile(source, chunk.data(), wanted, &got, nullptr) == FALSE || got == 0) {
            break;
        }
        text.append(chunk.data(), got);
    }
    closeIfOpen(source);
}

}  // namespace

outcome run(const launch& how) {
    pipeEnds in = makePipe(true);
    pipeEnds out = makePipe(false);
    pipeEnds err = makePipe(false);

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = how.input == inputMode::text ? in.read : nullptr;
    // A program started without a standard output handle has none to write to.
    startup.hStdOutput = how.output == outputMode::closed ? nullptr : out.write;
    startup.hStdError = err.write;
    // The tests' arguments hold no quotes and end in no backslash, so quoting each is enough.
    std::string commandLine = "\"" + how.program + "\"";
    for (const std::string& argument : how.arguments) {
        commandLine += " \"" + argument + "\"";
    }
    PROCESS_INFORMATION started{};
    if (CreateProcessA(how.program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                       &started) == FALSE) {
        throw std::runtime_error("CreateProcess failed for " + how.program);
    }
    closeIfOpen(started.hThread);
    closeIfOpen(in.read);
    closeIfOpen(out.write);
    closeIfOpen(err.write);

    // The tests' inputs are far smaller than a pipe holds, so this cannot block.
    DWORD written = 0;
    if (!how.inputText.empty()) {
        WriteFile(in.write, how.inputText.data(), static_cast<DWORD>(how.inputText.size()), &written, nullptr);
    }
    closeIfOpen(in.write);

    outcome result;
    std::thread outputReader(drain, std::ref(out.read), std::ref(result.out), how.readLimit);
    std::thread errorReader(drain, std::ref(err.read), std::ref(result.err), std::string::npos);
    const auto timeout = std::chrono::milliseconds(std::chrono::seconds(how.timeoutSeconds));
    if (WaitForSingleObject(started.hProcess, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0) {
        result.timedOut = true;
        TerminateProcess(started.hProcess, 1);
        WaitForSingleObject(started.hProcess, INFINITE);
    }
    outputReader.join();
    errorReader.join();
    DWORD status = 0;
    const BOOL statusRead = GetExitCodeProcess(started.hProcess, &status);
    closeIfOpen(started.hProcess);
    // A status that cannot be read is a failure of the test, never a clean exit.
    if (statusRead == FALSE) {
        throw std::runtime_error("the program's exit status could not be read");
    }
    result.exited = true;
    result.exitStatus = static_cast<int>(status);
    return result;
}

}  // namespace testing_support
