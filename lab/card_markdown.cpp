#include "lab/card_markdown.h"

#include "genes/products.h"
#include "genes/reference_strand.h"
#include "lab/card.h"
#include "lab/ready_cards.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace lab {
namespace {

// Genes 2 to 4's proteins of the cell grown from `strand`.
std::array<std::string, 3> proteinsOf(const std::string& strand) {
    const genes::products made(strand);
    return {made.proteinA, made.proteinB, made.proteinC};
}

// What became of the proteins of genes 2 to 4, a table cell each.
std::string changes(const std::string& strand) {
    const std::array<std::string, 3> before = proteinsOf(genes::referenceStrand);
    const std::array<std::string, 3> after = proteinsOf(strand);
    std::string cells;
    for (std::size_t gene = 0; gene < before.size(); ++gene) {
        cells += " `" + before.at(gene) + "`" +
                 (before.at(gene) == after.at(gene) ? ", the same" : " → `" + after.at(gene) + "`") + " |";
    }
    return cells;
}

// The QR picture of card `number`, which holds `code`.
std::string qrPicture(int number, const std::string& code, const char* width) {
    return "![A QR picture of the card code " + code + "](pictures/cards/card-" + std::to_string(number) +
           ".svg){width=" + width + "}";
}

}  // namespace

std::string readyCardsTable() {
    std::string table =
        "| card | worksheet part | its code | to scan | gene 2 | gene 3 | gene 4 |\n"
        "|------------------|------|------------|----------|------------|------------|------------|\n";
    int number = 0;
    for (const lessonCard& ready : lessonCards()) {
        const std::string code = cardCode(ready.card);
        // docs/card_pictures.mjs draws the QR pictures from the codes in this table, in order.
        table += "| " + std::string(ready.title) + " | " +
                 (ready.part == 0 ? std::string("for teachers") : std::to_string(ready.part)) + " | `" + code + "` | " +
                 qrPicture(++number, code, "2.4cm") + " |" + changes(editedStrand(ready.card.edits).bases) + "\n";
    }
    return table;
}

std::string worksheetCard(int number) {
    const std::vector<lessonCard>& cards = lessonCards();
    if (number < 1 || static_cast<std::size_t>(number) > cards.size()) {
        return "";
    }
    const lessonCard& shown = cards[static_cast<std::size_t>(number - 1)];
    const std::string code = cardCode(shown.card);
    // One paragraph, with line breaks: a picture alone in a paragraph would become a figure,
    // captioned with its description.
    return "::: card\n" + qrPicture(number, code, "2.2cm") + "\\\n`" + code + "`\\\n" + shown.title + "\n:::\n";
}

std::string cardSlips() {
    std::string slips = "::::: slips\n";
    int number = 0;
    for (const lessonCard& shown : lessonCards()) {
        const std::string code = cardCode(shown.card);
        slips += "\n:::: slip\n**" + std::string(shown.title) + "**\n\n" + shown.question + "\n\n::: card-code\n`" +
                 code + "`\n:::\n\n" + qrPicture(++number, code, "3cm") + "\\\n::::\n";
    }
    return slips + "\n:::::\n";
}

}  // namespace lab
