#pragma once

#include "platform/platform.h"

#include <cstddef>
#include <exception>

namespace runtime {

// How much memory a program that keeps everything it makes may take before it must stop:
// about half of the physical memory, and less where the process runs under a tighter
// limit (ulimit -v or -d, a container's memory limit, a Windows job object's limit). Some
// room is left below a limit for finishing in order.
class memoryBudget {
public:
    static memoryBudget forThisProcess();

    // The budget that the given limits leave.
    static memoryBudget within(const platform::memoryLimits& limits);

    memoryBudget(std::size_t residentLimit, std::size_t addressLimit, std::size_t dataLimit);

    // True once the process uses more than its budget by any of the three measures.
    [[nodiscard]] bool exceeded() const;
    [[nodiscard]] bool exceededBy(const platform::memoryUse& use) const;

    std::size_t residentLimit;
    std::size_t addressLimit;
    std::size_t dataLimit;
};

// Thrown when the budget is spent; runCellProgram ends the program as for a failed allocation.
class memoryBudgetSpent : public std::exception {
public:
    [[nodiscard]] const char* what() const noexcept override;
};

// Called once per division by the endless programs: every so often it compares the
// process's use with its budget and throws memoryBudgetSpent when the budget is spent.
void ensureMemoryBudget();

// Forgets the budget and the count, so that the next call works them out afresh; for tests.
void forgetMemoryBudget();

}  // namespace runtime
