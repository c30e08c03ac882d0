// Experiment cards: a card survives its code, a mistyped code is caught and the part that is
// wrong is named, and a card's edits make the strand they say.
#include "lab/card.h"

#include "strands.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using lab::experimentCard;
using lab::generation;
using lab::strandEdit;

const strandEdit change19ToA{strandEdit::kind::change, 19, 'A'};
const strandEdit insertCBefore20{strandEdit::kind::insert, 20, 'C'};
const strandEdit delete33{strandEdit::kind::remove, 33, 'A'};

bool sameEdits(const std::vector<strandEdit>& left, const std::vector<strandEdit>& right) {
    if (left.size() != right.size()) {
        return false;
    }
    for (std::size_t i = 0; i < left.size(); ++i) {
        const bool letterCounts = left[i].what != strandEdit::kind::remove;
        if (left[i].what != right[i].what || left[i].base != right[i].base ||
            (letterCounts && left[i].letter != right[i].letter)) {
            return false;
        }
    }
    return true;
}

experimentCard makeCard(generation shown, int cells, std::vector<strandEdit> edits, std::vector<int> highlighted = {}) {
    experimentCard card;
    card.shown = shown;
    card.cells = cells;
    card.edits = std::move(edits);
    card.highlighted = std::move(highlighted);
    return card;
}

struct cardCase {
    const char* name;
    experimentCard card;
    std::string strand;  // the built-in strand with the card's edits, made here by hand
};

std::ostream& operator<<(std::ostream& out, const cardCase& shown) {
    return out << shown.name;
}

const std::string& reference = testing_support::reference;

class CardCode : public ::testing::TestWithParam<cardCase> {};

TEST_P(CardCode, KeepsItsSetupAndEditsTheBuiltInStrandAsItSays) {
    const std::string code = lab::cardCode(GetParam().card);
    EXPECT_LE(code.size(), 40u) << code;
    const lab::parsedCard read = lab::parseCardCode(code);
    ASSERT_EQ(read.error, "") << code;
    EXPECT_EQ(read.card.shown, GetParam().card.shown);
    EXPECT_EQ(read.card.cells, GetParam().card.cells);
    EXPECT_TRUE(sameEdits(read.card.edits, GetParam().card.edits)) << code;
    EXPECT_EQ(read.card.highlighted, GetParam().card.highlighted) << code;
    const lab::parsedStrand strand = lab::editedStrand(read.card.edits);
    EXPECT_EQ(strand.error, "");
    EXPECT_EQ(strand.bases, GetParam().strand);
    // Typed by a learner: in small letters, with blanks.
    EXPECT_EQ(lab::parseCardCode(" " + std::string(code.begin(), code.end()) + " ").error, "");
    std::string loose;
    for (const char character : code) {
        loose += static_cast<char>(character >= 'A' && character <= 'Z' ? character - 'A' + 'a' : character);
    }
    EXPECT_EQ(lab::parseCardCode(loose).error, "") << loose;
    // Pasted from a word processor or a web page: its dashes and blanks look alike but are
    // other characters.
    for (const std::string dash : {"\xe2\x80\x91", "\xe2\x80\x93", "\xe2\x88\x92"}) {
        std::string pasted = "\xc2\xa0";
        for (const char character : code) {
            pasted += character == '-' ? dash : std::string(1, character);
        }
        EXPECT_EQ(lab::parseCardCode(pasted + "\xe2\x80\xaf").error, "") << pasted;
    }
}

const std::vector<cardCase> cardCases = {
    {"BuiltIn", makeCard(generation::list, 7, {}), reference},
    {"Substitution", makeCard(generation::list, 7, {change19ToA}),
     reference.substr(0, 18) + "A" + reference.substr(19)},
    {"Insertion", makeCard(generation::tree, 15, {insertCBefore20}),
     reference.substr(0, 19) + "C" + reference.substr(19)},
    {"Deletion", makeCard(generation::list, 3, {delete33}), reference.substr(0, 32) + reference.substr(33)},
    {"GenesMarkedAlone", makeCard(generation::list, 7, {}, {0, 7}), reference},
    // Each edit counts its base on the strand as the edits before it left it.
    // Any count of cells the lab grows, as --setup writes it.
    {"TenThousandCells", makeCard(generation::list, 10000, {change19ToA}),
     reference.substr(0, 18) + "A" + reference.substr(19)},
    {"MostCells", makeCard(generation::tree, 2147483647, {}), reference},
    {"ThreeEditsInOrder", makeCard(generation::tree, 127, {change19ToA, insertCBefore20, delete33}, {2, 3, 4}),
     reference.substr(0, 18) + "AC" + reference.substr(19, 12) + reference.substr(32)},
};

INSTANTIATE_TEST_SUITE_P(Cards, CardCode, ::testing::ValuesIn(cardCases),
                         [](const auto& shown) { return std::string(shown.param.name); });

// Every character of a code's letters and digits changed to every other one, and every two
// neighbours swapped: each such code is refused.
TEST(CardCode, CatchesEveryOneWrongCharacterAndEverySwap) {
    const std::string code =
        lab::cardCode(makeCard(generation::tree, 15, {change19ToA, insertCBefore20, delete33}, {2, 5}));
    const std::string characters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ*";
    int tried = 0;
    for (std::size_t at = 0; at < code.size(); ++at) {
        if (code[at] == '-') {
            continue;
        }
        for (const char replacement : characters) {
            if (replacement == code[at]) {
                continue;
            }
            std::string mistyped = code;
            mistyped[at] = replacement;
            EXPECT_NE(lab::parseCardCode(mistyped).error, "") << mistyped;
            ++tried;
        }
        if (at + 1 < code.size() && code[at + 1] != '-' && code[at + 1] != code[at]) {
            std::string swapped = code;
            std::swap(swapped[at], swapped[at + 1]);
            EXPECT_NE(lab::parseCardCode(swapped).error, "") << swapped;
        }
    }
    EXPECT_GT(tried, 500);
}

