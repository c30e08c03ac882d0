#include "platform/platform.h"
#include "runtime/command_line.h"
#include "runtime/memory_budget.h"
#include "runtime/output_buffer.h"
#include "runtime/program.h"
#include "runtime/program_name.h"
#include "runtime/shown_text.h"
#include "runtime/utf8.h"
#include "runtime/whole_cells.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <new>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::unlimited;

[[maybe_unused]] constexpr std::size_t mebibyte = std::size_t{1} << 20;  // unused where sizes are 32-bit
constexpr std::size_t gibibyte = std::size_t{1} << 30;

// A writer that keeps every block it is handed, and fails with a given code from a given
// block on, every time or only the given number of times.
class recordingWriter {
public:
    explicit recordingWriter(std::size_t failFromBlock = std::numeric_limits<std::size_t>::max(), int failure = 0,
                             std::size_t failures = std::numeric_limits<std::size_t>::max())
        : failFromBlock_(failFromBlock), failure_(failure), failuresLeft_(failures) {}

    runtime::outputBuffer::writer asWriter() {
        return [this](const char* text, std::size_t count) {
            if (blocks.size() >= failFromBlock_ && failuresLeft_ > 0) {
                --failuresLeft_;
                return failure_;
            }
            blocks.emplace_back(text, count);
            return 0;
        };
    }

    std::vector<std::string> blocks;

private:
    std::size_t failFromBlock_;
    int failure_;
    std::size_t failuresLeft_;
};

TEST(OutputBuffer, HoldsTextUntilFlushedThenWritesItInOrder) {
    recordingWriter sink;
    runtime::outputBuffer buffer(sink.asWriter(), 16);
    std::ostream out(&buffer);
    out << "Cell " << 12 << '\n';
    EXPECT_TRUE(sink.blocks.empty());
    // Longer than the whole buffer: what was held goes first, then the long piece whole.
    out << "a piece longer than the whole buffer\n";
    out.flush();
    EXPECT_EQ(sink.blocks, (std::vector<std::string>{"Cell 12\n", "a piece longer than the whole buffer\n"}));
    EXPECT_EQ(buffer.error(), 0);
}

TEST(OutputBuffer, SendsWhatItHoldsWhenAPieceNoLongerFits) {
    recordingWriter sink;
    runtime::outputBuffer buffer(sink.asWriter(), 4);
    std::ostream out(&buffer);
    out << "ab"
        << "cde";
    EXPECT_EQ(sink.blocks, (std::vector<std::string>{"ab"}));
    out.flush();
    EXPECT_EQ(sink.blocks, (std::vector<std::string>{"ab", "cde"}));
}

TEST(OutputBuffer, RemembersTheFirstFailureAndFailsEveryFlushAfterIt) {
    constexpr int diskFull = 28;
    recordingWriter sink(0, diskFull);
    runtime::outputBuffer buffer(sink.asWriter(), 16);
    std::ostream out(&buffer);
    out << "lost";
    EXPECT_TRUE(out.good());
    out.flush();
    EXPECT_TRUE(out.bad());
    EXPECT_EQ(buffer.error(), diskFull);
    EXPECT_EQ(buffer.pubsync(), -1);
    EXPECT_TRUE(sink.blocks.empty());
}

TEST(OutputBuffer, KeepsItsFirstFailureWhenTheWriterWouldWorkAgain) {
    constexpr int diskFull = 28;
    recordingWriter sink(0, diskFull, 1);
    runtime::outputBuffer buffer(sink.asWriter(), 16);
    std::ostream out(&buffer);
    out << "lost";
    out.flush();
    EXPECT_TRUE(out.bad());
    // Output after a lost piece would leave a gap in the text: nothing more is delivered.
    out.clear();
    out << "after";
    out.flush();
    EXPECT_EQ(buffer.error(), diskFull);
    EXPECT_EQ(buffer.pubsync(), -1);
    EXPECT_TRUE(sink.blocks.empty());
}

