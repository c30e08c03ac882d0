#include "process.h"
#include "programs.h"
#include "strand_products.h"
#include "strands.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#ifndef _WIN32
#include <unistd.h>
#endif
#include <cstddef>
#include <ostream>
#include <random>
#include <regex>
#include <string>
#include <vector>

// The lab as a learner runs it: its cells byte for byte against the text the rules give for
// the strand it was handed, its readable form, and how it refuses a command line it cannot
// follow.
namespace {

using testing_support::launch;
using testing_support::outcome;
using testing_support::productsOf;

outcome runLab(std::vector<std::string> arguments) {
    launch how(CELLSIM_LAB);
    how.input = testing_support::inputMode::closed;
    how.arguments = std::move(arguments);
    return testing_support::run(how);
}

std::string withBase(std::string strand, std::size_t position, const std::string& bases) {
    return strand.replace(position, bases.size(), bases);
}

std::string withInserted(std::string strand, std::size_t after, char base) {
    return strand.insert(after, 1, base);
}

std::string drawnAtRandom(unsigned seed) {
    std::mt19937 draw(seed);
    std::uniform_int_distribution<int> base(0, 3);
    std::string strand;
    for (int i = 0; i < 72; ++i) {
        strand += "ACGT"[base(draw)];
    }
    return strand;
}

// As a learner may type or paste it: lower case, genes parted by spaces, tabs and line breaks.
std::string typedLoosely(const std::string& strand) {
    const std::vector<std::string> blanks = {" ", "\t", "\n", "\r\n", "  \t"};
    std::string typed;
    for (std::size_t at = 0; at < strand.size(); ++at) {
        typed += static_cast<char>(std::tolower(static_cast<unsigned char>(strand[at])));
        if (at % 9 == 8) {
            typed += blanks[(at / 9) % blanks.size()];
        }
    }
    return typed;
}

struct strandCase {
    const char* name;
    std::string strand;  // as handed to the lab
    std::string bases;   // as the rules read it
};

std::ostream& operator<<(std::ostream& out, const strandCase& shown) {
    return out << shown.name;
}

const std::string reference = testing_support::reference;
// Gene 2's first codon CAC becomes UAC: HIK becomes YIK.
const std::string gene2Changed = withBase(reference, 18, "A");
// Gene 3's first codon becomes UAA, a stop codon: LMN becomes -MN.
const std::string stopInGene3 = withBase(reference, 27, "ATT");

TEST(LabStrandShift, ABaseInsertedChangesEveryLaterGeneAsReadByHand) {
    // Worked out by hand from the genetic code: with an A after base 19, genes 2 and 3 read
    // GATGTATTT and TGATTACTT, transcribed CUACAUAAA and ACUAAUGAA, translated LHK and TNE.
    const testing_support::strandProducts shifted = productsOf(withInserted(reference, 19, 'A'));
    EXPECT_EQ(shifted.protein2, "LHK");
    EXPECT_EQ(shifted.protein3, "TNE");
    EXPECT_EQ(shifted.protein4, "PTK");
}

const std::vector<strandCase> strandCases = {
    {"BuiltIn", reference, reference},
    {"Gene2Changed", gene2Changed, gene2Changed},
    {"StopCodonInGene3", stopInGene3, stopInGene3},
    {"AllA", std::string(72, 'A'), std::string(72, 'A')},
    {"RandomTypedLoosely", typedLoosely(drawnAtRandom(2026)), drawnAtRandom(2026)},
    {"AnotherRandom", drawnAtRandom(15), drawnAtRandom(15)},
    // A base put in or left out shifts every codon after it; the genes stay where they were.
    {"BaseInsertedInGene2", withInserted(reference, 19, 'A'), withInserted(reference, 19, 'A')},
    {"BaseLeftOutOfGene2", reference.substr(0, 18) + reference.substr(19),
     reference.substr(0, 18) + reference.substr(19)},
    {"FewestBases", reference.substr(0, 63), reference.substr(0, 63)},
    {"MostBases", reference + reference.substr(0, 9), reference + reference.substr(0, 9)},
};

class LabStrand : public ::testing::TestWithParam<strandCase> {};

TEST_P(LabStrand, ListCellsAreThoseItsStrandGives) {
    const outcome result = runLab({"--strand", GetParam().strand, "--cells", "12"});
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(result.out ==
                testing_support::asWritten(testing_support::listCellBlocks(12, productsOf(GetParam().bases))))
        << result.out.substr(0, 600);
}

TEST_P(LabStrand, TreeCellsAreThoseItsStrandGivesInPairs) {
    const outcome result = runLab({"--generation=tree", "--strand=" + GetParam().strand, "--cells=12"});
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // Daughters are made two at a time: asked for 12 cells, the lab prints 13.
    EXPECT_TRUE(result.out ==
                testing_support::asWritten(testing_support::treeCellTexts(13, productsOf(GetParam().bases))))
        << result.out.substr(0, 600);
}

// The structured forms, derived from the same rules as the text: a list cell's nine lists, and a
// tree cell's strands and pictures, as JSON and as CSV.
using strings = std::vector<std::string>;

strings times(const std::string& element, int count) {
    return strings(static_cast<std::size_t>(count), element);
}

strings joinedLists(strings front, const strings& back) {
    front.insert(front.end(), back.begin(), back.end());
    return front;
}

std::string joined(const strings& elements, const std::string& separator) {
    std::string text;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        text += (i == 0 ? "" : separator) + elements[i];
    }
    return text;
}

std::string jsonList(const strings& elements) {
    strings quoted;
    for (const std::string& element : elements) {
        quoted.push_back('"' + element + '"');
    }
    return "[" + joined(quoted, ",") + "]";
}

// The JSON names of a list cell's lists, and the CSV's, which name them as the readable form does.
const strings listColumns = {"dna",      "rnaA",      "rnaB",      "proteinA", "proteinB",
                             "proteinC", "moleculeX", "moleculeY", "moleculeZ"};
const strings listHeaders = {"DNA",
                             "RNA of gene 0",
                             "RNA of gene 1",
                             "proteins of gene 2",
                             "proteins of gene 3",
                             "proteins of gene 4",
                             "markers of gene 5 (X)",
                             "first markers of gene 6 (Y)",
                             "second markers of gene 6 (Z)"};
const strings treeHeaders =
    joinedLists(listHeaders, {"proteins of bases 4 to 30", "proteins of bases 7 to 33", "proteins of bases 10 to 36"});

