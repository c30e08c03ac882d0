// Experiment cards: a card survives its code, a mistyped code is caught and the part that is
// wrong is named, and a card's edits make the strand they say.
#include "lab/card.h"
#include "lab/ready_cards.h"

#include "strands.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using lab::experimentCard;
using lab::generation;
using lab::strandEdit;

// Bases are counted from 1, so this replaces the character at index 18 of the strand.
const strandEdit change19ToA{strandEdit::kind::change, 19, 'A'};
const strandEdit insertCBefore20{strandEdit::kind::insert, 20, 'C'};
// The letter here is a filler: a removal has a base number and no letter, written as D33, and
// sameEdits leaves the letter out of the comparison.
const strandEdit delete33{strandEdit::kind::remove, 33, 'A'};

// Equal means the same edits in the same order, since a later edit counts its bases on the strand
// the earlier ones left. The sizes are compared first, so the loop can index both lists by one
// counter.
bool sameEdits(const std::vector<strandEdit>& left, const std::vector<strandEdit>& right) {
    if (left.size() != right.size()) {
        return false;
    }
    for (std::size_t i = 0; i < left.size(); ++i) {
        // A removal's letter is skipped, because the code has no place for it and what the parser
        // leaves there need not match. Looking at the left edit's kind is enough: the condition
        // below tests the letters last, once the two kinds are known to agree.
        const bool letterCounts = left[i].what != strandEdit::kind::remove;
        if (left[i].what != right[i].what || left[i].base != right[i].base ||
            (letterCounts && left[i].letter != right[i].letter)) {
            return false;
        }
    }
    return true;
}

// Builds a card in one expression, so the tables below can hold cards as plain values. The two
// lists are taken by value and moved in; leaving out the last argument marks no genes.
experimentCard makeCard(generation shown, int cells, std::vector<strandEdit> edits, std::vector<int> highlighted = {}) {
    experimentCard card;
    card.shown = shown;
    card.cells = cells;
    card.edits = std::move(edits);
    card.highlighted = std::move(highlighted);
    return card;
}

// One row of the round-trip test: a card and the strand its edits must give. The strand is spelled
// out separately so that lab::editedStrand is compared with something other than itself.
struct cardCase {
    const char* name;
    experimentCard card;
    std::string strand;  // the built-in strand with the card's edits, made here by hand
};

// GoogleTest prints a parameter through this operator. It stands in the type's own namespace,
// where argument-dependent lookup finds it; without it a failure would show the raw bytes of the
// struct.
std::ostream& operator<<(std::ostream& out, const cardCase& shown) {
    return out << shown.name;
}

// The built-in strand of 72 bases. Strings index from 0 and edits count from 1, so base 19 is
// reference[18], and substr(0, 18) is what stands before it.
const std::string& reference = testing_support::reference;

// Fixture of the round trip alone. The plain TEST further down uses the same suite name without
// this fixture; the parameterised cases run under the prefix Cards/, which keeps the two apart.
class CardCode : public ::testing::TestWithParam<cardCase> {};

