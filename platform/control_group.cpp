#include "platform/control_group.h"

#include "platform/platform.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace platform {
namespace {

using platform::unlimited;

// One hierarchy: the file that holds its limit, and where the process's group sits in it.
struct hierarchy {
    const char* limitFile;
    std::string groupPath;  // as /proc/self/cgroup names it
    std::string mountRoot;  // the part of the hierarchy the mount shows (mountinfo field 4)
    std::string mountPoint;
};

// A limit as written in a control group's file; "max" and a missing file mean none.
std::size_t limitIn(const std::string& path) {
    std::ifstream file(path);
    std::size_t bytes = 0;
    return (file >> bytes) ? bytes : unlimited;
}

bool folderExists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::is_directory(path, ignored);
}

// mountinfo writes a blank, tab, line end or backslash in a path as \ and three octal digits.
std::string unescaped(const std::string& field) {
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string digits = field.substr(i + 1, 3);
            if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '7'; })) {
                text += static_cast<char>(std::stoi(digits, nullptr, 8));
                i += 3;
                continue;
            }
        }
        text += field[i];
    }
    return text;
}

bool hasOption(const std::string& options, const std::string& wanted) {
    std::istringstream list(options);
    std::string option;
    while (std::getline(list, option, ',')) {
        if (option == wanted) {
            return true;
        }
    }
    return false;
}

// One line of /proc/self/cgroup: "hierarchy-ID:controllers:path"; the unified hierarchy has
// ID 0 and no controllers.
struct groupLine {
    std::string hierarchyId;
    std::string controllers;
    std::string path;
};

// Nothing where the line is not one this reader understands. The kernel writes every group as
// a path from its hierarchy's root, so a path without a leading '/' is such a line too.
std::optional<groupLine> parsedGroupLine(const std::string& line) {
    const std::size_t first = line.find(':');
    const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
    if (second == std::string::npos || second + 1 >= line.size() || line[second + 1] != '/') {
        return std::nullopt;
    }
    return groupLine{line.substr(0, first), line.substr(first + 1, second - first - 1), line.substr(second + 1)};
}

// The unified hierarchy and the memory controller, as far as the process's files name them.
std::vector<hierarchy> hierarchiesOfThisProcess(const std::string& root) {
    hierarchy unified{"memory.max", {}, {}, {}};
    hierarchy memory{"memory.limit_in_bytes", {}, {}, {}};
    bool inUnified = false;
    bool inMemory = false;

    std::ifstream groups(root + "/proc/self/cgroup");
    for (std::string line; std::getline(groups, line);) {
        const std::optional<groupLine> group = parsedGroupLine(line);
        if (!group) {
            continue;
        }
        if (group->hierarchyId == "0" && group->controllers.empty()) {
            unified.groupPath = group->path;
            inUnified = true;
        } else if (hasOption(group->controllers, "memory")) {
            memory.groupPath = group->path;
            inMemory = true;
        }
    }

    // "ID parent major:minor root mount-point options [optional fields] - type source super-options"
    std::ifstream mounts(root + "/proc/self/mountinfo");
    for (std::string line; std::getline(mounts, line);) {
        std::istringstream words(line);
        const std::istream_iterator<std::string> firstWord(words);
        const std::istream_iterator<std::string> endOfLine;
        const std::vector<std::string> fields(firstWord, endOfLine);
        const auto separator = std::find(fields.begin(), fields.end(), "-");
        if (fields.size() < 6 || fields.end() - separator < 4) {
            continue;
        }
        const std::string& mountRoot = fields[3];
        const std::string& mountPoint = fields[4];
        const std::string& type = separator[1];
        const std::string& superOptions = separator[3];
        hierarchy* found = nullptr;
        if (type == "cgroup2" && inUnified) {
            found = &unified;
        } else if (type == "cgroup" && inMemory && hasOption(superOptions, "memory")) {
            found = &memory;
        }
        // The first mount of a hierarchy is the one the system set up; later ones are binds.
        if (found != nullptr && found->mountPoint.empty()) {
            found->mountRoot = unescaped(mountRoot);
            found->mountPoint = unescaped(mountPoint);
        }
    }

    std::vector<hierarchy> found;
    for (hierarchy* each : {&unified, &memory}) {
        if (!each->mountPoint.empty()) {
            found.push_back(*each);
        }
    }
    return found;
}

// The tightest limit from the group's folder up to the mount point; nothing where the
// folder cannot be found.
std::optional<std::size_t> tightestAlongPath(const std::string& root, const hierarchy& where) {
    // The mount shows the hierarchy from mountRoot down; a group outside it is not visible.
    std::string relative = where.groupPath;
    if (where.mountRoot != "/") {
        if (relative.compare(0, where.mountRoot.size(), where.mountRoot) != 0 ||
            (relative.size() > where.mountRoot.size() && relative[where.mountRoot.size()] != '/')) {
            return std::nullopt;
        }
        relative.erase(0, where.mountRoot.size());
    }
    if (relative.find("/..") != std::string::npos) {
        return std::nullopt;
    }
    while (!relative.empty() && relative.back() == '/') {
        relative.pop_back();
    }
    const std::string top = root + where.mountPoint;
    if (!folderExists(top + relative)) {
        return std::nullopt;
    }
    std::size_t tightest = unlimited;
    for (;;) {
        tightest = std::min(tightest, limitIn(top + relative + "/" + where.limitFile));
        if (relative.empty()) {
            return tightest;
        }
        relative.erase(relative.rfind('/'));
    }
}

}  // namespace

std::size_t controlGroupMemoryLimit(const std::string& root) {
    std::size_t tightest = unlimited;
    bool anyFound = false;
    for (const hierarchy& each : hierarchiesOfThisProcess(root)) {
        if (const std::optional<std::size_t> limit = tightestAlongPath(root, each)) {
            tightest = std::min(tightest, *limit);
            anyFound = true;
        }
    }
    if (anyFound) {
        return tightest;
    }
    return std::min(limitIn(root + "/sys/fs/cgroup/memory.max"),
                    limitIn(root + "/sys/fs/cgroup/memory/memory.limit_in_bytes"));
}

}  // namespace platform