TEST(MemoryBudget, IsExceededByAnyOfItsThreeMeasures) {
    const runtime::memoryBudget budget(100, 200, 300);
    EXPECT_FALSE(budget.exceededBy({100, 200, 300}));
    EXPECT_TRUE(budget.exceededBy({101, 0, 0}));
    EXPECT_TRUE(budget.exceededBy({0, 201, 0}));
    EXPECT_TRUE(budget.exceededBy({0, 0, 301}));
}

// The budget that figures such as each platform reports leave, worked out by hand: half of
// physical memory, and below every hard limit an eighth of it (at least 8 MiB) kept free.
struct budgetCase {
    const char* name;
    platform::memoryLimits limits;
    std::size_t resident;
    std::size_t address;
    std::size_t data;
};

std::ostream& operator<<(std::ostream& out, const budgetCase& shown) {
    return out << shown.name;
}

class MemoryBudgetWithin : public ::testing::TestWithParam<budgetCase> {};

TEST_P(MemoryBudgetWithin, LeavesRoomBelowEveryLimit) {
    const runtime::memoryBudget budget = runtime::memoryBudget::within(GetParam().limits);
    EXPECT_EQ(budget.residentLimit, GetParam().resident);
    EXPECT_EQ(budget.addressLimit, GetParam().address);
    EXPECT_EQ(budget.dataLimit, GetParam().data);
}

// Figures above 4 GiB exist only where sizes are 64-bit.
const std::vector<budgetCase> budgetCases{
    budgetCase{"NoLimitAtAll", {unlimited, unlimited, unlimited, unlimited}, unlimited, unlimited, unlimited},
    // WebAssembly: 2 GiB of memory in the machine, and a heap that can grow to 4 GiB less one
    // 64 KiB page, the most a 32-bit module addresses.
    budgetCase{"WebAssemblyHeap",
               {2 * gibibyte, unlimited, std::size_t{0xffff0000}, unlimited},
               gibibyte,
               std::size_t{0xdfff2000},
               unlimited}
#if SIZE_MAX > 0xffffffff
    ,
    budgetCase{"HalfOfPhysical", {16 * gibibyte, unlimited, unlimited, unlimited}, 8 * gibibyte, unlimited, unlimited},
    budgetCase{"ContainerTighterThanHalf",
               {16 * gibibyte, 4 * gibibyte, unlimited, unlimited},
               3584 * mebibyte,
               unlimited,
               unlimited},
    budgetCase{"ContainerLooserThanHalf",
               {16 * gibibyte, 12 * gibibyte, unlimited, unlimited},
               8 * gibibyte,
               unlimited,
               unlimited},
    budgetCase{
        "UlimitV", {16 * gibibyte, unlimited, 256 * mebibyte, unlimited}, 8 * gibibyte, 224 * mebibyte, unlimited},
    budgetCase{"SmallLimitKeepsEightMebibytes",
               {16 * gibibyte, unlimited, unlimited, 32 * mebibyte},
               8 * gibibyte,
               unlimited,
               24 * mebibyte},
    budgetCase{"LimitBelowTheReserve", {16 * gibibyte, unlimited, unlimited, 4 * mebibyte}, 8 * gibibyte, unlimited, 0},
    // Windows: the user address space of a 64-bit process (128 TiB) and a job object's
    // commit limit of 1 GiB.
    budgetCase{"WindowsJobObject",
               {8 * gibibyte, unlimited, std::size_t{128} << 40, gibibyte},
               4 * gibibyte,
               std::size_t{112} << 40,
               896 * mebibyte},
    // Windows, 32-bit process: 2 GiB of user address space is the tightest limit.
    budgetCase{"WindowsThirtyTwoBit",
               {8 * gibibyte, unlimited, 2 * gibibyte, unlimited},
               4 * gibibyte,
               1792 * mebibyte,
               unlimited}
#endif
};

