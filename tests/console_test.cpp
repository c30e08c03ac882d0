/*
 * Checks a stream buffer that writes to a file descriptor, and a memory budget with three limits.
 * The buffer tests write through a std::ostream and look at what reaches a pipe, or at the error
 * kept when the device refuses the data.
 */
#include "console/descriptor_buffer.h"
#include "console/memory_budget.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <limits>
#include <ostream>
#include <string>
#include <unistd.h>

namespace {

constexpr std::size_t unlimited = std::numeric_limits<std::size_t>::max();

// A pipe whose reading end the test holds.
class pipeFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(pipe(ends_), 0); }
    void TearDown() override {
        close(ends_[0]);
        if (ends_[1] >= 0) {
            close(ends_[1]);
        }
    }

    int writer() const { return ends_[1]; }

    std::string readAvailable() {
        std::string text(1 << 16, '\0');
        // The writing end is still open, so a blocking read on an empty pipe would wait forever;
        // now it returns -1, which becomes an empty string below.
        fcntl(ends_[0], F_SETFL, O_NONBLOCK);
        const ssize_t got = read(ends_[0], text.data(), text.size());
        text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        return text;
    }

    int ends_[2] = {-1, -1};
};

using DescriptorBuffer = pipeFixture;

TEST_F(DescriptorBuffer, HoldsTextUntilFlushedThenWritesItInOrder) {
    // "Cell 12" with its line end takes 8 of the 16 bytes and stays held; the next piece has 37
    // and cannot fit, so the held text must go out before it.
    console::descriptorBuffer buffer(writer(), 16);
    std::ostream out(&buffer);
    out << "Cell " << 12 << '\n';
    EXPECT_EQ(readAvailable(), "");
    out << "a piece longer than the whole buffer\n";
    out.flush();
    EXPECT_EQ(readAvailable(), "Cell 12\na piece longer than the whole buffer\n");
    EXPECT_EQ(buffer.error(), 0);
}

TEST(DescriptorBufferErrors, RemembersTheFirstFailureAndFailsEveryFlushAfterIt) {
    // On Linux every write to this device fails with ENOSPC.
    const int full = open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    console::descriptorBuffer buffer(full, 16);
    std::ostream out(&buffer);
    out << "lost";
    // Four characters fit in the buffer, so no write has been tried yet.
    EXPECT_TRUE(out.good());
    out.flush();
    EXPECT_TRUE(out.bad());
    EXPECT_EQ(buffer.error(), ENOSPC);
    // Asked of the buffer directly, because a stream already marked bad would not pass the flush
    // on.
    EXPECT_EQ(buffer.pubsync(), -1);
    close(full);
}

TEST(MemoryBudget, IsExceededByAnyOfItsThreeMeasures) {
    EXPECT_FALSE(console::memoryBudget(unlimited, unlimited, unlimited).exceeded());
    // With the other two limits at the maximum, only the measure set to 1 can trip.
    EXPECT_TRUE(console::memoryBudget(1, unlimited, unlimited).exceeded());
    EXPECT_TRUE(console::memoryBudget(unlimited, 1, unlimited).exceeded());
    EXPECT_TRUE(console::memoryBudget(unlimited, unlimited, 1).exceeded());
}

TEST(MemoryBudget, ForThisProcessLeavesRoomForTheTestItself) {
    const console::memoryBudget budget = console::memoryBudget::forThisProcess();
    EXPECT_FALSE(budget.exceeded());
    EXPECT_GT(budget.residentLimit, std::size_t{64} << 20);
}

}  // namespace
