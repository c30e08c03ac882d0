/*
 * Holds the lesson's ready-made experiments as one constant table. Each entry joins a worksheet
 * part, a title and a question to the setup to run: the generation, the number of cells, the
 * strand edits and the genes to mark. The table is built on the first call, and later calls return
 * the same vector.
 */
#include "lab/ready_cards.h"

#include <vector>

namespace lab {
namespace {

// Shortens the edit the table uses most; insertions and removals are spelled out there.
strandEdit changed(int base, char letter) {
    return {strandEdit::kind::change, base, letter};
}

}  // namespace

// Bases count from 1 and a gene has nine, so base 27 is the last of gene 2 and base 28 the first
// of gene 3. An insertion or removal at base 20 shifts what follows, hence genes 2, 3 and 4.
const std::vector<lessonCard>& lessonCards() {
    // Each marks the genes whose proteins its edit may change.
    static const std::vector<lessonCard> cards = {
        {5,
         "Part 5: base 19 becomes A",
         "Write your prediction first (part 5 a). Then press Run, then Compare: which lines changed, and in which "
         "cells?",
         {generation::list, 7, {changed(19, 'A')}, {2}}},
        {6,
         "Part 6: a stop codon in gene 3",
         "Press Run. Which protein now holds the -, and what does it look like?",
         {generation::list, 7, {changed(28, 'A'), changed(29, 'T')}, {3}}},
        {6,
         "Part 6, tree cells: the same stop codon",
         "Press Run. Which of the tree cell's proteins hold a -?",
         {generation::tree, 7, {changed(28, 'A'), changed(29, 'T')}, {3}}},
        {7,
         "Part 7: base 27 becomes C",
         "Write your prediction first (part 7 a). Then press Run, then Compare: did the protein change?",
         {generation::list, 7, {changed(27, 'C')}, {2}}},
        {8,
         "Part 8: an A put in before base 20",
         "Work it out on paper first. Then press Run, then Compare: which proteins changed?",
         {generation::list, 7, {{strandEdit::kind::insert, 20, 'A'}}, {2, 3, 4}}},
        {9,
         "Part 9: seven list cells",
         "Set the pace to 1 cell a second, press Run, and watch the division tree grow.",
         {generation::list, 7, {}, {}}},
        {0,
         "A silent change: base 21 becomes A",
         "Write your prediction first. Then press Run, then Compare: did the protein change?",
         {generation::list, 7, {changed(21, 'A')}, {2}}},
        {0,
         "A frameshift: base 20 left out",
         "Work it out on paper first. Then press Run, then Compare: which proteins changed?",
         {generation::list, 7, {{strandEdit::kind::remove, 20, 'A'}}, {2, 3, 4}}},
    };
    return cards;
}

}  // namespace lab
