#pragma once

#include <iostream>
#include <sstream>
#include <string>

namespace testing_support {

// Collects what is written to std::cout while it exists.
class capturedOutput {
public:
    capturedOutput() : previous_(std::cout.rdbuf(text_.rdbuf())) {}
    ~capturedOutput() { std::cout.rdbuf(previous_); }
    capturedOutput(const capturedOutput&) = delete;
    capturedOutput& operator=(const capturedOutput&) = delete;

    std::string text() const { return text_.str(); }

private:
    std::ostringstream text_;
    std::streambuf* previous_;
};

}  // namespace testing_support
