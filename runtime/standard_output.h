#pragma once

#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>

namespace runtime {

// For its lifetime, what is written to std::cout goes to `buffer` instead; then std::cout
// writes where it wrote before.
class standardOutputTo {
public:
    explicit standardOutputTo(std::streambuf& buffer) : previous_(std::cout.rdbuf(&buffer)) {}
    ~standardOutputTo() { std::cout.rdbuf(previous_); }
    standardOutputTo(const standardOutputTo&) = delete;
    standardOutputTo& operator=(const standardOutputTo&) = delete;
    standardOutputTo(standardOutputTo&&) = delete;
    standardOutputTo& operator=(standardOutputTo&&) = delete;

private:
    std::streambuf* previous_;
};

// For its lifetime, what is written to std::cout is collected here instead: cells print
// themselves as they are made, and a test or a diagram wants their text, or only the objects.
class standardOutputCaught {
public:
    [[nodiscard]] std::string text() const { return text_.str(); }

private:
    std::ostringstream text_;
    standardOutputTo redirect_{*text_.rdbuf()};
};

}  // namespace runtime