// A CSV row: the card's code, the number, the generation, the lists, and whether they differ
// from the lists of the built-in strand's cell, and which.
std::string csvRow(const std::string& card, int number, const std::string& generation,
                   const std::vector<strings>& lists, const std::vector<strings>& builtInLists) {
    std::string row = "\"" + card + "\"," + std::to_string(number) + ",\"" + generation + "\"";
    strings differing;
    for (std::size_t i = 0; i < lists.size(); ++i) {
        row += ",\"" + joined(lists[i], " ") + "\"";
        if (lists[i] != builtInLists[i]) {
            differing.push_back((generation == "list" ? listHeaders : treeHeaders)[i]);
        }
    }
    return row + (differing.empty() ? ",\"no\"" : ",\"yes\"") + ",\"" + joined(differing, "; ") + "\"\n";
}

// The products of the seven expressed genes, each `copies` times: as a list cell's eight lists
// after its strands, or as the eight groups of a full tree picture.
std::vector<strings> productLists(const testing_support::strandProducts& first, int copies) {
    return {times(first.transcript0, copies),
            times(first.transcript1, copies),
            times(first.protein2, copies),
            times(first.protein3, copies),
            times(first.protein4, copies),
            times("X", copies),
            times("Y", copies),
            times("Z", copies)};
}

// Cell n of the list generation: as the text's rules give it (see expected_listcell.cpp). Only
// the cells on the leftmost path of the division tree still hold the first cell's ten
// transcripts of gene 0 in rnaB.
std::vector<strings> listCellLists(int number, const testing_support::strandProducts& first) {
    std::vector<strings> lists = productLists(first, 20);
    if ((number & (number - 1)) == 0) {
        lists[1] = joinedLists(times(first.transcript0, 10), times(first.transcript1, 10));
    }
    lists.insert(lists.begin(), {first.strand, first.partner, first.strand, first.partner});
    return lists;
}

// Every tree cell holds the same: the full picture's eight groups of ten, and three of twenty.
std::vector<strings> longProteinGroups(const testing_support::strandProducts& first) {
    return {times(first.longProteins[0], 20), times(first.longProteins[1], 20), times(first.longProteins[2], 20)};
}

std::string jsonGroups(const std::vector<strings>& groups) {
    strings lists;
    for (const strings& group : groups) {
        lists.push_back(jsonList(group));
    }
    return "[" + joined(lists, ",") + "]";
}

// The tree cell's lists in CSV: its strands after replication, its daughters' full picture and
// its long proteins.
std::vector<strings> treeCsvLists(const testing_support::strandProducts& first) {
    std::vector<strings> lists = {{first.strand, first.partner, first.strand, first.partner}};
    for (const std::vector<strings>& groups : {productLists(first, 10), longProteinGroups(first)}) {
        lists.insert(lists.end(), groups.begin(), groups.end());
    }
    return lists;
}

std::string expectedForm(const std::string& generation, const std::string& form, int cells,
                         const testing_support::strandProducts& first, const std::string& card = "") {
    const testing_support::strandProducts& builtIn = testing_support::referenceProducts();
    const strings given = {first.strand, first.partner};
    const strings replicated = {first.strand, first.partner, first.strand, first.partner};
    strings rows;
    for (int number = 1; number <= cells; ++number) {
        if (generation == "list") {
            const std::vector<strings> lists = listCellLists(number, first);
            strings fields;
            for (std::size_t i = 0; i < listColumns.size(); ++i) {
                fields.push_back("\"" + listColumns[i] + "\":" + jsonList(lists[i]));
            }
            rows.push_back(form == "csv" ? csvRow(card, number, generation, lists, listCellLists(number, builtIn))
                                         : "{\"cell\":" + std::to_string(number) + "," + joined(fields, ",") + "}");
        } else if (form == "csv") {
            rows.push_back(csvRow(card, number, generation, treeCsvLists(first), treeCsvLists(builtIn)));
        } else {
            const std::string fullPicture = "[" + jsonGroups(productLists(first, 10)) + "]";
            rows.push_back("{\"cell\":" + std::to_string(number) + ",\"picture1\":{\"strands\":" + jsonList(given) +
                           ",\"picture\":" + fullPicture + "},\"picture2\":{\"strands\":" + jsonList(given) +
                           ",\"picture\":" + jsonGroups(longProteinGroups(first)) + "},\"picture3\":{\"strands\":" +
                           jsonList(replicated) + ",\"picture\":[],\"daughterPicture1\":" + fullPicture +
                           ",\"daughterPicture2\":" + fullPicture + "}}");
        }
    }
    if (form == "csv") {
        const std::string header = "card,cell,kind of cell," +
                                   joined(generation == "list" ? listHeaders : treeHeaders, ",") +
                                   ",differs from the built-in strand,what differs";
        return header + "\n" + joined(rows, "");
    }
    return "[\n" + joined(rows, ",\n") + "\n]\n";
}

TEST_P(LabStrand, StructuredFormsHoldTheListsAndPicturesItsStrandGives) {
    const testing_support::strandProducts first = productsOf(GetParam().bases);
    for (const std::string generation : {"list", "tree"}) {
        for (const std::string form : {"json", "csv"}) {
            SCOPED_TRACE(generation + " " + form);
            // Tree cells come in pairs: asked for 4, the lab shows 5, as its text does.
            const outcome result =
                runLab({"--generation", generation, "--strand", GetParam().strand, "--cells", "4", "--format", form});
            EXPECT_EQ(result.exitStatus, 0) << result.err;
            EXPECT_EQ(result.err, "");
            EXPECT_EQ(result.out,
                      testing_support::asWritten(expectedForm(generation, form, generation == "list" ? 4 : 5, first)));
        }
    }
}

