#include "process.h"
#include "programs.h"

#include "platform/platform.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

// A program started without a standard output must say so and fail, not lose its cells in
// silence: on POSIX with a closed descriptor, on Windows with no output handle.
namespace {

using testing_support::launch;
using testing_support::outcome;
using testing_support::program;

#ifdef _WIN32
constexpr int noOutputError = 6;  // ERROR_INVALID_HANDLE
#else
constexpr int noOutputError = 9;  // EBADF
#endif

class NoStandardOutput : public ::testing::TestWithParam<program> {};

TEST_P(NoStandardOutput, ReportsItAndFails) {
    launch how(GetParam().path);
    how.output = testing_support::outputMode::closed;
    const outcome result = testing_support::run(how);
    std::array<char, 256> reason{};
    EXPECT_FALSE(result.timedOut);
    EXPECT_TRUE(result.exited) << "signal " << result.signal;
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.err, std::string(GetParam().name) +
                              ": write error: " + platform::describeError(noOutputError, reason.data(), reason.size()) +
                              testing_support::asWritten("\n"));
}

INSTANTIATE_TEST_SUITE_P(Programs, NoStandardOutput,
                         ::testing::Values(testing_support::listCapped, testing_support::listEndless,
                                           testing_support::treeCapped, testing_support::treeEndless),
                         testing_support::programName);

}  // namespace
