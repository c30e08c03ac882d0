#include "lab/ready_cards.h"

#include "genes/products.h"
#include "genes/reference_strand.h"
#include "lab/card.h"

#include <array>
#include <string>

namespace lab {
namespace {

struct readyCard {
    const char* name = "";
    experimentCard card;
};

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

strandEdit changed(int base, char letter) {
    return {strandEdit::kind::change, base, letter};
}

}  // namespace

std::string readyCardsTable() {
    const std::array<readyCard, 5> cards = {{
        // Each marks the genes whose proteins the edit may change.
        {"A changed protein: base 19 becomes A", {generation::list, 7, {changed(19, 'A')}, {2}}},
        {"A silent change: base 21 becomes A, and CAC becomes CAU", {generation::list, 7, {changed(21, 'A')}, {2}}},
        {"A stop codon: gene 3 starts ATT", {generation::list, 7, {changed(28, 'A'), changed(29, 'T')}, {3}}},
        {"A frameshift: an A put in before base 20",
         {generation::list, 7, {{strandEdit::kind::insert, 20, 'A'}}, {2, 3, 4}}},
        {"A frameshift: base 20 left out", {generation::list, 7, {{strandEdit::kind::remove, 20, 'A'}}, {2, 3, 4}}},
    }};
    std::string table =
        "| card | its code | to scan | gene 2 | gene 3 | gene 4 |\n"
        "|--------------------|------------|----------|--------------|--------------|--------------|\n";
    int number = 0;
    for (const readyCard& ready : cards) {
        const std::string code = cardCode(ready.card);
        // The QR pictures are made from the codes in this table (docs/card_pictures.mjs), in order.
        table += "| " + std::string(ready.name) + " | `" + code + "` | ";
        table += "![A QR picture of the card code " + code + "](pictures/cards/card-" + std::to_string(++number) +
                 ".svg){width=2.4cm} |";
        table += changes(editedStrand(ready.card.edits).bases) + "\n";
    }
    return table;
}

}  // namespace lab