// Takes a card to its code and back, then compares the parts one by one. After that it retypes the
// same code in several loose ways and asks only that the parser accepts them.
TEST_P(CardCode, KeepsItsSetupAndEditsTheBuiltInStrandAsItSays) {
    const std::string code = lab::cardCode(GetParam().card);
    // The limit keeps a code short enough to copy by hand. The case with three edits and three
    // marked genes has the form CS1-T127-S19A-I20C-D33-H234 with a dash and one check character
    // after it, 29 characters.
    EXPECT_LE(code.size(), 40u) << code;
    const lab::parsedCard read = lab::parseCardCode(code);
    // Stops here on an error, because the comparisons below mean something only for a card that
    // was read.
    ASSERT_EQ(read.error, "") << code;
    EXPECT_EQ(read.card.shown, GetParam().card.shown);
    EXPECT_EQ(read.card.cells, GetParam().card.cells);
    EXPECT_TRUE(sameEdits(read.card.edits, GetParam().card.edits)) << code;
    EXPECT_EQ(read.card.highlighted, GetParam().card.highlighted) << code;
    // The edits applied are those read back from the code, not the case's own, so a loss on the
    // way through the code would show in the strand as well.
    const lab::parsedStrand strand = lab::editedStrand(read.card.edits);
    EXPECT_EQ(strand.error, "");
    EXPECT_EQ(strand.bases, GetParam().strand);
    // Typed by a learner: in small letters, with blanks.
    EXPECT_EQ(lab::parseCardCode(" " + std::string(code.begin(), code.end()) + " ").error, "");
    std::string loose;
    for (const char character : code) {
        // Shifts A to Z down to small letters, S to s for instance; digits and dashes pass through
        // unchanged.
        loose += static_cast<char>(character >= 'A' && character <= 'Z' ? character - 'A' + 'a' : character);
    }
    EXPECT_EQ(lab::parseCardCode(loose).error, "") << loose;
    // Pasted from a word processor or a web page: its dashes and blanks look alike but are
    // other characters.
    for (const std::string dash : {"\xe2\x80\x91", "\xe2\x80\x93", "\xe2\x88\x92"}) {
        // The text starts with a two-byte blank and ends with a three-byte one, so trimming must
        // recognise whole byte sequences and not single characters.
        std::string pasted = "\xc2\xa0";
        for (const char character : code) {
            // One '-' of the code grows into the three bytes of `dash`, which is why the text is
            // rebuilt piece by piece instead of being overwritten in place.
            pasted += character == '-' ? dash : std::string(1, character);
        }
        EXPECT_EQ(lab::parseCardCode(pasted + "\xe2\x80\xaf").error, "") << pasted;
    }
}

// Expected strands are cut from the reference by hand. In ThreeEditsInOrder, base 19 becomes A,
// then C goes in before base 20 and moves the rest up by one, so deleting base 33 takes away the
// original base 32. What remains is 18 bases, AC, the original bases 20 to 31 and those from 33
// on: 18 + 2 + 12 + 40 = 72. MostCells uses the largest 32-bit int.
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

// The case's name becomes part of the test's name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cards, CardCode, ::testing::ValuesIn(cardCases),
                         [](const auto& shown) { return std::string(shown.param.name); });

// 0 and O, 1 and I: the characters a learner types for one another.
bool lookAlike(char typed, char meant) {
    // Partners stand side by side, at 0 and 1 and at 2 and 3, so flipping the lowest bit of an
    // index gives the partner. For meant 'O', at is 1 and pairs[0] is '0'. A character without a
    // partner gives npos, which is tested before the indexing, and a character is not its own
    // look-alike.
    const std::string pairs = "0O1I";
    const std::size_t at = pairs.find(meant);
    return at != std::string::npos && pairs[at ^ 1U] == typed;
}

// What a code opens, as a code again; empty where it is refused.
std::string opened(const std::string& typed) {
    // Writing the card out again gives the code's standard spelling. A typed look-alike that was
    // read as meant therefore compares equal to the original code, and another card would show as
    // a different string.
    const lab::parsedCard read = lab::parseCardCode(typed);
    return read.error.empty() ? lab::cardCode(read.card) : "";
}

