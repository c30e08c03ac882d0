#include "process.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

// The process harness itself: it must report how a program really ended.
namespace {

// A small shell script of the test's own that ends with status 3 while a child it leaves
// behind keeps its standard output open for a moment.
class scriptFixture : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = ::testing::TempDir() + "ends-with-3-" + std::to_string(getpid()) + ".sh";
        std::ofstream(path_) << "#!/bin/sh\nsleep 2 &\nexit 3\n";
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
    }
    void TearDown() override { std::filesystem::remove(path_); }

    std::string path_;
};

using ProcessHarness = scriptFixture;

TEST_F(ProcessHarness, KeepsTheStatusOfAProgramThatEndedWhileBeingWatched) {
    testing_support::runningProcess running{testing_support::launch(path_)};
    // Looking for the end, while the output is still open, must not swallow the status.
    bool waiting = true;
    for (int look = 0; look < 100 && waiting; ++look) {
        waiting = running.stillWaiting();
    }
    EXPECT_FALSE(waiting);
    const testing_support::outcome result = running.finish(60);
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.exitStatus, 3);
}

}  // namespace
