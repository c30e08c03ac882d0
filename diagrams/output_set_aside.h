#pragma once

#include <iostream>
#include <sstream>
#include <streambuf>

namespace diagrams {

// Cells print themselves as they are made; a diagram drawn from real cells needs only the
// objects. For its lifetime, what is written to std::cout goes nowhere.
class outputSetAside {
public:
    outputSetAside() : shown_(std::cout.rdbuf(setAside_.rdbuf())) {}
    ~outputSetAside() { std::cout.rdbuf(shown_); }
    outputSetAside(const outputSetAside&) = delete;
    outputSetAside& operator=(const outputSetAside&) = delete;
    outputSetAside(outputSetAside&&) = delete;
    outputSetAside& operator=(outputSetAside&&) = delete;

private:
    std::ostringstream setAside_;
    std::streambuf* shown_;
};

}  // namespace diagrams
