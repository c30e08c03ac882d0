#include "platform/control_group.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// The memory limit of the process's own control group, looked up in folders laid out as
// the systems that set such limits lay them out.
namespace {

using platform::unlimited;

constexpr std::size_t mebibyte = std::size_t{1} << 20;

// A file of the fixture and its text; a path ending in "/" is a folder.
using fixtureFile = std::pair<std::string, std::string>;

struct groupCase {
    const char* name;
    std::vector<fixtureFile> files;
    std::size_t limit;
};

std::ostream& operator<<(std::ostream& out, const groupCase& shown) {
    return out << shown.name;
}

// Lines of mountinfo as the kernel writes them, for the mounts the cases use.
const std::string unifiedAtTop =
    "30 23 0:26 / /sys/fs/cgroup rw,nosuid,nodev,noexec,relatime shared:4 - cgroup2 cgroup2 rw,nsdelegate\n";
const std::string rootFileSystem = "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n";
const std::string memoryController =
    "35 31 0:32 / /sys/fs/cgroup/memory rw,relatime shared:9 - cgroup cgroup rw,memory\n";
const std::string cpuController = "32 31 0:29 / /sys/fs/cgroup/cpu rw,relatime shared:6 - cgroup cgroup rw,cpu\n";

const std::vector<groupCase> groupCases{
    // systemd on the unified hierarchy: the limit sits on the user's slice, two levels up.
    groupCase{"UnifiedLimitOnAParent",
              {{"proc/self/cgroup", "0::/user.slice/user-1000.slice/session-3.scope\n"},
               {"proc/self/mountinfo", rootFileSystem + unifiedAtTop},
               {"sys/fs/cgroup/memory.max", "max\n"},
               {"sys/fs/cgroup/user.slice/memory.max", "max\n"},
               {"sys/fs/cgroup/user.slice/user-1000.slice/memory.max", "2147483648\n"},
               {"sys/fs/cgroup/user.slice/user-1000.slice/session-3.scope/memory.max", "max\n"}},
              2048 * mebibyte},
    // A tighter limit below a looser one: the tightest counts.
    groupCase{"UnifiedTightestOfSeveral",
              {{"proc/self/cgroup", "0::/kubepods/pod1/container2\n"},
               {"proc/self/mountinfo", unifiedAtTop},
               {"sys/fs/cgroup/kubepods/memory.max", "8589934592\n"},
               {"sys/fs/cgroup/kubepods/pod1/memory.max", "1073741824\n"},
               {"sys/fs/cgroup/kubepods/pod1/container2/memory.max", "536870912\n"}},
              512 * mebibyte},
    // The older memory controller in a child group (as here under a process manager), next to
    // other controllers; the unified hierarchy of a hybrid system mounted at unified/.
    groupCase{"MemoryControllerAndHybridUnified",
              {{"proc/self/cgroup", "9:name=systemd:/\n5:cpu,cpuacct:/\n4:memory:/process_api/9393af\n0::/\n"},
               {"proc/self/mountinfo", rootFileSystem + cpuController + memoryController +
                                           "41 31 0:38 / /sys/fs/cgroup/unified rw,relatime - cgroup2 cgroup2 rw\n"},
               {"sys/fs/cgroup/memory/memory.limit_in_bytes", "9223372036854771712\n"},
               {"sys/fs/cgroup/memory/process_api/memory.limit_in_bytes", "9223372036854771712\n"},
               {"sys/fs/cgroup/memory/process_api/9393af/memory.limit_in_bytes", "805306368\n"},
               {"sys/fs/cgroup/unified/memory.max", "max\n"}},
              768 * mebibyte},
    // The hybrid's unified hierarchy holds the tighter limit.
    groupCase{"HybridUnifiedTighter",
              {{"proc/self/cgroup", "4:memory:/system.slice/cells.service\n0::/system.slice/cells.service\n"},
               {"proc/self/mountinfo",
                memoryController + "41 31 0:38 / /sys/fs/cgroup/unified rw,relatime - cgroup2 cgroup2 rw\n"},
               {"sys/fs/cgroup/memory/system.slice/cells.service/memory.limit_in_bytes", "3221225472\n"},
               {"sys/fs/cgroup/unified/system.slice/cells.service/memory.max", "1073741824\n"}},
              1024 * mebibyte},
    // A container without a group namespace of its own: the mount shows only the container's
    // group, as its root.
    groupCase{"ContainerMountsItsGroupAsRoot",
              {{"proc/self/cgroup", "4:memory:/docker/abc123\n"},
               {"proc/self/mountinfo",
                "35 31 0:32 /docker/abc123 /sys/fs/cgroup/memory ro,nosuid - cgroup cgroup rw,memory\n"},
               {"sys/fs/cgroup/memory/memory.limit_in_bytes", "268435456\n"}},
              256 * mebibyte},
    // A container with a group namespace: its group is the root it sees.
    groupCase{"ContainerWithGroupNamespace",
              {{"proc/self/cgroup", "0::/\n"},
               {"proc/self/mountinfo", "500 490 0:40 / /sys/fs/cgroup ro,nosuid - cgroup2 cgroup2 rw\n"},
               {"sys/fs/cgroup/memory.max", "402653184\n"}},
              384 * mebibyte},
    // A mount point with a blank in it, written as \040.
    groupCase{"EscapedMountPoint",
              {{"proc/self/cgroup", "0::/jobs/one\n"},
               {"proc/self/mountinfo", "30 23 0:26 / /cgroup\\040two rw - cgroup2 cgroup2 rw\n"},
               {"cgroup two/jobs/one/memory.max", "134217728\n"}},
              128 * mebibyte},
    // The same hierarchy mounted again elsewhere (a bind): the first mount, the system's, counts.
    groupCase{"FirstOfTwoMountsOfAHierarchy",
              {{"proc/self/cgroup", "0::/jobs/one\n"},
               {"proc/self/mountinfo", unifiedAtTop + "40 23 0:26 / /mnt/again rw - cgroup2 cgroup2 rw\n"},
               {"sys/fs/cgroup/jobs/one/memory.max", "268435456\n"},
               {"mnt/again/jobs/one/memory.max", "1048576\n"}},
              256 * mebibyte},
    // The group lies outside what the mount shows: the top-level files count, as before.
    groupCase{"GroupOutsideTheMountKeepsTheTopLevel",
              {{"proc/self/cgroup", "0::/../../user.slice\n"},
               {"proc/self/mountinfo", unifiedAtTop},
               {"sys/fs/cgroup/memory.max", "1610612736\n"}},
              1536 * mebibyte},
    // The group's folder is missing: the top-level files count.
    groupCase{"MissingFolderKeepsTheTopLevel",
              {{"proc/self/cgroup", "4:memory:/gone\n"},
               {"proc/self/mountinfo", memoryController},
               {"sys/fs/cgroup/memory/memory.limit_in_bytes", "671088640\n"}},
              640 * mebibyte},
    // Group paths that are not paths from the root: ignored, the top-level files count, even
    // where the path glued to the mount point happens to name a folder.
    groupCase{"UnifiedPathWithoutLeadingSlashIsIgnored",
              {{"proc/self/cgroup", "0::x\n"},
               {"proc/self/mountinfo", unifiedAtTop},
               {"sys/fs/cgroup/memory.max", "469762048\n"},
               {"sys/fs/cgroupx/memory.max", "1048576\n"}},
              448 * mebibyte},
    groupCase{"MemoryControllerPathWithoutLeadingSlashIsIgnored",
              {{"proc/self/cgroup", "4:memory:a/b\n"},
               {"proc/self/mountinfo", memoryController},
               {"sys/fs/cgroup/memory/memory.limit_in_bytes", "536870912\n"},
               {"sys/fs/cgroup/memorya/b/memory.limit_in_bytes", "1048576\n"}},
              512 * mebibyte},
    // No limit anywhere on the path.
    groupCase{"NoLimit",
              {{"proc/self/cgroup", "0::/user.slice\n"},
               {"proc/self/mountinfo", unifiedAtTop},
               {"sys/fs/cgroup/user.slice/memory.max", "max\n"}},
              unlimited},
    // Nothing to read at all (no /proc, no /sys).
    groupCase{"NothingToRead", {}, unlimited},
};

class ControlGroupMemoryLimit : public ::testing::TestWithParam<groupCase> {
protected:
    void SetUp() override {
        root_ = std::filesystem::path(::testing::TempDir()) / ("control-groups-" + std::string(GetParam().name));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        for (const auto& [path, text] : GetParam().files) {
            const std::filesystem::path file = root_ / path;
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary) << text;
        }
    }

    void TearDown() override { std::filesystem::remove_all(root_); }

    [[nodiscard]] std::string root() const { return root_.generic_string(); }

private:
    std::filesystem::path root_;
};

TEST_P(ControlGroupMemoryLimit, IsTheTightestAlongTheProcesssOwnGroup) {
    EXPECT_EQ(platform::controlGroupMemoryLimit(root()), GetParam().limit);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ControlGroupMemoryLimit, ::testing::ValuesIn(groupCases),
                         [](const auto& shown) { return std::string(shown.param.name); });

}  // namespace
