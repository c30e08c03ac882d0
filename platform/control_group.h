#pragma once

#include <cstddef>
#include <string>

namespace platform {

// The memory limit of the control group this process runs in (a container, a systemd unit),
// in bytes; `platform::unlimited` where there is none. A group's limit also binds every group
// below it, so the tightest limit from the process's own group up to the hierarchy's root
// counts, in the unified hierarchy (memory.max) and in the older memory controller
// (memory.limit_in_bytes) alike. Which group the process is in comes from
// <root>/proc/self/cgroup, where each hierarchy is mounted from <root>/proc/self/mountinfo.
// Where the group's folder cannot be found, the limits at the usual top-level places count.
// `root` is "" for this system; tests hand in a folder laid out like one.
std::size_t controlGroupMemoryLimit(const std::string& root);

}  // namespace platform