INSTANTIATE_TEST_SUITE_P(Figures, MemoryBudgetWithin, ::testing::ValuesIn(budgetCases),
                         [](const auto& shown) { return std::string(shown.param.name); });

TEST(MemoryBudget, ForThisProcessLeavesRoomForTheTestItself) {
    const runtime::memoryBudget budget = runtime::memoryBudget::forThisProcess();
    EXPECT_FALSE(budget.exceeded());
    EXPECT_GT(budget.residentLimit, std::size_t{64} << 20);
}

TEST(MemoryBudget, LetsAProcessWellWithinItGoOnAtEveryLook) {
    // The budget is worked out afresh at the first call and looked at every 64th.
    runtime::forgetMemoryBudget();
    for (int division = 0; division < 1000; ++division) {
        ASSERT_NO_THROW(runtime::ensureMemoryBudget()) << "division " << division;
    }
    runtime::forgetMemoryBudget();
}

TEST(MemoryUse, TheAllocatorsFiguresFollowWhatTheProgramHolds) {
    // The measure the budget falls back to where /proc cannot be read.
#if defined(CELLSIM_SANITIZED)
    GTEST_SKIP() << "the sanitizer's allocator keeps its own books";
#elif defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "a WebAssembly heap only grows, and the budget reads its size directly";
#else
    const platform::memoryUse before = platform::heldByAllocator();
    if (before.data == 0) {
        GTEST_SKIP() << "this C library does not tell what its allocator holds";
    }
    // Small blocks from the heap, large ones mapped one by one: both are counted.
    std::vector<std::vector<char>> held;
    for (std::size_t i = 0; i < 512; ++i) {
        held.emplace_back(std::size_t{32} << 10, 'x');
    }
    held.emplace_back(16 * mebibyte, 'x');
    const platform::memoryUse after = platform::heldByAllocator();
    EXPECT_GE(after.data - before.data, 30 * mebibyte);  // some came from room the heap had
    EXPECT_GE(after.addressSpace - before.addressSpace, 30 * mebibyte);
    held.clear();
    EXPECT_LT(platform::heldByAllocator().data, after.data);
#endif
}

// The name the messages show, as each way of starting the program gives it. This test's own
// file stands in for the program's where the path names none.
struct nameCase {
    const char* name;
    std::string invokedAs;
    std::string shown;
};

std::ostream& operator<<(std::ostream& out, const nameCase& shown) {
    return out << shown.name;
}

class ProgramName : public ::testing::TestWithParam<nameCase> {};

TEST_P(ProgramName, IsTheBaseNameBoundedAndPrintable) {
    std::array<char, runtime::maximumNameLength + 1> name{};
    EXPECT_EQ(std::string(runtime::programName(GetParam().invokedAs.c_str(), name.data(), name.size())),
              GetParam().shown);
}