// Which lists of a cell differ from the built-in strand's cell, worked out by hand: every cell
// holds the strands; gene 0 is read into rnaA, and into rnaB only in the cells on the leftmost
// path (1, 2, 4, 8); gene 1 into rnaB; gene 2 into proteinA; genes 5 to 7 into nothing.
TEST(LabCsv, NamesTheListsThatDifferFromTheBuiltInStrandsCell) {
    struct editCase {
        std::string edits;
        strings differsIn;  // for cells 1 to 8
    };
    const std::string gene0 = "DNA; RNA of gene 0; RNA of gene 1";
    const std::string gene0Alone = "DNA; RNA of gene 0";
    const std::vector<editCase> cases = {
        {"S4G", {gene0, gene0, gene0Alone, gene0, gene0Alone, gene0Alone, gene0Alone, gene0}},
        {"S10A", strings(8, "DNA; RNA of gene 1")},
        {"S19A", strings(8, "DNA; proteins of gene 2")},
        {"S50A", strings(8, "DNA")},
    };
    for (const editCase& tried : cases) {
        SCOPED_TRACE(tried.edits);
        const outcome result = runLab({"--edits", tried.edits, "--cells", "8", "--format", "csv"});
        ASSERT_EQ(result.exitStatus, 0) << result.err;
        const std::regex rowEnd(R"re(,"(yes|no)","([^"]*)"\r?\n)re");
        strings said;
        for (auto found = std::sregex_iterator(result.out.begin(), result.out.end(), rowEnd);
             found != std::sregex_iterator(); ++found) {
            EXPECT_EQ((*found)[1], "yes");
            said.push_back((*found)[2]);
        }
        EXPECT_EQ(said, tried.differsIn);
    }
}

// A run from a card names the card's code, as cards print it, on every row of its results;
// the code as typed may be in small letters, with look-alikes.
TEST(LabCsv, NamesTheCardTheRunCameFrom) {
    struct cardRun {
        std::string typed;
        std::string generation;
        int cells;
        std::string strand;  // the built-in strand with the card's edits
        std::string code;
    };
    const std::vector<cardRun> runs = {
        {"cs1-l7-s19a-h2-9", "list", 7, gene2Changed, "CS1-L7-S19A-H2-9"},
        {"CSI-T7-S28A-S29T-H3-S", "tree", 7, stopInGene3, "CS1-T7-S28A-S29T-H3-S"},
    };
    for (const cardRun& run : runs) {
        SCOPED_TRACE(run.typed);
        const outcome result = runLab({"--card", run.typed, "--format", "csv"});
        EXPECT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out, testing_support::asWritten(
                                  expectedForm(run.generation, "csv", run.cells, productsOf(run.strand), run.code)));
    }
}

INSTANTIATE_TEST_SUITE_P(Strands, LabStrand, ::testing::ValuesIn(strandCases),
                         [](const auto& shown) { return std::string(shown.param.name); });

// An experiment card on the console: its setup, with its code, from edits of the built-in
// strand; the code alone then grows the cells the rules give for that strand.
TEST(LabCard, ItsCodeGrowsTheCellsItsEditsGive) {
    // A before base 20 shifts genes 2 onwards; then base 19 becomes C.
    const std::string edited = withBase(withInserted(reference, 19, 'A'), 18, "C");
    for (const std::string generation : {"list", "tree"}) {
        SCOPED_TRACE(generation);
        // The genes to mark, given in any order, are kept in order.
        const outcome setup = runLab(
            {"--generation", generation, "--cells", "5", "--edits", "I20A,S19C", "--highlight", "4,2", "--setup"});
        EXPECT_EQ(setup.exitStatus, 0) << setup.err;
        const std::string expected = "{\"generation\":\"" + generation + "\",\"cells\":5,\"strand\":\"" + edited +
                                     "\",\"card\":\"CS1-" + (generation == "list" ? "L" : "T") + "5-I20A-S19C-H24-";
        // The setup as expected, up to the code's check character, which card_test checks.
        ASSERT_EQ(setup.out.substr(0, expected.size()), expected) << setup.out;
        ASSERT_EQ(setup.out.substr(expected.size() + 1),
                  testing_support::asWritten(R"(","edits":["I20A","S19C"],"highlight":[2,4]})"
                                             "\n"))
            << setup.out;
        const std::string code = setup.out.substr(expected.find("CS1-"), std::string("CS1-L5-I20A-S19C-H24-X").size());
        // The code alone gives the same setup back.
        EXPECT_EQ(runLab({"--card", code, "--setup"}).out, setup.out);
        const outcome grown = runLab({"--card", code});
        EXPECT_EQ(grown.exitStatus, 0) << grown.err;
        EXPECT_TRUE(grown.out == testing_support::asWritten(
                                     generation == "list" ? testing_support::listCellBlocks(5, productsOf(edited))
                                                          : testing_support::treeCellTexts(5, productsOf(edited))))
            << grown.out.substr(0, 600);
    }
    // A mistyped code, or a card beside the options it sets, is refused in one sentence.
    const outcome mistyped = runLab({"--card", "CS1-L5-I20A-S19C-0"});
    EXPECT_EQ(mistyped.exitStatus, 2);
    EXPECT_EQ(mistyped.out, "");
    EXPECT_NE(mistyped.err.find("cellsim_lab: the card code"), std::string::npos) << mistyped.err;
    const outcome clash = runLab({"--card", "CS1-L7-P", "--cells", "3"});
    EXPECT_EQ(clash.err,
              testing_support::asWritten(
                  "cellsim_lab: --card sets the kind of cell, the cells, the strand and the genes it marks, so it goes "
                  "without --cells\n"));
}

// Every code --setup writes reads back as the same setup, whatever the count of cells.
TEST(LabCard, EveryCodeItWritesReadsBack) {
    const std::regex written(R"re(.*"card":"([^"]+)".*\s*)re");
    for (const std::string cells : {"1", "9999", "10000", "2147483647"}) {
        for (const std::string generation : {"list", "tree"}) {
            SCOPED_TRACE(generation + " " + cells);
            const outcome setup = runLab({"--generation", generation, "--cells", cells, "--edits", "S19A", "--setup"});
            ASSERT_EQ(setup.exitStatus, 0) << setup.err;
            std::smatch found;
            ASSERT_TRUE(std::regex_match(setup.out, found, written)) << setup.out;
            const outcome readBack = runLab({"--card", found[1], "--setup"});
            EXPECT_EQ(readBack.err, "");
            EXPECT_EQ(readBack.out, setup.out);
        }
    }
}

TEST(Lab, WithoutOptionsPrintsWhatTheCappedProgramsPrintBeforeTheirPrompt) {
    EXPECT_EQ(runLab({}).out, testing_support::asWritten(testing_support::listCellBlocks(7)));
    EXPECT_EQ(runLab({"--generation", "list"}).out, testing_support::asWritten(testing_support::listCellBlocks(7)));
    EXPECT_EQ(runLab({"--generation", "tree"}).out, testing_support::asWritten(testing_support::treeCellTexts(7)));
}

TEST(Lab, PrintsAsManyCellsAsAskedForAndTreeCellsInPairs) {
    EXPECT_EQ(runLab({"--cells", "1"}).out, testing_support::asWritten(testing_support::listCellBlocks(1)));
    EXPECT_EQ(runLab({"--cells=1", "--generation=tree"}).out,
              testing_support::asWritten(testing_support::treeCellTexts(1)));
    EXPECT_EQ(runLab({"--generation", "tree", "--cells", "2"}).out,
              testing_support::asWritten(testing_support::treeCellTexts(3)));
}

TEST(Lab, TakesACountOfCellsWithLeadingZeros) {
    EXPECT_EQ(runLab({"--cells", std::string(30, '0') + "2"}).out,
              testing_support::asWritten(testing_support::listCellBlocks(2)));
}

TEST(Lab, HelpGoesToStandardOutput) {
    const outcome result = runLab({"--help"});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.out.rfind("Usage: cellsim_lab", 0), 0u) << result.out;
    EXPECT_EQ(result.err, "");
}

// The picture of one cell, the last asked for; a card's genes named as the card's.
TEST(Lab, DrawsTheLastCellAskedForAsOnePicture) {
    for (const auto& [arguments, cell] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"--format", "svg", "--cells", "5"}, "5"},
             {{"--format=svg", "--generation=tree", "--cells=2"}, "2"},
             {{"--card", "CS1-L7-S19A-L", "--format", "svg"}, "7"}}) {
        const outcome result = runLab(arguments);
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0U) << result.out.substr(0, 80);
        EXPECT_EQ(result.out.find("<svg", 1), std::string::npos);
        EXPECT_NE(result.out.find("<title>Cell " + cell + "</title>"), std::string::npos);
        // The last line ends the picture (on Windows with CR LF, as all text the lab writes).
        const std::string ending = testing_support::asWritten("</svg>\n");
        EXPECT_EQ(result.out.substr(result.out.size() - std::min(result.out.size(), ending.size())), ending);
    }
}

