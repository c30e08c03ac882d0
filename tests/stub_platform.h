#pragma once

#include <cstddef>
#include <functional>

// A platform for tests of the endless programs' loop tests, in place of the system's: its
// memory figure is whatever the test says, and a stop request arrives when the test says.
// It has only what the memory budget and the stop requests use.
namespace stub_platform {

// The machine's physical memory as the budget sees it (the budget is half of it).
inline std::size_t physicalMemory = 0;
// The process's resident memory, asked anew at every look.
inline std::function<std::size_t()> residentMemory = [] { return std::size_t{0}; };
// Whether a stop request is pending, asked between divisions.
inline std::function<bool()> stopRequested = [] { return false; };

// What endAsRequested throws instead of ending the process.
struct stoppedOnRequest {};

}  // namespace stub_platform
