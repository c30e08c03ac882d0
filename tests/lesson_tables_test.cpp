#include "lab/lesson_tables.h"
#include "genetic_code.h"
#include "lab/card.h"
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
            const std::string cell =
                " " + codon + " " + (aminoAcid == '-' ? std::string("stop") : std::string(1, aminoAcid)) + " |";
            EXPECT_NE(table.find(cell), std::string::npos) << cell;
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
        const std::size_t row = key.find("| " + code + " | ");
        ASSERT_NE(row, std::string::npos) << aminoAcid;
        const std::string line = key.substr(row, key.find('\n', row) - row);
        const std::string ending = " | " + listed + " |";
        EXPECT_EQ(line.substr(line.size() - std::min(line.size(), ending.size())), ending) << line;
    }
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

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

// The ready cards: each code opens, and each row says what the genetic code gives, worked out
// by hand (the worksheet's answers): HIK to YIK, CAC and CAU both histidine, UAA a stop codon,
// and the shifted readings of the lab's own tests.
TEST(LessonTables, TheReadyCardsOpenAndSayWhatLearnersFind) {
    const std::string table = lab::readyCardsTable();
    for (const char* const expected : {
             "| A changed protein: base 19 becomes A | `CS1-L7-S19A-H2-",
             "card-1.svg){width=2.4cm} | `HIK` → `YIK` | `LMN`, the same | `PQR`, the same |",
             "| `CS1-L7-S21A-H2-",
             "card-2.svg){width=2.4cm} | `HIK`, the same | `LMN`, the same | `PQR`, the same |",
             "| `CS1-L7-S28A-S29T-H3-",
             "card-3.svg){width=2.4cm} | `HIK`, the same | `LMN` → `-MN` | `PQR`, the same |",
             "| `CS1-L7-I20A-H234-",
             "card-4.svg){width=2.4cm} | `HIK` → `LHK` | `LMN` → `TNE` |",
             "| `CS1-L7-D20-H234-",
         }) {
        EXPECT_NE(table.find(expected), std::string::npos) << expected << "\n" << table;
    }
    std::istringstream rows(table);
    int opened = 0;
    for (std::string row; std::getline(rows, row);) {
        const std::size_t from = row.find("`CS");
        if (from != std::string::npos) {
            const std::string code = row.substr(from + 1, row.find('`', from + 1) - from - 1);
            EXPECT_EQ(lab::parseCardCode(code).error, "") << code;
            EXPECT_LE(code.size(), 40u);
            ++opened;
            // Its QR picture is named by its place and described by its code.
            EXPECT_NE(row.find("` | ![A QR picture of the card code " + code + "](pictures/cards/card-" +
                               std::to_string(opened) + ".svg)"),
                      std::string::npos)
                << row;
        }
    }
    EXPECT_EQ(opened, 5);
}

TEST(LessonTables, OnlyTheMarkedBlocksAreMadeAgain) {
    const std::string text = "# Worksheet\n\n<!-- codon table -->\nold table\n<!-- /codon table -->\n\nAfter.\n";
    const std::string written = lab::withLessonTables(text);
    EXPECT_EQ(written,
              "# Worksheet\n\n<!-- codon table -->\n\n" + lab::codonTable() + "\n<!-- /codon table -->\n\nAfter.\n");
    EXPECT_EQ(lab::withLessonTables(written), written);
    EXPECT_EQ(lab::withLessonTables("no markers here\n"), "no markers here\n");
}

}  // namespace