const std::vector<nameCase> nameCases = {
    {"BaseName", "/usr/local/bin/treecell_endless", "treecell_endless"},
    {"Bare", "listcell_capped", "listcell_capped"},
    {"FolderOnly", "build/listgen/", "runtime_test"},
    {"Empty", "", "runtime_test"},
    {"EscapeSequence", "cells\x1b[2J\a\n", "cells?[2J??"},
    {"Delete", "cells\x7f", "cells?"},
    {"VeryLong", std::string(100000, 'x'), std::string(runtime::maximumNameLength, 'x')},
    // The C1 controls, raw (as an 8-bit terminal reads them) and in UTF-8 (C2 80 to C2 9F),
    // are masked; every other character of valid UTF-8 passes whole.
    {"RawEightBitCsi",
     "cells\x9b"
     "2J",
     "cells?2J"},
    {"RawC1Bounds", "\x80x\x9f", "?x?"},
    {"Utf8Csi",
     "cells\xc2\x9b"
     "2J",
     "cells?2J"},
    {"Utf8C1Bounds", "\xc2\x80x\xc2\x9f", "?x?"},
    {"Utf8NextToC1PassesWhole", "\xc2\xa0\xc4\x9b\xe2\x80\x9b\xf0\x9f\xa7\xac",
     "\xc2\xa0\xc4\x9b\xe2\x80\x9b\xf0\x9f\xa7\xac"},
    {"CzechName", "bu\xc5\x88ka_\xc4\x9b", "bu\xc5\x88ka_\xc4\x9b"},
    {"ContinuationByteWithoutLead", "a\x9b\xa0", "a?\xa0"},
    {"TruncatedSequenceBeforeC1Byte", "\xe2\x80", "\xe2?"},
    {"OverlongFormOfCsi", "\xc1\x9b", "\xc1?"},
    {"OverlongThreeByteFormOfCsi", "\xe0\x80\x9b", "\xe0??"},
    // Marks that turn the direction of what follows could make a message read otherwise.
    {"RightToLeftOverride",
     "cells\xe2\x80\xae"
     "fdp.txt",
     "cells?fdp.txt"},
    {"DirectionMarksEmbeddingsAndIsolates",
     "\xe2\x80\x8e\xe2\x80\x8f\xe2\x80\xaa\xe2\x80\xac\xe2\x81\xa6\xe2\x81\xa9\xd8\x9c", "???????"},
    {"LongNameCutBetweenCharacters", std::string(runtime::maximumNameLength - 1, 'x') + "\xc4\x9b",
     std::string(runtime::maximumNameLength - 1, 'x')},
#ifdef _WIN32
    {"WindowsPath", "C:\\cellsim\\LISTCELL_CAPPED.EXE", "LISTCELL_CAPPED"},
    {"WindowsMixedSeparators", "Z:/work\\build/treecell_capped.exe", "treecell_capped"},
#endif
};

INSTANTIATE_TEST_SUITE_P(HowStarted, ProgramName, ::testing::ValuesIn(nameCases),
                         [](const auto& shown) { return std::string(shown.param.name); });

// Typed text in a message: what a terminal would act on, or what turns the text's direction,
// is one '?' a character; everything printable stays as typed.
TEST(ShownSafely, MasksControlsAndDirectionMarksAndKeepsPrintableText) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"tree", "tree"},
        {"\xc3\xa9t\xc3\xa9 \xce\xb2", "\xc3\xa9t\xc3\xa9 \xce\xb2"},
        {"\x1b[2J\a\x7f", "?[2J??"},
        {"\xe2\x80\xae"
         "eert",
         "?eert"},
        {"a\xe2\x81\xa6"
         "b\xe2\x81\xa9",
         "a?b?"},
        {"\xc2\x9b"
         "1m\x9b",
         "?1m?"},
    };
    for (const auto& [typed, shown] : cases) {
        EXPECT_EQ(runtime::shownSafely(typed), shown) << typed;
    }
    EXPECT_EQ(runtime::quotedSafely("\xe2\x80\x8fx"), "\"?x\"");
}

// A pasted page of text is quoted by its first 40 characters only, never cut inside a character.
TEST(QuotedSafely, QuotesAtMostFortyCharactersOfLongText) {
    const std::string forty(40, 'x');
    const std::string accentedForty = [] {
        std::string text;
        for (int i = 0; i < 40; ++i) {
            text += "\xc3\xa9";
        }
        return text;
    }();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {forty, '"' + forty + '"'},
        {forty + "y", '"' + forty + "...\""},
        {std::string(1 << 20, 'x'), '"' + forty + "...\""},
        {accentedForty + "\xc3\xa9", '"' + accentedForty + "...\""},
        {std::string(39, 'x') + "\xe2\x80\xae" + "abc", '"' + std::string(39, 'x') + "?...\""},
    };
    for (const auto& [typed, quoted] : cases) {
        EXPECT_EQ(runtime::quotedSafely(typed), quoted) << typed.size() << " bytes";
    }
}

