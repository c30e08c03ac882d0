// The programs compiled to WebAssembly, run by node as a console user runs them: their output
// byte for byte against the text their rules give, and how they end.
#include "programs.h"

#include <emscripten.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

using testing_support::program;

// clang-format off
// Runs a shell command line and keeps what it wrote on standard output for takeOutput; returns
// the command's status, or -1 where it could not run.
EM_JS(int, runCommand, (const char* line), {
    var result = require("child_process").spawnSync("/bin/sh", ["-c", UTF8ToString(line)],
                                                    {maxBuffer: 1 << 30});
    Module["commandOutput"] = result.stdout || new Uint8Array(0);
    return result.status === null ? -1 : result.status;
});

EM_JS(std::size_t, outputLength, (), { return Module["commandOutput"].length; });

EM_JS(void, copyOutput, (char* buffer), { HEAPU8.set(Module["commandOutput"], buffer); });
// clang-format on

struct commandResult {
    int status;
    std::string out;
};

commandResult run(const std::string& line) {
    commandResult result{runCommand(line.c_str()), {}};
    result.out.resize(outputLength());
    copyOutput(result.out.data());
    return result;
}

std::string underNode(const program& run) {
    return "node '" + std::string(run.path) + "'";
}

class CappedUnderNode : public ::testing::TestWithParam<program> {};

TEST_P(CappedUnderNode, PrintsSevenCellsThenThePromptAndEndsAtTheEndOfInput) {
    const commandResult result = run(underNode(GetParam()) + " < /dev/null");
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.out == GetParam().cells(7) + testing_support::prompt) << "got " << result.out.size() << " bytes";
}

TEST_P(CappedUnderNode, TakesOneByteOfItsInputAndLeavesTheRest) {
    const commandResult result = run("printf 'krest' | { " + underNode(GetParam()) + " > /dev/null; cat; }");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "rest");
}

TEST_P(CappedUnderNode, ReportsAFullDiskAndFails) {
    const commandResult result = run(underNode(GetParam()) + " 2>&1 > /dev/full < /dev/null");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, std::string(GetParam().name) + ": write error: No space left on device\n");
}

INSTANTIATE_TEST_SUITE_P(Programs, CappedUnderNode,
                         ::testing::Values(testing_support::listCapped, testing_support::treeCapped),
                         testing_support::programName);

class EndlessUnderNode : public ::testing::TestWithParam<program> {};

TEST_P(EndlessUnderNode, PrintsItsFirstMegabytesExactly) {
    const std::size_t bytes = std::size_t{2} << 20;
    std::string cells;
    for (std::size_t count = 1000; cells.size() < bytes; count *= 2) {
        cells = GetParam().cells(count);
    }
    const commandResult result = run(underNode(GetParam()) + " | head -c " + std::to_string(bytes));
    EXPECT_TRUE(result.out == cells.substr(0, bytes)) << "got " << result.out.size() << " bytes";
}

TEST_P(EndlessUnderNode, EndsQuietlyWithTheStatusOfSigpipeWhenItsReaderLeaves) {
    // Standard error goes where the status is written: it must stay empty.
    const commandResult result = run("bash -c 'exec 3>&1; " + underNode(GetParam()) +
                                     " 2>&3 | head -c 1 > /dev/null; echo status=${PIPESTATUS[0]}'");
    EXPECT_EQ(result.out, "status=141\n");
}

TEST_P(EndlessUnderNode, EndsInOrderWithStatusThreeWhenItsHeapCannotGrow) {
    // Node's engine lets the heap grow to 32 MiB only, far below the budget the program works
    // out, so a growth fails as it would on a machine short of memory: one line says after
    // which cell the memory ran out, and the output is the cells up to it, perhaps with the
    // start of the next (the message comes first here, then the output kept in a file).
    const commandResult result = run("out=$(mktemp) && node --wasm-max-mem-pages=512 '" + std::string(GetParam().path) +
                                     "' 2>&1 > \"$out\"; status=$?; cat \"$out\"; rm -f \"$out\"; exit $status");
    EXPECT_EQ(result.status, 3);
    const std::string lead = std::string(GetParam().name) + ": memory ran out after cell ";
    ASSERT_EQ(result.out.compare(0, lead.size(), lead), 0) << result.out.substr(0, 200);
    const std::size_t lineEnd = result.out.find('\n');
    ASSERT_NE(lineEnd, std::string::npos);
    const std::size_t cells = std::stoul(result.out.substr(lead.size()));
    EXPECT_GT(cells, 7U);
    EXPECT_EQ(result.out.substr(lead.size(), lineEnd - lead.size()), std::to_string(cells) + "; stopped");
    const std::string printed = result.out.substr(lineEnd + 1);
    const std::string upToNext = GetParam().cells(cells + 1);
    EXPECT_GE(printed.size(), GetParam().cells(cells).size());
    EXPECT_TRUE(upToNext.compare(0, printed.size(), printed) == 0)
        << "the " << printed.size() << " bytes printed are not cells 1 to " << cells << " and the start of the next";
}

INSTANTIATE_TEST_SUITE_P(Programs, EndlessUnderNode,
                         ::testing::Values(testing_support::listEndless, testing_support::treeEndless),
                         testing_support::programName);

}  // namespace
