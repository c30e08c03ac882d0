#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <utility>

// Starts one of the programs as a separate process and collects what it does: its
// standard output and error, how it ended. Only a generous time-out guards against a hang.
namespace testing_support {

enum class inputMode { text, closed };
enum class outputMode { captured, devFull, closed };

struct launch {
    explicit launch(std::string path) : program(std::move(path)) {}

    std::string program;
    inputMode input = inputMode::text;
    std::string inputText;  // written to standard input, which is then at its end
    outputMode output = outputMode::captured;
    // Captured output is read up to this many bytes; then the reading end is closed.
    std::size_t readLimit = std::numeric_limits<std::size_t>::max();
    bool ignoreSigpipe = false;
    std::size_t addressSpaceLimit = 0;  // bytes, 0 for none
    int timeoutSeconds = 120;
};

struct outcome {
    std::string out;
    std::string err;
    bool exited = false;  // ended by exit rather than a signal
    int exitStatus = -1;
    int signal = 0;
    bool timedOut = false;
};

outcome run(const launch& how);

}  // namespace testing_support