// Bytes that encode no character start no UTF-8 sequence: a message names them by their value.
TEST(Utf8Sequence, IsFoundOnlyForWellFormedCharacters) {
    const std::vector<std::pair<std::string, std::size_t>> cases = {
        {"A", 1},
        {"\xc2\xa0", 2},
        {"\xe2\x80\xae", 3},
        {"\xed\x9f\xbf", 3},      // U+D7FF, the last before the surrogates
        {"\xee\x80\x80", 3},      // U+E000, the first after them
        {"\xf0\x9f\x98\x80", 4},  // U+1F600
        {"\xf4\x8f\xbf\xbf", 4},  // U+10FFFF
        {"\xed\xa0\x80", 0},      // U+D800, a surrogate
        {"\xed\xbf\xbf", 0},      // U+DFFF, a surrogate
        {"\xc0\x80", 0},          // an overlong NUL
        {"\xe0\x80\x9b", 0},      // an overlong escape
        {"\xf4\x90\x80\x80", 0},  // past U+10FFFF
        {"\x80", 0},              // a continuation byte alone
        {"\xe2\x80", 0},          // cut short
    };
    for (const auto& [bytes, length] : cases) {
        EXPECT_EQ(runtime::utf8SequenceLength(bytes), length) << testing::PrintToString(bytes);
    }
}

// One table of options read the same way by every program that takes them.
struct commandLineCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string error;   // empty: read as below
    std::string strand;  // the value of --strand
    bool labels;         // whether --labels was given
    std::vector<std::string> operands;
};

std::ostream& operator<<(std::ostream& out, const commandLineCase& shown) {
    return out << shown.name;
}

class CommandLine : public ::testing::TestWithParam<commandLineCase> {};

TEST_P(CommandLine, ReadsEveryArgumentByTheTable) {
    const runtime::commandLineRules rules{{{"--strand", true}, {"--labels", false}}, true, " (see --help)"};
    const runtime::commandLine read = runtime::readCommandLine(GetParam().arguments, rules);
    EXPECT_EQ(read.error, GetParam().error);
    EXPECT_EQ(read.valueOf("--strand"), GetParam().strand);
    EXPECT_EQ(read.has("--labels"), GetParam().labels);
    EXPECT_EQ(read.operands, GetParam().operands);
}

const commandLineCase commandLineCases[] = {
    {"Nothing", {}, "", "", false, {}},
    {"ValueAfterABlank", {"--strand", "ACGT", "file.md"}, "", "ACGT", false, {"file.md"}},
    {"ValueAfterEqualsKeepsLaterEquals", {"a.md", "--strand=A=C", "--labels"}, "", "A=C", true, {"a.md"}},
    {"ValueThatLooksLikeAnOption", {"--strand", "--labels"}, "", "--labels", false, {}},
    {"MisspeltOptionNamed", {"--strnad=ACGT"}, "there is no option \"--strnad\" (see --help)", "", false, {}},
    {"UnknownOptionMasked",
     {"--\xe2\x80\xae"
      "x"},
     "there is no option \"--?x\" (see --help)",
     "",
     false,
     {}},
    {"FlagWithAValue", {"--labels=no"}, "--labels takes no value", "", false, {}},
    {"ValueMissing", {"x.md", "--strand"}, "--strand needs a value", "", false, {}},
    {"GivenTwice", {"--labels", "--labels"}, "--labels is given twice", "", false, {}},
};

INSTANTIATE_TEST_SUITE_P(Arguments, CommandLine, ::testing::ValuesIn(commandLineCases),
                         [](const auto& shown) { return std::string(shown.param.name); });

TEST(CommandLineWithoutOperands, RefusesAnArgumentThatIsNoOption) {
    const runtime::commandLine read =
        runtime::readCommandLine({"--labels", "tree"}, {{{"--labels", false}}, false, "."});
    EXPECT_EQ(read.error, "\"tree\" is not an option.");
    EXPECT_TRUE(read.options.empty());
}

