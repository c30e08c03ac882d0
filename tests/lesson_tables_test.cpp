/*
 * Checks the text the lab generates for the lesson pages: the codon table and its key, the
 * readable cell, the ready cards, the worksheet's card boxes and the slips. Expected values are a
 * codon list from the test support and literals written here, so generator and test don't share
 * one source. The card tests take the codes out of the printed table with codesIn and use a card's
 * position there as the index into namedCards, lab::lessonCards() and the expected rows. Picture
 * numbers and worksheetCard count from 1, so index 0 belongs to card 1.
 */
#include "lab/lesson_tables.h"
#include "genetic_code.h"
#include "lab/card.h"
#include "lab/card_markdown.h"
#include "lab/ready_cards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

// The genetic code the lesson material prints, against the code as a textbook lists it.
namespace {

using testing_support::codonsByAminoAcid;

TEST(LessonTables, TheCodonTableGivesEveryCodonItsAminoAcidOnce) {
    const std::string table = lab::codonTable();
    for (const auto& [aminoAcid, codons] : codonsByAminoAcid) {
        for (const std::string& codon : codons) {
            // The key '-' holds the stop codons, which the table spells out as "stop". The blank
            // in front and the bar behind tie codon and meaning to one table cell, as in " CAU H
            // |".
            const std::string cell =
                " " + codon + " " + (aminoAcid == '-' ? std::string("stop") : std::string(1, aminoAcid)) + " |";
            EXPECT_NE(table.find(cell), std::string::npos) << cell;
            // First and last match coincide when the codon occurs once. They would also coincide
            // if it were absent, which the check above reports.
            EXPECT_EQ(table.find(codon), table.rfind(codon)) << codon << " is in the table twice";
        }
    }
}

TEST(LessonTables, TheKeyNamesEachAminoAcidWithAllItsCodons) {
    const std::string key = lab::aminoAcidKey();
    EXPECT_NE(key.find("| H | histidine | CAU CAC |"), std::string::npos) << key;
    EXPECT_NE(key.find("| Y | tyrosine | UAU UAC |"), std::string::npos) << key;
    for (const auto& [aminoAcid, codons] : codonsByAminoAcid) {
        std::string listed;
        for (const std::string& codon : codons) {
            listed += (listed.empty() ? "" : " ") + codon;
        }
        // The textbook lists the codons of each amino acid in the same order as the table's.
        const std::string code = aminoAcid == '-' ? std::string("`-`") : std::string(1, aminoAcid);
        // The bars around the code keep the search from matching a letter inside an amino acid's
        // name or a codon.
        const std::size_t row = key.find("| " + code + " | ");
        ASSERT_NE(row, std::string::npos) << aminoAcid;
        const std::string line = key.substr(row, key.find('\n', row) - row);
        const std::string ending = " | " + listed + " |";
        // Compares the end of the row. For H the row has 27 characters and the ending " | CAU CAC
        // |" has 12, so the text from 15 on is compared. The min keeps the unsigned subtraction
        // from wrapping when a row is shorter than the ending; the whole row is then compared and
        // the check fails with a message.
        EXPECT_EQ(line.substr(line.size() - std::min(line.size(), ending.size())), ending) << line;
    }
}

// Empty lines inside the text are kept, so positions in the result match the printed rows; a final
// newline adds no extra entry.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Splits at any run of blanks and newlines, so two texts that differ just in line breaks and
// indentation give the same words.
std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

TEST(LessonTables, TheReadableCellIsCellOneOfTheListCells) {
    const std::string cell = lab::readableFirstListCell(1000);
    // rfind with position 0 tries the start of the text alone, so this asks whether the cell
    // begins this way.
    EXPECT_EQ(cell.rfind("```\nCell 1\n  DNA:\n", 0), 0u) << cell;
    EXPECT_NE(cell.find("\n  proteins of gene 2, read from CACAUAAAA: HIK (20 times)\n"), std::string::npos) << cell;
    EXPECT_NE(cell.find("\n  RNA list 2, transcripts of gene 1 (the first cell started it with gene 0's): GCAUGCGAC "
                        "(10 times), then GAAUUCGGA (10 times)\n"),
              std::string::npos)
        << cell;
    EXPECT_EQ(cell.substr(cell.size() - 5), "\n```\n") << cell;
}

TEST(LessonTables, ThePrintedCellBreaksLongLinesAfterTheirLabelsAndKeepsEveryWord) {
    const std::string whole = lab::readableFirstListCell(1000);
    const std::string printed = lab::readableFirstListCell(lab::printedLineWidth);
    for (const std::string& line : linesOf(printed)) {
        // The strand line expected below is 8 blanks, 8 groups of 9 letters and 7 blanks between
        // them, 87 characters. A printedLineWidth under 87 could not satisfy both checks.
        EXPECT_LE(line.size(), lab::printedLineWidth) << line;
    }
    EXPECT_EQ(wordsOf(printed), wordsOf(whole));
    // A strand stays whole on its own line, under its label.
    EXPECT_NE(printed.find("\n    strand 2, pairs with strand 1:\n        GCATGCGAC GAATTCGGA CACATAAAA CTAATGAAC "
                           "CCACAAAGA AGCACAGTA TGGTACGCC TGTGATGAG\n"),
              std::string::npos)
        << printed;
    EXPECT_NE(printed.find("\n  proteins of gene 2, read from CACAUAAAA: HIK (20 times)\n"), std::string::npos)
        << printed;
}

// The lesson's cards, as the lesson material names them: each code opens to this setup.
struct namedCard {
    const char* title;
    lab::generation shown;
    int cells;
    std::vector<std::string> edits;  // as a code writes them
    // Gene numbers, compared with the opened card's highlighted list element by element, so their
    // order counts.
    std::vector<int> marked;
};

// The order is part of the test: entry n is held against the nth code, lesson card, finding and
// part. A card added, removed or moved has to change in those lists too.
const std::vector<namedCard> namedCards = {
    {"Part 5: base 19 becomes A", lab::generation::list, 7, {"S19A"}, {2}},
    {"Part 6: a stop codon in gene 3", lab::generation::list, 7, {"S28A", "S29T"}, {3}},
    {"Part 6, tree cells: the same stop codon", lab::generation::tree, 7, {"S28A", "S29T"}, {3}},
    {"Part 7: base 27 becomes C", lab::generation::list, 7, {"S27C"}, {2}},
    {"Part 8: an A put in before base 20", lab::generation::list, 7, {"I20A"}, {2, 3, 4}},
    {"Part 9: seven list cells", lab::generation::list, 7, {}, {}},
    {"A silent change: base 21 becomes A", lab::generation::list, 7, {"S21A"}, {2}},
    {"A frameshift: base 20 left out", lab::generation::list, 7, {"D20"}, {2, 3, 4}},
};

// Turns an opened edit back into its written form: a substitution at base 19 to A gives "S19A", a
// removal of base 20 gives "D20" with no letter. The enum's value picks the letter from "SID", so
// reordering lab::strandEdit::kind changes the result.
std::string editWritten(const lab::strandEdit& edit) {
    const char* const kinds = "SID";
    const std::string text = kinds[static_cast<int>(edit.what)] + std::to_string(edit.base);
    return edit.what == lab::strandEdit::kind::remove ? text : text + edit.letter;
}

// The codes the notes print, in order: the first text in backquotes of each row that has one.
std::vector<std::string> codesIn(const std::string& table) {
    std::vector<std::string> codes;
    std::istringstream rows(table);
    for (std::string row; std::getline(rows, row);) {
        // Searching for the backquote together with CS passes over the header and over other
        // backquoted texts, such as `HIK` in the findings.
        const std::size_t from = row.find("`CS");
        if (from != std::string::npos) {
            codes.push_back(row.substr(from + 1, row.find('`', from + 1) - from - 1));
        }
    }
    return codes;
}

TEST(LessonCards, EachPrintedCodeOpensToTheSetupItsCardNames) {
    const std::vector<std::string> codes = codesIn(lab::readyCardsTable());
    // These size checks end the test on a mismatch, because the loop uses one index for three
    // lists.
    ASSERT_EQ(codes.size(), namedCards.size());
    ASSERT_EQ(lab::lessonCards().size(), namedCards.size());
    for (std::size_t at = 0; at < codes.size(); ++at) {
        const namedCard& named = namedCards[at];
        SCOPED_TRACE(named.title);
        EXPECT_STREQ(lab::lessonCards()[at].title, named.title);
        EXPECT_LE(codes[at].size(), 40u);
        const lab::parsedCard opened = lab::parseCardCode(codes[at]);
        // Ends the test at a code that does not open, since the comparisons below need a parsed
        // card.
        ASSERT_EQ(opened.error, "") << codes[at];
        EXPECT_EQ(opened.card.shown, named.shown);
        EXPECT_EQ(opened.card.cells, named.cells);
        std::vector<std::string> edits;
        for (const lab::strandEdit& edit : opened.card.edits) {
            edits.push_back(editWritten(edit));
        }
        EXPECT_EQ(edits, named.edits);
        EXPECT_EQ(opened.card.highlighted, named.marked);
    }
}

// Each row says what the genetic code gives, worked out by hand (the worksheet's answers): HIK
// to YIK, CAC and CAU both histidine, AAA and AAG both lysine, UAA a stop codon, and the shifted
// readings of the lab's own tests.
TEST(LessonCards, TheNotesSayWhatLearnersFindInCellOne) {
    const std::string table = lab::readyCardsTable();
    // Traced for two cards: bases 19 to 27 of strand 1 are GTGTATTTT, read as CAC AUA AAA, HIK.
    // With base 19 as A the first three are ATG, read as UAC, so Y. With base 20 left out, the
    // next gene's G moves up: GGT ATT TTG, read as CCA UAA AAC, gives P-N.
    const std::vector<std::string> findings = {
        "| `HIK` → `YIK` | `LMN`, the same | `PQR`, the same |",
        "| `HIK`, the same | `LMN` → `-MN` | `PQR`, the same |",
        "| `HIK`, the same | `LMN` → `-MN` | `PQR`, the same |",
        "| `HIK`, the same | `LMN`, the same | `PQR`, the same |",
        "| `HIK` → `LHK` | `LMN` → `TNE` | `PQR` → `PTK` |",
        "| `HIK`, the same | `LMN`, the same | `PQR`, the same |",
        "| `HIK`, the same | `LMN`, the same | `PQR`, the same |",
        "| `HIK` → `P-N` | `LMN` → `--T` | `PQR` → `HKE` |",
    };
    const std::vector<std::string> parts = {"5", "6", "6", "7", "8", "9", "for teachers", "for teachers"};
    const std::vector<std::string> codes = codesIn(table);
    ASSERT_EQ(codes.size(), findings.size());
    const std::vector<std::string> rows = linesOf(table);
    for (std::size_t at = 0; at < codes.size(); ++at) {
        const std::string& row = rows.at(at + 2);
        const std::string& code = codes[at];
        const std::string number = std::to_string(at + 1);
        EXPECT_EQ(row, "| " + std::string(namedCards[at].title) + " | " + parts[at] + " | `" + code +
                           "` | ![A QR picture of the card code " + code + "](pictures/cards/card-" + number +
                           ".svg){width=2.4cm} " + findings[at]);
    }
}

TEST(LessonCards, TheWorksheetShowsACardsPictureCodeAndTitle) {
    const std::string code = codesIn(lab::readyCardsTable()).at(0);
    // The start matches the first entry of namedCards: seven list cells, edit S19A, gene 2 marked.
    // What follows the last dash is left open here.
    EXPECT_EQ(code.rfind("CS1-L7-S19A-H2-", 0), 0u) << code;
    EXPECT_EQ(lab::worksheetCard(1), "::: card\n![A QR picture of the card code " + code +
                                         "](pictures/cards/card-1.svg){width=2.2cm}\\\n`" + code +
                                         "`\\\nPart 5: base 19 becomes A\n:::\n");
    // Numbers on either side of the eight cards, 1 to 8, give an empty text.
    EXPECT_EQ(lab::worksheetCard(0), "");
    EXPECT_EQ(lab::worksheetCard(9), "");
    const std::string text = "Question.\n\n<!-- card 3 -->\n<!-- /card 3 -->\n";
    // The marker lines stay in place and the card goes between them with a blank line on each
    // side.
    EXPECT_EQ(lab::withLessonTables(text),
              "Question.\n\n<!-- card 3 -->\n\n" + lab::worksheetCard(3) + "\n<!-- /card 3 -->\n");
}

TEST(LessonCards, TheSlipsHoldEveryCardWithItsQuestionCodeAndPicture) {
    const std::string slips = lab::cardSlips();
    EXPECT_EQ(slips.rfind("::::: slips\n", 0), 0u);
    EXPECT_EQ(slips.substr(slips.size() - 7), "\n:::::\n");
    const std::vector<std::string> codes = codesIn(lab::readyCardsTable());
    std::size_t from = 0;
    for (std::size_t at = 0; at < codes.size(); ++at) {
        const lab::lessonCard& card = lab::lessonCards()[at];
        const std::string slip = ":::: slip\n**" + std::string(card.title) + "**\n\n" + card.question +
                                 "\n\n::: card-code\n`" + codes[at] + "`\n:::\n\n![A QR picture of the card code " +
                                 codes[at] + "](pictures/cards/card-" + std::to_string(at + 1) +
                                 ".svg){width=3cm}\\\n::::\n";
        const std::size_t found = slips.find(slip, from);
        EXPECT_NE(found, std::string::npos) << slip;
        // The next search starts behind this slip, which makes the order of the slips count. After
        // a miss the position stays, so one missing slip does not make the later ones fail as
        // well.
        from = found == std::string::npos ? from : found + slip.size();
        EXPECT_NE(std::string(card.question), "");
    }
}

TEST(LessonTables, OnlyTheMarkedBlocksAreMadeAgain) {
    const std::string text = "# Worksheet\n\n<!-- codon table -->\nold table\n<!-- /codon table -->\n\nAfter.\n";
    const std::string written = lab::withLessonTables(text);
    EXPECT_EQ(written,
              "# Worksheet\n\n<!-- codon table -->\n\n" + lab::codonTable() + "\n<!-- /codon table -->\n\nAfter.\n");
    // A second pass must change nothing: the old block, blank lines included, is replaced and not
    // added to.
    EXPECT_EQ(lab::withLessonTables(written), written);
    EXPECT_EQ(lab::withLessonTables("no markers here\n"), "no markers here\n");
}

}  // namespace
