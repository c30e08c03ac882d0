#pragma once

#include <string>

namespace lab {

// The ready cards of the lesson, as a Markdown table for the notes for teachers: a changed
// protein, a silent change, a stop codon, and a frameshift by an insertion and by a deletion,
// each with its code, a QR picture of it (pictures/cards/card-N.svg, the N-th card) and what
// learners should find in cell 1: the proteins of genes 2 to 4, before and after, as the
// programs' own translation gives them.
[[nodiscard]] std::string readyCardsTable();

}  // namespace lab