// Every character of a code's letters and digits changed to every other one, and every two
// neighbours swapped: each such code is refused, but for a look-alike, which opens the same card
// or, as the check character, may be refused. The codes: the lesson's cards, and cards whose
// check character has a look-alike.
TEST(CardCode, CatchesEveryOneWrongCharacterAndEverySwap) {
    // The literals must be in standard spelling with a fitting check character, because the loop
    // first asserts that each code opens to itself.
    std::vector<std::string> codes = {
        lab::cardCode(makeCard(generation::tree, 15, {change19ToA, insertCBefore20, delete33}, {2, 5})),
        "CS1-L7-S19C-H5-O",
        "CS1-T7-S19A-H0-0",
        "CS1-L3-S19A-1",
        "CS1-L3-S5G-I",
        "CS1-L7-S1A-H2-1"};
    // Adding the lessons' cards from their own list brings a new lesson card into this test
    // without a change here.
    for (const lab::lessonCard& card : lab::lessonCards()) {
        codes.push_back(lab::cardCode(card.card));
    }
    const std::string characters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ*";
    int tried = 0;
    for (const std::string& code : codes) {
        ASSERT_EQ(opened(code), code);
        for (std::size_t at = 0; at < code.size(); ++at) {
            if (code[at] == '-') {
                continue;
            }
            for (const char replacement : characters) {
                std::string mistyped = code;
                mistyped[at] = replacement;
                if (replacement == code[at]) {
                    continue;
                }
                // Three outcomes are told apart: a character that is no look-alike must be
                // refused, a look-alike before the last place must open the same card, and one in
                // the last place may do either. In no case may a different card open.
                if (!lookAlike(replacement, code[at])) {
                    EXPECT_EQ(opened(mistyped), "") << mistyped;
                } else if (at + 1 < code.size()) {
                    EXPECT_EQ(opened(mistyped), code) << mistyped;
                } else {
                    const std::string read = opened(mistyped);
                    EXPECT_TRUE(read.empty() || read == code) << mistyped;
                }
                ++tried;
            }
            // Swaps stay inside one part, and equal neighbours are skipped because swapping them
            // changes nothing. The check character stands alone after its dash, so it has no
            // neighbour to swap with.
            if (at + 1 < code.size() && code[at + 1] != '-' && code[at + 1] != code[at]) {
                std::string swapped = code;
                std::swap(swapped[at], swapped[at + 1]);
                const std::string read = opened(swapped);
                EXPECT_TRUE(read.empty() || (lookAlike(code[at], code[at + 1]) && read == code)) << swapped;
            }
        }
    }
    // Guards against loops that skip their work. A letter or digit gives 36 replacements, so
    // passing 5000 takes at least 139 tried places over all the codes (139 * 36 = 5004).
    EXPECT_GT(tried, 5000);
}

// Codes typed with look-alikes, and the setup each opens to, written as a card names it.
struct lookAlikeCase {
    const char* name;
    std::string typed;
    generation shown;
    int cells;
    // Written as editWritten spells them, so that the expected edits read like the parts of a
    // code.
    std::vector<std::string> edits;
    std::vector<int> marked;
};

std::ostream& operator<<(std::ostream& out, const lookAlikeCase& shown) {
    return out << shown.name;
}

// The enumerator's number picks the letter from "SID", so this relies on change, insert and remove
// having the values 0, 1 and 2. Reordering the enum would break it without a compile error.
std::string editWritten(const strandEdit& edit) {
    const char* const kinds = "SID";
    const std::string text = kinds[static_cast<int>(edit.what)] + std::to_string(edit.base);
    return edit.what == strandEdit::kind::remove ? text : text + edit.letter;
}

class LookAlikeCardCode : public ::testing::TestWithParam<lookAlikeCase> {};

TEST_P(LookAlikeCardCode, IsReadAsMeant) {
    const lab::parsedCard read = lab::parseCardCode(GetParam().typed);
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.card.shown, GetParam().shown);
    EXPECT_EQ(read.card.cells, GetParam().cells);
    std::vector<std::string> edits;
    for (const strandEdit& edit : read.card.edits) {
        edits.push_back(editWritten(edit));
    }
    EXPECT_EQ(edits, GetParam().edits);
    EXPECT_EQ(read.card.highlighted, GetParam().marked);
}

// The place decides what a look-alike means. In TIO and S1OA the letters stand where digits are
// due, giving 10 cells and base 10. In 12oa the first character stands where the kind of edit is
// due, so 1 is read as I, and the o inside the number is 0: I20A.
const std::vector<lookAlikeCase> lookAlikeCases = {
    {"FormatOneTypedAsI", "CSI-L7-S19A-H2-9", generation::list, 7, {"S19A"}, {2}},
    {"DigitsTypedAsLetters", "CS1-TIO-S1OA-D2I-HO7-E", generation::tree, 10, {"S10A", "D21"}, {0, 7}},
    {"InsertionTypedAsOneInSmallLetters", "cs1-l7-12oa-h234-o", generation::list, 7, {"I20A"}, {2, 3, 4}},
    {"InsertionAsOneAndCellsAsI", "CS1-LI-1I9C-D3-9", generation::list, 1, {"I19C", "D3"}, {}},
    // The check character: where only the look-alike fits, and no other card's code is one
    // character away with the check as typed.
    {"CheckOTypedAsZero", "CS1-L7-S19C-H5-0", generation::list, 7, {"S19C"}, {5}},
    {"CheckZeroTypedAsO", "CS1-T7-S19A-H0-O", generation::tree, 7, {"S19A"}, {0}},
    {"CheckOneTypedAsI", "CS1-L3-S19A-I", generation::list, 3, {"S19A"}, {}},
    {"CheckITypedAsOne", "CS1-L3-S5G-1", generation::list, 3, {"S5G"}, {}},
    // A lesson card's code, printed in front of the learner, is read as meant, although it
    // could as well be CS1-L7-I25A-H234-0 with 0 typed for 5.
    {"LessonCardsCheckOTypedAsZero", "CS1-L7-I20A-H234-0", generation::list, 7, {"I20A"}, {2, 3, 4}},
};