struct refusedCode {
    const char* name;
    std::string code;
    std::string error;
};

std::ostream& operator<<(std::ostream& out, const refusedCode& shown) {
    return out << shown.name;
}

class RefusedCardCode : public ::testing::TestWithParam<refusedCode> {};

TEST_P(RefusedCardCode, NamesThePartThatIsWrong) {
    EXPECT_EQ(lab::parseCardCode(GetParam().code).error, GetParam().error);
}

const std::vector<refusedCode> refusedCodes = {
    refusedCode{"Empty", "  ", "the card code is empty"},
    refusedCode{"NoFormat", "XS1-L7-Q", "the card code starts with CS and its format, as CS1, not \"XS1\""},
    refusedCode{"NewerFormat", "CS2-L7-Q",
                "the card code is of format CS2, newer than this program, which reads up to CS1"},
    refusedCode{"TooShort", "CS1-L7",
                "the card code ends too soon: after CS1 come L or T and how many cells, any edits, and a check "
                "character, as CS1-L7-S19A-L"},
    refusedCode{"NoKindOfCell", "CS1-X7-Q",
                "the card code's second part, \"X7\", is L or T (list or tree cells) and how many cells, as L7"},
    refusedCode{"NoCells", "CS1-L0-Q",
                "the card code's second part, \"L0\", is L or T (list or tree cells) and how many cells, as L7"},
    refusedCode{"NotABase", "CS1-L7-S19U-Q",
                "the card code's part \"S19U\" is no edit: S, I or D, a base number and, for S and I, a letter A, "
                "C, G or T, as S19A"},
    refusedCode{"GenesOutOfOrder", "CS1-L7-H32-Q",
                "the card code's part \"H32\" names the genes to mark: H and gene numbers 0 to 7 in order, as H23"},
    refusedCode{"NoSuchGene", "CS1-L7-H8-Q",
                "the card code's part \"H8\" names the genes to mark: H and gene numbers 0 to 7 in order, as H23"},
    refusedCode{"GeneTwice", "CS1-L7-H22-Q",
                "the card code's part \"H22\" names the genes to mark: H and gene numbers 0 to 7 in order, as H23"},
    refusedCode{"GenesBeforeAnEdit", "CS1-L7-H2-S19A-Q",
                "the card code's part \"H2\" marks genes, so it comes last, before the check character"},
    refusedCode{"DashAtTheEnd", "CS1-L7-S19A-H2-9-",
                "the card code ends with a dash: its last part is the check character, as CS1-L7-S19A-L"},
    refusedCode{"TwoDashesTogether", "CS1-L7--S19A-L", "the card code has two dashes together, after \"L7\""},
    refusedCode{"TooManyCells", "CS1-L2147483648-Q",
                "the card code's second part, \"L2147483648\", is L or T (list or tree cells) and how many cells, "
                "as L7"},
    refusedCode{"PastedPageQuotedInPart", "CS1" + std::string(100000, '1') + "-L7-Q",
                "the card code starts with CS and its format, as CS1, not \"CS1" + std::string(37, '1') + "...\""},
    refusedCode{"LongCheck", "CS1-L7-S19A-LL", "the card code ends with one check character, not \"LL\""},
    refusedCode{"WrongCheck", "CS1-L7-S19A-K",
                "the card code's check character, K, does not fit the rest: a character of the code is mistyped"},
};

INSTANTIATE_TEST_SUITE_P(Codes, RefusedCardCode, ::testing::ValuesIn(refusedCodes),
                         [](const auto& shown) { return std::string(shown.param.name); });

TEST(CardGenes, AsTypedAreKeptInOrderOnceEachOrRefused) {
    EXPECT_EQ(lab::parseHighlightedGenes("4, 2,4").genes, (std::vector<int>{2, 4}));
    EXPECT_EQ(lab::parseHighlightedGenes("2,8").error, "--highlight takes genes 0 to 7, as 2,3, not \"8\"");
    EXPECT_EQ(lab::parseHighlightedGenes("23").error, "--highlight takes genes 0 to 7, as 2,3, not \"23\"");
    EXPECT_EQ(lab::parseHighlightedGenes(",").error, "--highlight takes one or more genes 0 to 7, as 2,3");
}

TEST(CardEdits, ThatReachPastTheStrandOrLeaveTooFewBasesAreRefused) {
    EXPECT_EQ(lab::editedStrand({{strandEdit::kind::change, 73, 'A'}}).error,
              "the edit S73A needs base 73, but the strand has 72 bases there");
    // An insertion may put a base after the last one.
    EXPECT_EQ(lab::editedStrand({{strandEdit::kind::insert, 73, 'A'}}).bases, reference + "A");
    std::vector<strandEdit> tenDeletions(10, {strandEdit::kind::remove, 1, 'A'});
    EXPECT_EQ(lab::editedStrand(tenDeletions).error,
              "the strand has 62 bases; it needs 63 to 81 (eight genes of nine are 72)");
    EXPECT_EQ(lab::parseEdits("S19A, i20c-D33").edits.size(), 3u);
    EXPECT_EQ(lab::parseEdits("S19A,X5").error,
              "the edit \"X5\" is none: S, I or D, a base number and, for S and I, a letter A, C, G or T, as S19A");
}

}  // namespace