struct badInput {
    const char* name;
    std::vector<std::string> arguments;
    std::string message;
};

std::ostream& operator<<(std::ostream& out, const badInput& shown) {
    return out << shown.name;
}

class LabRefuses : public ::testing::TestWithParam<badInput> {};

TEST_P(LabRefuses, WithOneLineOnStandardErrorAndNothingOnStandardOutput) {
    const outcome result = runLab(GetParam().arguments);
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, testing_support::asWritten("cellsim_lab: " + GetParam().message + "\n"));
}

const std::string manyCellsText = "--cells takes a whole number from 1 to 2147483647, not ";

INSTANTIATE_TEST_SUITE_P(
    BadInput, LabRefuses,
    ::testing::Values(
        badInput{"LetterNotABase",
                 {"--strand", withBase(reference, 40, "U")},
                 "the strand's base 41 is 'U', not one of A, C, G and T"},
        badInput{"LetterCountedAmongBasesOnly",
                 {"--strand", "acg tXc"},
                 "the strand's base 5 is 'X', not one of A, C, G and T"},
        // A character that is not a base is named, and never reaches the terminal raw.
        badInput{"ControlCharacterInStrand",
                 {"--strand", "AC\x1b[2J"},
                 "the strand's base 3 is U+001B, not one of A, C, G and T"},
        badInput{"DeleteInStrand", {"--strand", "ACG\x7f"}, "the strand's base 4 is U+007F, not one of A, C, G and T"},
        badInput{"NoBreakSpaceInStrand",
                 {"--strand", "ACG\xc2\xa0T"},
                 "the strand's base 4 is U+00A0, not one of A, C, G and T"},
        badInput{"RightToLeftOverrideInStrand",
                 {"--strand", "A\xe2\x80\xae"},
                 "the strand's base 2 is U+202E, not one of A, C, G and T"},
        badInput{"ByteOutsideUtf8InStrand",
                 {"--strand", "A\xff\x1b"},
                 "the strand's base 2 is the byte 0xFF, not one of A, C, G and T"},
        badInput{"SurrogateInStrand",
                 {"--strand", "A\xed\xa0\x80"},
                 "the strand's base 2 is the byte 0xED, not one of A, C, G and T"},
        badInput{"OverlongFormInStrand",
                 {"--strand", "A\xe0\x80\x9b"},
                 "the strand's base 2 is the byte 0xE0, not one of A, C, G and T"},
        badInput{
            "EscapeInAValue", {"--generation", "\x1b[2Jtree\x7f"}, "--generation is list or tree, not \"?[2Jtree?\""},
        badInput{"RightToLeftOverrideInAValue",
                 {"--generation",
                  "\xe2\x80\xae"
                  "eert"},
                 "--generation is list or tree, not \"?eert\""},
        // Printable letters of any script are shown as typed.
        badInput{"AccentedLetterInAValue",
                 {"--generation", "\xc3\xa9t\xc3\xa9"},
                 "--generation is list or tree, not \"\xc3\xa9t\xc3\xa9\""},
        badInput{"ShortStrand",
                 {"--strand", reference.substr(10)},
                 "the strand has 62 bases; it needs 63 to 81 (eight genes of nine are 72)"},
        badInput{"LongStrand",
                 {"--strand", reference + "ACGTACGTAC"},
                 "the strand has 82 bases; it needs 63 to 81 (eight genes of nine are 72)"},
        badInput{
            "EmptyStrand", {"--strand="}, "the strand has 0 bases; it needs 63 to 81 (eight genes of nine are 72)"},
        badInput{"ZeroCells", {"--cells", "0"}, manyCellsText + "\"0\""},
        badInput{"SignedCells", {"--cells", "+5"}, manyCellsText + "\"+5\""},
        badInput{"BlankInCells", {"--cells", "5 "}, manyCellsText + "\"5 \""},
        badInput{"TooManyCells", {"--cells", "2147483648"}, manyCellsText + "\"2147483648\""},
        badInput{
            "FarTooManyCells", {"--cells", "99999999999999999999999"}, manyCellsText + "\"99999999999999999999999\""},
        badInput{"UnknownGeneration", {"--generation", "bush"}, "--generation is list or tree, not \"bush\""},
        // A value pasted by mistake is not repeated back whole.
        badInput{"LongValueQuotedInPart",
                 {"--generation", std::string(1000, 'b')},
                 "--generation is list or tree, not \"" + std::string(40, 'b') + "...\""},
        badInput{"ValueMissing", {"--strand"}, "--strand needs a value"},
        badInput{"OptionGivenTwice", {"--cells", "3", "--cells=4"}, "--cells is given twice"},
        badInput{"ValueForAFlag", {"--labels=yes"}, "--labels takes no value"},
        badInput{"UnknownOption", {"--cell", "3"}, "there is no option \"--cell\" (see --help)"},
        badInput{"NotAnOption", {"tree"}, "\"tree\" is not an option (see --help)"},
        badInput{"UnknownFormat", {"--format", "xml"}, "--format is text, json, csv or svg, not \"xml\""},
        badInput{"GenesMarkedWithoutASetup",
                 {"--highlight", "2"},
                 "--highlight marks genes for a card, so it goes with --setup or --format svg"},
        badInput{"DivisionInTheText",
                 {"--division", "--cells", "2"},
                 "--division draws a cell as it divides, so it goes with --format svg"},
        badInput{"GenesMarkedInTheText",
                 {"--highlight", "2", "--format", "json"},
                 "--highlight marks genes for a card, so it goes with --setup or --format svg"},
        badInput{"SetupWithAForm",
                 {"--setup", "--format", "csv"},
                 "--setup prints the setup and grows no cells, so it goes without --format"},
        badInput{"SetupWithLabels",
                 {"--labels", "--setup"},
                 "--setup prints the setup and grows no cells, so it goes without --labels"},
        badInput{"LabelsOfAStructuredForm",
                 {"--labels", "--format=csv"},
                 "--labels names the lines of the text, so it goes with --format text or json only"}),
    [](const auto& shown) { return std::string(shown.param.name); });

