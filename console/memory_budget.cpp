#include "console/memory_budget.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <new>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace console {
namespace {

constexpr std::size_t unlimited = std::numeric_limits<std::size_t>::max();
constexpr std::size_t minimumReserve = std::size_t{8} << 20;

// What stays free below a hard limit: enough for the division under way, the deque's
// next growth and the final flush.
std::size_t belowWithReserve(std::size_t limit) {
    if (limit == unlimited) {
        return unlimited;
    }
    const std::size_t reserve = std::max(limit / 8, minimumReserve);
    return limit > reserve ? limit - reserve : 0;
}

std::size_t softLimit(int resource) {
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return unlimited;
    }
    return static_cast<std::size_t>(limit.rlim_cur);
}

std::size_t pageSize() {
    const long size = sysconf(_SC_PAGESIZE);
    return size > 0 ? static_cast<std::size_t>(size) : 4096;
}

std::size_t physicalMemory() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    return pages > 0 ? static_cast<std::size_t>(pages) * pageSize() : unlimited;
}

// A number of bytes read from a small file such as a control group's limit; unlimited when
// the file is missing or says "max".
std::size_t limitFromFile(const char* path) {
    std::ifstream file(path);
    std::size_t bytes = 0;
    return file >> bytes ? bytes : unlimited;
}

// The memory limit of the control group the process runs in (a container's limit), in the
// unified hierarchy or the older memory controller.
std::size_t controlGroupLimit() {
    return std::min(limitFromFile("/sys/fs/cgroup/memory.max"),
                    limitFromFile("/sys/fs/cgroup/memory/memory.limit_in_bytes"));
}

struct memoryUse {
    std::size_t addressSpace = 0;
    std::size_t resident = 0;
    std::size_t data = 0;
};

// Reads /proc/self/statm with plain system calls: this runs when memory is short, so it
// must not allocate. Where the file cannot be read, the peak resident size stands in.
memoryUse currentUse() {
    memoryUse use;
    std::array<char, 256> text{};
    const int descriptor = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    ssize_t length = -1;
    if (descriptor >= 0) {
        do {
            length = ::read(descriptor, text.data(), text.size() - 1);
        } while (length < 0 && errno == EINTR);
        ::close(descriptor);
    }
    if (length <= 0) {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        // glibc declares ru_maxrss inside a union.
        use.resident = static_cast<std::size_t>(usage.ru_maxrss) * 1024;  // NOLINT(cppcoreguidelines-pro-type-union-access)
        return use;
    }
    // Fields in pages: size resident shared text lib data dirty.
    std::array<std::size_t, 6> fields{};
    const char* cursor = text.data();
    for (std::size_t& field : fields) {
        char* end = nullptr;
        field = std::strtoull(cursor, &end, 10);
        cursor = end;
    }
    const std::size_t page = pageSize();
    use.addressSpace = fields[0] * page;
    use.resident = fields[1] * page;
    use.data = fields[5] * page;
    return use;
}

}  // namespace

memoryBudget memoryBudget::forThisProcess() {
    const std::size_t physical = physicalMemory();
    const std::size_t halfOfPhysical = physical == unlimited ? unlimited : physical / 2;
    return memoryBudget(std::min(halfOfPhysical, belowWithReserve(controlGroupLimit())),
                        belowWithReserve(softLimit(RLIMIT_AS)),
                        belowWithReserve(softLimit(RLIMIT_DATA)));
}

memoryBudget::memoryBudget(std::size_t resident, std::size_t address, std::size_t data)
    : residentLimit(resident), addressLimit(address), dataLimit(data) {}

bool memoryBudget::exceeded() const {
    const memoryUse use = currentUse();
    return use.resident > residentLimit || use.addressSpace > addressLimit || use.data > dataLimit;
}

void ensureMemoryBudget() {
    // A division adds a few kilobytes, so looking every 64 divisions stays well inside the reserve
    // and costs next to nothing.
    constexpr unsigned checkEvery = 64;
    static const memoryBudget budget = memoryBudget::forThisProcess();
    static unsigned sinceLastCheck = 0;
    if (++sinceLastCheck < checkEvery) {
        return;
    }
    sinceLastCheck = 0;
    if (budget.exceeded()) {
        throw std::bad_alloc();
    }
}

}  // namespace console
