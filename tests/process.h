#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <utility>
#include <vector>

// Starts one of the programs as a separate process and collects what it does: its
// standard output and error, how it ended. Only a generous time-out guards against a hang.
// On Windows only `run` exists, with text input or none, and captured output or none.
namespace testing_support {

enum class inputMode { text, closed };
enum class outputMode { captured, file, devFull, closed };

struct launch {
    explicit launch(std::string path) : program(std::move(path)) {}

    std::string program;
    std::string invokedAs;               // the program's argv[0], where it should differ from its path
    std::vector<std::string> arguments;  // after argv[0]
    inputMode input = inputMode::text;
    std::string inputText;  // written to standard input, which is then at its end
    outputMode output = outputMode::captured;
    std::string outputFile;  // with outputMode::file: created or emptied
    // Captured output is read up to this many bytes; then the reading end is closed.
    std::size_t readLimit = std::numeric_limits<std::size_t>::max();
    // Captured output is read at most this many bytes at a time (POSIX; never more than 64 KiB):
    // small pieces leave the program's pipe room for only part of a write.
    std::size_t readPieceBytes = std::numeric_limits<std::size_t>::max();
    bool nonBlockingOutput = false;  // the output pipe set O_NONBLOCK, as some parents leave it
    // The output pipe's capacity in bytes, 0 for the system's own (Linux: F_SETPIPE_SZ, a page
    // at least). A non-blocking pipe smaller than a write takes only part of it each time.
    std::size_t outputPipeBytes = 0;
    bool socketOutput = false;      // captured through a loopback TCP connection, not a pipe (POSIX)
    int readDelayMilliseconds = 0;  // the reader starts this late
    bool ignoreSigpipe = false;
    std::vector<int> ignoredSignals;    // ignored from the start, as nohup does for SIGHUP
    std::size_t addressSpaceLimit = 0;  // bytes, 0 for none (ulimit -v)
    std::size_t dataLimit = 0;          // bytes, 0 for none (ulimit -d)
    int timeoutSeconds = 120;
};

struct outcome {
    std::string out;
    std::string err;
    bool exited = false;  // ended by exit rather than a signal
    int exitStatus = -1;  // on Windows the whole exit code
    int signal = 0;
    bool timedOut = false;
};

outcome run(const launch& how);

// A program that keeps running while the test talks to it through pipes.
class runningProcess {
public:
    explicit runningProcess(const launch& how);
    ~runningProcess();
    runningProcess(const runningProcess&) = delete;
    runningProcess& operator=(const runningProcess&) = delete;

    // Reads standard output until it ends with `text`; false if the program ended first or
    // did not get there within the time-out.
    bool readUntilEndsWith(const std::string& text, int timeoutSeconds);
    // True if the program has written nothing more and is still running after a short look.
    bool stillWaiting();
    void send(const std::string& input);
    void sendSignal(int signalNumber);
    // Waits for the end without reading anything more of its output.
    outcome awaitEnd(int timeoutSeconds);
    // Reads the rest and waits for the end; standard input stays as it is.
    outcome finish(int timeoutSeconds);

    const std::string& outputSoFar() const { return output_; }

private:
    int pid_ = -1;
    int inputDescriptor_ = -1;
    int outputDescriptor_ = -1;
    int errorDescriptor_ = -1;
    std::string output_;
};

}  // namespace testing_support