#if !defined(_WIN32) && !defined(CELLSIM_SANITIZED)
// Asked for more cells than memory holds, the lab stops as the endless programs do: in order,
// every cell printed whole, the last one named.
class LabMemory : public ::testing::TestWithParam<const char*> {};

TEST_P(LabMemory, StopsInOrderWhenItsBudgetIsSpent) {
    launch how(CELLSIM_LAB);
    how.input = testing_support::inputMode::closed;
    how.arguments = {"--generation", GetParam(), "--strand", gene2Changed, "--cells", "2147483647"};
    how.addressSpaceLimit = std::size_t{256} << 20;
    const outcome result = testing_support::run(how);

    EXPECT_EQ(result.exitStatus, 3);
    std::smatch found;
    ASSERT_TRUE(
        std::regex_match(result.err, found, std::regex("cellsim_lab: memory ran out after cell ([0-9]+); stopped\n")))
        << result.err;
    const std::size_t lastCell = std::stoul(found[1]);
    EXPECT_GT(lastCell, 1000u);
    const auto first = productsOf(gene2Changed);
    const std::string expected = std::string(GetParam()) == "list" ? testing_support::listCellBlocks(lastCell, first)
                                                                   : testing_support::treeCellTexts(lastCell, first);
    EXPECT_TRUE(result.out == expected) << "output of " << result.out.size() << " bytes is not cells 1 to " << lastCell;
}

INSTANTIATE_TEST_SUITE_P(Generations, LabMemory, ::testing::Values("list", "tree"),
                         [](const auto& shown) { return std::string(shown.param); });

// Under a data limit so small that an allocation fails in the middle of a cell, in every form:
// the message names the last cell written whole, and after it comes at most a part of the next
// one. (Tree cells of the exact text may have finished the next cell before an allocation of the
// queue failed.)
struct tinyLabRun {
    const char* generation;
    const char* form;
    std::size_t kibibytes;
};

std::ostream& operator<<(std::ostream& out, const tinyLabRun& shown) {
    return out << shown.generation << ' ' << shown.form << ' ' << shown.kibibytes;
}

class LabTinyMemoryLimit : public ::testing::TestWithParam<tinyLabRun> {};

// The first `cells` cells of a form as written before its end: a structured form's closing
// bracket comes only after the last cell.
std::string cellsWritten(const std::string& generation, const std::string& form, int cells) {
    if (form == "text") {
        return generation == "list" ? testing_support::listCellBlocks(static_cast<std::size_t>(cells))
                                    : testing_support::treeCellTexts(static_cast<std::size_t>(cells));
    }
    const std::string whole = expectedForm(generation, form, cells, testing_support::referenceProducts());
    return form == "json" ? whole.substr(0, whole.size() - std::string("\n]\n").size()) : whole;
}

TEST_P(LabTinyMemoryLimit, NamesTheLastCellWrittenWhole) {
    const tinyLabRun& tried = GetParam();
    launch how(CELLSIM_LAB);
    how.input = testing_support::inputMode::closed;
    how.arguments = {"--generation", tried.generation, "--cells", "2147483647", "--format", tried.form};
    how.dataLimit = tried.kibibytes << 10;
    const outcome result = testing_support::run(how);
    ASSERT_TRUE(result.exited) << "signal " << result.signal;
    if (result.exitStatus == 127 && result.err.rfind("cellsim_lab", 0) != 0) {
        GTEST_SKIP() << "below what the system needs to start a program: " << result.err;
    }
    ASSERT_EQ(result.exitStatus, 3) << result.err;
    std::smatch found;
    ASSERT_TRUE(
        std::regex_match(result.err, found, std::regex("cellsim_lab: memory ran out after cell ([0-9]+); stopped\n")))
        << result.err;
    const int lastCell = std::stoi(found[1]);
    const std::string whole = cellsWritten(tried.generation, tried.form, lastCell);
    const std::string withNext = cellsWritten(tried.generation, tried.form, lastCell + 1);
    EXPECT_TRUE(result.out.compare(0, whole.size(), whole) == 0)
        << "cells 1 to " << lastCell << " are not all there (" << result.out.size() << " bytes)";
    const bool mayHoldTheNext = std::string(tried.generation) == "tree" && std::string(tried.form) == "text";
    EXPECT_TRUE((mayHoldTheNext ? result.out.size() <= withNext.size() : result.out.size() < withNext.size()) &&
                withNext.compare(0, result.out.size(), result.out) == 0)
        << "cell " << lastCell + 1 << " was written whole too, or more than it (" << result.out.size() << " bytes)";
}

std::vector<tinyLabRun> tinyLabRuns() {
    std::vector<tinyLabRun> runs;
    for (const char* generation : {"list", "tree"}) {
        for (const char* form : {"text", "json", "csv"}) {
            for (const std::size_t kibibytes : {std::size_t{700}, std::size_t{1000}, std::size_t{1500}}) {
                runs.push_back({generation, form, kibibytes});
            }
        }
    }
    return runs;
}

INSTANTIATE_TEST_SUITE_P(Forms, LabTinyMemoryLimit, ::testing::ValuesIn(tinyLabRuns()), [](const auto& shown) {
    return std::string(shown.param.generation) + "_" + shown.param.form + "_" + std::to_string(shown.param.kibibytes) +
           "KiB";
});

#endif

// The pictures of a tree cell, for the page: drawn from the compositor's real objects, each
// molecule once with an arrow for every place a group holds it.
std::size_t arrowsInto(const std::string& graph, const std::string& node) {
    return testing_support::occurrencesOf(graph, testing_support::asWritten(" -> " + node + ";\n"));
}