INSTANTIATE_TEST_SUITE_P(Codes, LookAlikeCardCode, ::testing::ValuesIn(lookAlikeCases),
                         [](const auto& shown) { return std::string(shown.param.name); });

struct refusedCode {
    const char* name;
    std::string code;
    std::string error;
};

std::ostream& operator<<(std::ostream& out, const refusedCode& shown) {
    return out << shown.name;
}

class RefusedCardCode : public ::testing::TestWithParam<refusedCode> {};

// Compares the whole message, so a change of wording in the parser has to be made in the table
// too.
TEST_P(RefusedCardCode, NamesThePartThatIsWrong) {
    EXPECT_EQ(lab::parseCardCode(GetParam().code).error, GetParam().error);
}

// Codes ending in Q expect an earlier part to be named, not the check character. TooManyCells is
// one above the largest 32-bit int. PastedPageQuotedInPart shows how long input is quoted: CS1 and
// 37 more characters, 40 in all, then dots.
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
    // A look-alike read as meant, and another character wrong.
    refusedCode{"LookAlikeAndAWrongCharacter", "CSI-L7-S18A-H2-9",
                "the card code's check character, 9, does not fit the rest: a character of the code is mistyped"},
    // CS1-L7-S1A-H2-1 with I for 1, or CS1-L5-S1A-H2-I with 7 for 5.
    refusedCode{"LookAlikeCheckOfTwoCardsDigit", "CS1-L7-S1A-H2-I",
                "the card code's check character, I, does not fit the rest: if the card shows the digit 1 there, "
                "type 1; if not, a character of the code is mistyped"},
    refusedCode{"NoCellsTypedAsO", "CS1-LO-Q",
                "the card code's second part, \"LO\", is L or T (list or tree cells) and how many cells, as L7"},
    refusedCode{"ZeroIsNoKindOfEdit", "CS1-L7-020A-Q",
                "the card code's part \"020A\" is no edit: S, I or D, a base number and, for S and I, a letter A, "
                "C, G or T, as S19A"},
};

INSTANTIATE_TEST_SUITE_P(Codes, RefusedCardCode, ::testing::ValuesIn(refusedCodes),
                         [](const auto& shown) { return std::string(shown.param.name); });

// Genes typed as an option are treated more gently than those in a code: "4, 2,4" is sorted and
// its repeat dropped, where H32 and H22 are refused. Here 23 is one number out of range, while H23
// in a code means genes 2 and 3.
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
    // Each deletion takes the first base of what the one before it left, so bases 1 to 10 go. That
    // leaves 62, one fewer than the lowest length accepted.
    std::vector<strandEdit> tenDeletions(10, {strandEdit::kind::remove, 1, 'A'});
    EXPECT_EQ(lab::editedStrand(tenDeletions).error,
              "the strand has 62 bases; it needs 63 to 81 (eight genes of nine are 72)");
    // Commas, blanks and dashes all separate edits here, and small letters are accepted.
    EXPECT_EQ(lab::parseEdits("S19A, i20c-D33").edits.size(), 3u);
    // Look-alikes, as in a card's code: 1 for I, O for 0.
    const lab::parsedEdits lookAlikes = lab::parseEdits("S1OA,12OC");
    // Stops unless the text was read, and the next line makes sure of two edits before they are
    // indexed.
    ASSERT_EQ(lookAlikes.error, "");
    ASSERT_EQ(lookAlikes.edits.size(), 2u);
    EXPECT_EQ(editWritten(lookAlikes.edits[0]) + " " + editWritten(lookAlikes.edits[1]), "S10A I20C");
    EXPECT_EQ(lab::parseEdits("S19A,X5").error,
              "the edit \"X5\" is none: S, I or D, a base number and, for S and I, a letter A, C, G or T, as S19A");
}

}  // namespace
