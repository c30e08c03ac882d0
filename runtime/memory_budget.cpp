#include "runtime/memory_budget.h"

#include <algorithm>
#include <new>
#include <optional>

namespace runtime {
namespace {

using platform::unlimited;

constexpr std::size_t minimumReserve = std::size_t{8} << 20;

// What stays free below a hard limit: enough for the division under way, the queue's
// next growth and the final flush.
std::size_t belowWithReserve(std::size_t limit) {
    if (limit == unlimited) {
        return unlimited;
    }
    const std::size_t reserve = std::max(limit / 8, minimumReserve);
    return limit > reserve ? limit - reserve : 0;
}

}  // namespace

memoryBudget memoryBudget::forThisProcess() {
    return within(platform::limitsOfThisProcess());
}

memoryBudget memoryBudget::within(const platform::memoryLimits& limits) {
    const std::size_t halfOfPhysical = limits.physical == unlimited ? unlimited : limits.physical / 2;
    return memoryBudget(std::min(halfOfPhysical, belowWithReserve(limits.resident)),
                        belowWithReserve(limits.addressSpace), belowWithReserve(limits.data));
}

memoryBudget::memoryBudget(std::size_t resident, std::size_t address, std::size_t data)
    : residentLimit(resident), addressLimit(address), dataLimit(data) {}

bool memoryBudget::exceeded() const {
    return exceededBy(platform::currentUse());
}

bool memoryBudget::exceededBy(const platform::memoryUse& use) const {
    return use.resident > residentLimit || use.addressSpace > addressLimit || use.data > dataLimit;
}

namespace {

// The budget of this run, worked out at the first look, and the divisions since the last
// look. Program-wide because the loop test that looks, a free function, keeps nothing else.
struct budgetWatch {
    std::optional<memoryBudget> budget;
    unsigned sinceLastCheck = 0;
};
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): reached by the loop tests, whose form is fixed
budgetWatch watch;

}  // namespace

void ensureMemoryBudget() {
    // A division adds a few kilobytes, so looking every 64 divisions stays well inside the reserve
    // and costs next to nothing.
    constexpr unsigned checkEvery = 64;
    if (!watch.budget) {
        watch.budget = memoryBudget::forThisProcess();
    }
    if (++watch.sinceLastCheck < checkEvery) {
        return;
    }
    watch.sinceLastCheck = 0;
    if (watch.budget->exceeded()) {
        throw memoryBudgetSpent();
    }
}

const char* memoryBudgetSpent::what() const noexcept {
    return "memory budget spent";
}

void forgetMemoryBudget() {
    watch = budgetWatch{};
}

}  // namespace runtime