TEST(LabPictures, DrawTheFullAndTheThreeGroupPictureOfTheStrandGiven) {
    launch how(CELLSIM_PICTURES);
    how.input = testing_support::inputMode::closed;
    how.arguments = {"--strand", typedLoosely(gene2Changed)};
    const outcome result = testing_support::run(how);
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    const std::size_t second = result.out.find("digraph long_proteins {");
    ASSERT_EQ(result.out.rfind("digraph full_picture {", 0), 0u);
    ASSERT_NE(second, std::string::npos);
    const std::string full = result.out.substr(0, second);
    const std::string longProteins = result.out.substr(second);

    // The root, its inner group, eight groups of ten references, and the eight molecules.
    const auto first = productsOf(gene2Changed);
    EXPECT_EQ(testing_support::occurrencesOf(full, " -> "), 1u + 8u + 80u);
    for (const std::string& molecule :
         {"polymer\\n" + first.transcript0, "polymer\\n" + first.transcript1, "polymer\\n" + first.protein2,
          "polymer\\n" + first.protein3, "polymer\\n" + first.protein4, std::string("monomer\\nX"),
          std::string("monomer\\nY"), std::string("monomer\\nZ")}) {
        EXPECT_EQ(testing_support::occurrencesOf(full, "label=\"" + molecule + "\""), 1u) << molecule;
    }
    EXPECT_EQ(first.protein2, "YIK");
    EXPECT_EQ(arrowsInto(full, "c12"), 10u);  // the protein of gene 2, the third molecule met

    EXPECT_EQ(testing_support::occurrencesOf(longProteins, " -> "), 3u + 60u);
    for (const std::string& protein : first.longProteins) {
        EXPECT_EQ(testing_support::occurrencesOf(longProteins, "label=\"polymer\\n" + protein + "\""), 1u) << protein;
    }
}

TEST(LabPictures, RefuseABadStrandLikeTheLab) {
    launch how(CELLSIM_PICTURES);
    how.input = testing_support::inputMode::closed;
    how.arguments = {"--strand", "ACGU"};
    const outcome result = testing_support::run(how);
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              testing_support::asWritten("cellsim_pictures: the strand's base 4 is 'U', not one of A, C, G and T\n"));
}

// The readable form of one cell of each generation: every line named, strands in genes.
// The RNA a stretch of the first strand is transcribed to, by pairing: A with U, T with A, C
// with G, G with C.
std::string rnaOf(const std::string& strand, std::size_t start, std::size_t length) {
    std::string rna;
    for (const char base : strand.substr(start, length)) {
        rna += base == 'A' ? 'U' : base == 'T' ? 'A' : base == 'C' ? 'G' : 'C';
    }
    return rna;
}

std::string readFrom(const testing_support::strandProducts& first, std::size_t gene) {
    return ", read from " + rnaOf(first.strand, 9 * gene, 9) + ": ";
}

std::string inGenes(const std::string& strand) {
    std::string text;
    for (std::size_t start = 0; start < strand.size(); start += 9) {
        text += (start == 0 ? "" : " ") + strand.substr(start, 9);
    }
    return text;
}

std::string strandLines(const testing_support::strandProducts& first, int strands, const std::string& indent) {
    std::string text;
    for (int number = 1; number <= strands; ++number) {
        text += indent + "strand " + std::to_string(number) +
                (number % 2 == 0 ? ", pairs with strand " + std::to_string(number - 1) + ": " + inGenes(first.partner)
                                 : ": " + inGenes(first.strand)) +
                "\n";
    }
    return text;
}

std::string fullPictureLines(const testing_support::strandProducts& first, const std::string& indent) {
    return indent + "transcripts of gene 0: " + first.transcript0 + " (10 times)\n" + indent +
           "transcripts of gene 1: " + first.transcript1 + " (10 times)\n" + indent + "proteins of gene 2" +
           readFrom(first, 2) + first.protein2 + " (10 times)\n" + indent + "proteins of gene 3" + readFrom(first, 3) +
           first.protein3 + " (10 times)\n" + indent + "proteins of gene 4" + readFrom(first, 4) + first.protein4 +
           " (10 times)\n" + indent + "markers of gene 5: X (10 times)\n" + indent +
           "first markers of gene 6: Y (10 times)\n" + indent + "second markers of gene 6: Z (10 times)\n";
}

// A list cell in the readable form. Cells 1, 2, 4, 8, ... still carry gene 0's transcripts in
// their second RNA list; every other cell holds gene 1's alone.
std::string readableListCell(std::size_t number, const testing_support::strandProducts& first, const std::string& key) {
    const bool firstCellsLine = (number & (number - 1)) == 0;
    return "Cell " + std::to_string(number) + "\n  DNA:\n" + strandLines(first, 4, "    ") +
           "  RNA list 1, transcripts of gene 0: " + first.transcript0 + " (20 times)\n" +
           "  RNA list 2, transcripts of gene 1 (the first cell started it with gene 0's): " +
           (firstCellsLine ? first.transcript0 + " (10 times), then " + first.transcript1 + " (10 times)\n"
                           : first.transcript1 + " (20 times)\n") +
           "  proteins of gene 2" + readFrom(first, 2) + first.protein2 + " (20 times)\n" + "  proteins of gene 3" +
           readFrom(first, 3) + first.protein3 + " (20 times)\n" + "  proteins of gene 4" + readFrom(first, 4) +
           first.protein4 + " (20 times)\n" +
           "  markers of gene 5: X (20 times)\n"
           "  first markers of gene 6: Y (20 times)\n"
           "  second markers of gene 6: Z (20 times)\n"
           "  key: " +
           key + "\n\n";
}

// Every tree cell holds the same pictures; only its number differs.
std::string readableTreeCell(std::size_t number, const testing_support::strandProducts& first, const std::string& key) {
    return "Cell " + std::to_string(number) + "\n  Picture 1, the cell as it is made:\n" +
           strandLines(first, 2, "    ") + "    its picture, a group that holds one group of eight groups:\n" +
           fullPictureLines(first, "      ") + "  Picture 2, its picture now holding its own long proteins:\n" +
           strandLines(first, 2, "    ") +
           "    its picture, three groups:\n"
           "      proteins of bases 4 to 30, read from " +
           rnaOf(first.strand, 3, 27) + ": " + first.longProteins[0] +
           " (20 times)\n      proteins of bases 7 to 33, read from " + rnaOf(first.strand, 6, 27) + ": " +
           first.longProteins[1] + " (20 times)\n      proteins of bases 10 to 36, read from " +
           rnaOf(first.strand, 9, 27) + ": " + first.longProteins[2] + " (20 times)\n" +
           "  Picture 3, after its double helix has replicated:\n" + strandLines(first, 4, "    ") +
           "    its own picture: empty\n    the picture for its first daughter:\n" + fullPictureLines(first, "      ") +
           "    the picture for its second daughter:\n" + fullPictureLines(first, "      ") + "  key: " + key + "\n\n";
}