TEST(ProgramNameWithoutPath, FallsBackToTheProgramsOwnFile) {
    std::array<char, runtime::maximumNameLength + 1> name{};
    EXPECT_STREQ(runtime::programName(nullptr, name.data(), name.size()), "runtime_test");
}

#if GTEST_HAS_DEATH_TEST
// Memory running out ends a cell program with status 3 and names its last whole cell, unless
// the run was asked for a number of cells and has printed them all: then its work is done.
// The last whole cell is the latest mark's, and for list cells one more if output followed
// the mark. Both ways memory runs out are tried: the budget spent and a failed allocation
// (the new-handler).
struct memoryEnd {
    const char* name;
    unsigned long long marked;
    bool printsAfterTheMark;
    runtime::cellPrinting printing;
    unsigned long long wanted;  // 0: as many as memory holds
    int status;
    const char* message;
};

std::ostream& operator<<(std::ostream& out, const memoryEnd& shown) {
    return out << shown.name;
}

class CellProgramOutOfMemory : public ::testing::TestWithParam<memoryEnd> {};

constexpr runtime::cellPrinting whileMade = runtime::cellPrinting::whileMade;
constexpr runtime::cellPrinting wholeAtDivision = runtime::cellPrinting::wholeAtDivision;

[[noreturn]] void runOutOfMemory(bool byBudget, const memoryEnd& run) {
    std::exit(runtime::runCellProgram(
        "cells",
        [byBudget, &run] {
            std::cout << "the cells before the mark\n";
            runtime::markWholeCells(run.marked);
            if (run.printsAfterTheMark) {
                std::cout << "a cell\n";
            }
            if (byBudget) {
                throw runtime::memoryBudgetSpent();
            }
            std::get_new_handler()();
        },
        run.printing, run.wanted));
}

TEST_P(CellProgramOutOfMemory, EndsAsTheCellsPrintedSay) {
    for (const bool byBudget : {true, false}) {
        SCOPED_TRACE(byBudget ? "budget spent" : "allocation failed");
        EXPECT_EXIT(runOutOfMemory(byBudget, GetParam()), ::testing::ExitedWithCode(GetParam().status),
                    GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, CellProgramOutOfMemory,
                         ::testing::Values(memoryEnd{"EveryCellAskedFor", 5, false, whileMade, 5, 0, "^$"},
                                           memoryEnd{"MoreThanAskedFor", 6, true, whileMade, 5, 0, "^$"},
                                           memoryEnd{"FewerThanAskedFor", 4, true, whileMade, 5, 3,
                                                     "^cells: memory ran out after cell 4; stopped\n$"},
                                           memoryEnd{"LastListCellAskedForPrintedAfterTheMark", 4, true,
                                                     wholeAtDivision, 5, 0, "^$"},
                                           memoryEnd{"EndlessTreeCellsBegunAfterTheMark", 9, true, whileMade, 0, 3,
                                                     "^cells: memory ran out after cell 9; stopped\n$"},
                                           memoryEnd{"EndlessListCellPrintedAfterTheMark", 9, true, wholeAtDivision, 0,
                                                     3, "^cells: memory ran out after cell 10; stopped\n$"},
                                           memoryEnd{"EndlessNothingPrintedAfterTheMark", 9, false, wholeAtDivision, 0,
                                                     3, "^cells: memory ran out after cell 9; stopped\n$"}),
                         [](const auto& shown) { return std::string(shown.param.name); });
#endif

TEST(Platform, DescribesAnErrorOnOneLineWithoutAClosingFullStop) {
    char reason[256];
    const std::string described = platform::describeError(2, reason, sizeof reason);
    EXPECT_FALSE(described.empty());
    EXPECT_EQ(described.find_first_of("\r\n"), std::string::npos) << described;
    EXPECT_NE(described.back(), '.') << described;
}

}  // namespace