template <typename Cell>
std::string readableCells(Cell cell, std::size_t count, const testing_support::strandProducts& first,
                          const std::string& key) {
    std::string text;
    for (std::size_t number = 1; number <= count; ++number) {
        text += cell(number, first, key);
    }
    return text;
}

const std::string builtInListKey =
    "H histidine, I isoleucine, K lysine, L leucine, M methionine, N asparagine, P proline, Q glutamine, R arginine";
const std::string builtInTreeKey =
    "C cysteine, D aspartic acid, E glutamic acid, F phenylalanine, G glycine, H histidine, I isoleucine, K lysine, "
    "L leucine, M methionine, N asparagine, P proline, Q glutamine, R arginine";

TEST(LabLabels, NameEveryLineOfEveryListCellAndExplainTheDash) {
    // Nine cells: the second RNA list differs between cells on the first cell's line and the rest.
    const testing_support::strandProducts first = productsOf(stopInGene3);
    ASSERT_EQ(first.protein3, "-MN");
    const std::string key =
        "H histidine, I isoleucine, K lysine, M methionine, N asparagine, P proline, Q glutamine, "
        "R arginine, - no amino acid: a stop codon (UAA, UAG or UGA)";
    const outcome result = runLab({"--labels", "--cells", "9", "--strand", stopInGene3});
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    // After the last cell, the cells made but never printed: two for each of the nine divisions.
    EXPECT_EQ(result.out,
              testing_support::asWritten(
                  readableCells(readableListCell, 9, first, key) +
                  "Cells 10 to 19 were made too: they wait in the queue to divide, and are not printed.\n"));
    EXPECT_EQ(runLab({"--labels", "--cells", "1"}).out,
              testing_support::asWritten(
                  readableCells(readableListCell, 1, testing_support::referenceProducts(), builtInListKey) +
                  "Cells 2 and 3 were made too: they wait in the queue to divide, and are not printed.\n"));
}

// The readable form as JSON: the same named lines, each with what it shows as data.
std::string jsonLine(int depth, const std::string& label, const std::string& shows, const std::string& data = "") {
    return "{\"depth\":" + std::to_string(depth) + ",\"label\":\"" + label + "\",\"shows\":\"" + shows + "\"" + data +
           "}";
}

std::string runsOf(const std::vector<std::pair<std::string, int>>& runs) {
    strings objects;
    for (const auto& [molecule, count] : runs) {
        objects.push_back("{\"molecule\":\"" + molecule + "\",\"times\":" + std::to_string(count) + "}");
    }
    return ",\"runs\":[" + joined(objects, ",") + "]";
}

std::string genesOf(const std::string& strand) {
    strings genes;
    for (std::size_t start = 0; start < strand.size(); start += 9) {
        genes.push_back(strand.substr(start, 9));
    }
    return ",\"genes\":" + jsonList(genes);
}

std::string readableListCellJson(int number, const testing_support::strandProducts& first, const std::string& key) {
    const bool firstCellsLine = (number & (number - 1)) == 0;
    const std::string proteins = "proteins of gene ";
    strings lines = {
        jsonLine(1, "DNA", "heading"),
        jsonLine(2, "strand 1", "strand", genesOf(first.strand)),
        jsonLine(2, "strand 2, pairs with strand 1", "strand", genesOf(first.partner)),
        jsonLine(2, "strand 3", "strand", genesOf(first.strand)),
        jsonLine(2, "strand 4, pairs with strand 3", "strand", genesOf(first.partner)),
        jsonLine(1, "RNA list 1, transcripts of gene 0", "molecules", runsOf({{first.transcript0, 20}})),
        jsonLine(1, "RNA list 2, transcripts of gene 1 (the first cell started it with gene 0's)", "molecules",
                 runsOf(firstCellsLine
                            ? std::vector<std::pair<std::string, int>>{{first.transcript0, 10}, {first.transcript1, 10}}
                            : std::vector<std::pair<std::string, int>>{{first.transcript1, 20}}))};
    const strings proteinsOfGenes = {first.protein2, first.protein3, first.protein4};
    for (std::size_t gene = 2; gene <= 4; ++gene) {
        lines.push_back(jsonLine(
            1, proteins + std::to_string(gene), "proteins",
            runsOf({{proteinsOfGenes[gene - 2], 20}}) + R"(,"readFrom":")" + rnaOf(first.strand, 9 * gene, 9) + "\""));
    }
    lines.push_back(jsonLine(1, "markers of gene 5", "molecules", runsOf({{"X", 20}})));
    lines.push_back(jsonLine(1, "first markers of gene 6", "molecules", runsOf({{"Y", 20}})));
    lines.push_back(jsonLine(1, "second markers of gene 6", "molecules", runsOf({{"Z", 20}})));
    return "{\"cell\":" + std::to_string(number) + ",\"lines\":[" + joined(lines, ",") + "],\"key\":[" + key + "]}";
}

TEST(LabLabels, AsJsonHoldEveryNamedLineWithWhatItShowsAndTheKey) {
    const testing_support::strandProducts first = productsOf(stopInGene3);
    const std::string key =
        R"json({"code":"H","name":"histidine"},{"code":"I","name":"isoleucine"},{"code":"K","name":"lysine"},)json"
        R"json({"code":"M","name":"methionine"},{"code":"N","name":"asparagine"},{"code":"P","name":"proline"},)json"
        R"json({"code":"Q","name":"glutamine"},{"code":"R","name":"arginine"},)json"
        R"json({"code":"-","name":"no amino acid: a stop codon (UAA, UAG or UGA)"})json";
    const outcome result = runLab({"--labels", "--format", "json", "--cells", "3", "--strand", stopInGene3});
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.out, testing_support::asWritten("[\n" + readableListCellJson(1, first, key) + ",\n" +
                                                     readableListCellJson(2, first, key) + ",\n" +
                                                     readableListCellJson(3, first, key) + "\n]\n"));

    // A tree cell: its pictures under their headings, the long proteins deepest, the emptied picture named.
    const outcome tree = runLab({"--generation", "tree", "--labels", "--format", "json", "--cells", "1"});
    EXPECT_EQ(tree.exitStatus, 0) << tree.err;
    const testing_support::strandProducts builtIn = testing_support::referenceProducts();
    for (const std::string& line :
         {jsonLine(1, "Picture 1, the cell as it is made", "heading"),
          jsonLine(2, "its picture, a group that holds one group of eight groups", "heading"),
          jsonLine(3, "proteins of bases 4 to 30", "proteins",
                   runsOf({{builtIn.longProteins[0], 20}}) + R"(,"readFrom":")" + rnaOf(builtIn.strand, 3, 27) + "\""),
          jsonLine(2, "its own picture", "empty"), jsonLine(2, "the picture for its second daughter", "heading")}) {
        EXPECT_NE(tree.out.find(line), std::string::npos) << line;
    }
    EXPECT_EQ(testing_support::occurrencesOf(tree.out, "{\"cell\":"), 1u);
}

TEST(LabLabels, NameEveryPictureAndGroupOfEveryTreeCell) {
    const outcome result = runLab({"--generation", "tree", "--labels", "--cells", "3"});
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.out, testing_support::asWritten(readableCells(
                              readableTreeCell, 3, testing_support::referenceProducts(), builtInTreeKey)));
}

#ifndef _WIN32
// Output that cannot be written ends the lab as it ends the cell programs, in every form it
// prints: one line naming the reason, status 1, never an abort.
struct writeErrorCase {
    const char* name;
    std::vector<std::string> arguments;
    testing_support::outputMode output;
    const char* reason;
};

std::ostream& operator<<(std::ostream& out, const writeErrorCase& shown) {
    return out << shown.name;
}

class LabWriteError : public ::testing::TestWithParam<writeErrorCase> {};

TEST_P(LabWriteError, IsReportedInOneLineWithStatus1) {
    launch how(CELLSIM_LAB);
    how.input = testing_support::inputMode::closed;
    how.arguments = GetParam().arguments;
    how.output = GetParam().output;
    const outcome result = testing_support::run(how);
    EXPECT_FALSE(result.timedOut);
    EXPECT_TRUE(result.exited) << "signal " << result.signal;
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.err, std::string("cellsim_lab: write error: ") + GetParam().reason + "\n");
}

using testing_support::outputMode;
INSTANTIATE_TEST_SUITE_P(
    Outputs, LabWriteError,
    ::testing::Values(writeErrorCase{"Plain", {"--cells", "70"}, outputMode::devFull, "No space left on device"},
                      writeErrorCase{
                          "ListLabels", {"--labels", "--cells", "70"}, outputMode::devFull, "No space left on device"},
                      writeErrorCase{"TreeLabels",
                                     {"--generation", "tree", "--labels", "--cells", "1"},
                                     outputMode::devFull,
                                     "No space left on device"},
                      writeErrorCase{"LabelsClosed",
                                     {"--generation", "tree", "--labels", "--cells", "1"},
                                     outputMode::closed,
                                     "Bad file descriptor"},
                      writeErrorCase{"Help", {"--help"}, outputMode::devFull, "No space left on device"},
                      writeErrorCase{"HelpClosed", {"--help"}, outputMode::closed, "Bad file descriptor"}),
    [](const auto& shown) { return std::string(shown.param.name); });

TEST(LabWithLabels, ReportsAReaderThatLeftWhileBrokenPipesAreIgnored) {
    launch how(CELLSIM_LAB);
    how.input = testing_support::inputMode::closed;
    how.arguments = {"--labels", "--cells", "100000"};
    how.readLimit = 100;
    how.ignoreSigpipe = true;
    const outcome result = testing_support::run(how);
    EXPECT_TRUE(result.exited) << "signal " << result.signal;
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.err, "cellsim_lab: write error: Broken pipe\n");
}

// Asked to stop (Ctrl-C, kill), the lab ends as the endless programs do: every cell it has
// printed delivered whole, plainly or with labels, and then the signal.
struct stopCase {
    const char* generation;
    bool labels;
    int signalNumber;
};

std::ostream& operator<<(std::ostream& out, const stopCase& shown) {
    return out << shown.generation << (shown.labels ? " --labels " : " ") << shown.signalNumber;
}

class LabStopRequest : public ::testing::TestWithParam<stopCase> {};

TEST_P(LabStopRequest, EndsByTheSignalAfterTheLastWholeCell) {
    const stopCase& stop = GetParam();
    const std::string path = ::testing::TempDir() + "lab-stop-" + std::to_string(::getpid()) + ".txt";
    launch how(CELLSIM_LAB);
    how.input = testing_support::inputMode::closed;
    how.output = testing_support::outputMode::file;
    how.outputFile = path;
    how.arguments = {"--generation", stop.generation, "--cells", "2147483647"};
    if (stop.labels) {
        how.arguments.emplace_back("--labels");
    }
    testing_support::runningProcess lab(how);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    const auto bytesWritten = [&path] {
        std::error_code notYet;
        const std::uintmax_t bytes = std::filesystem::file_size(path, notYet);
        return notYet ? 0 : bytes;
    };
    while (bytesWritten() <= 300000 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    lab.sendSignal(stop.signalNumber);
    const outcome result = lab.awaitEnd(120);
    std::ifstream file(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::filesystem::remove(path);

    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.signal, stop.signalNumber);
    const bool list = std::string(stop.generation) == "list";
    const std::size_t cells = testing_support::occurrencesOf(text, list && !stop.labels ? "\nCell " : "Cell ");
    EXPECT_GT(cells, 7u);
    const testing_support::strandProducts& first = testing_support::referenceProducts();
    const std::string expected =
        !stop.labels ? (list ? testing_support::listCellBlocks(cells) : testing_support::treeCellTexts(cells))
                     : (list ? readableCells(readableListCell, cells, first, builtInListKey)
                             : readableCells(readableTreeCell, cells, first, builtInTreeKey));
    EXPECT_TRUE(text == expected) << "a file of " << text.size() << " bytes is not cells 1 to " << cells;
}

INSTANTIATE_TEST_SUITE_P(Forms, LabStopRequest,
                         ::testing::Values(stopCase{"list", false, SIGINT}, stopCase{"tree", false, SIGTERM},
                                           stopCase{"list", true, SIGTERM}, stopCase{"tree", true, SIGINT}),
                         [](const auto& shown) {
                             return std::string(shown.param.generation) + (shown.param.labels ? "Labels" : "") +
                                    (shown.param.signalNumber == SIGINT ? "_SIGINT" : "_SIGTERM");
                         });
#endif

}  // namespace
