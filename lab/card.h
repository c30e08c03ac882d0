#pragma once

#include "lab/options.h"

#include <string>
#include <vector>

namespace lab {

// An experiment card: a setup a teacher hands out, as a short code a learner types.
//
// A card's code reads, for list cells, 7 of them, base 19 changed to A:  CS1-L7-S19A-L
//   CS1    the card format (1 is the one this program writes; it reads every one it knows)
//   L7     L for list cells or T for tree cells, and how many cells
//   S19A   an edit of the built-in strand: S changes base 19 to A, I19A inserts an A before
//          base 19, D19 deletes base 19; any number of them, each counted on the strand as the
//          edits before it left it
//   H23    (if any) the genes whose lines the page marks in the readable cell: H and gene
//          numbers 0 to 7 in order
//   L      a check character (ISO/IEC 7064 MOD 37-2 over the code's letters and digits), which
//          catches one wrong character and two characters swapped
// Dashes separate the parts; case and blanks do not matter. O and I typed where a digit stands
// are read as 0 and 1, and 0 and 1 where a letter stands as O and I. The check character may be
// either of a pair where only the other fits, unless another card's code, one character away,
// has the check as typed: then the code is refused, as any code with one wrong character is;
// but not a lesson card's code (lessonCards()), which learners type from the printed card.
constexpr int cardFormat = 1;

struct experimentCard {
    generation shown = generation::list;
    int cells = 7;
    std::vector<strandEdit> edits;
    std::vector<int> highlighted;  // genes 0 to 7, in order
};

// The code of a card.
[[nodiscard]] std::string cardCode(const experimentCard& card);

// A card from its code, or, in `error`, one sentence saying which part of the code is wrong.
struct parsedCard {
    experimentCard card;
    std::string error;
};
[[nodiscard]] parsedCard parseCardCode(const std::string& typed);

// The edits of a card, as the code writes them after its cells ("S19A-I20C"): read from a list
// a console user types, or an error naming the edit that is wrong.
struct parsedEdits {
    std::vector<strandEdit> edits;
    std::string error;
};
[[nodiscard]] parsedEdits parseEdits(const std::string& typed);

// The genes a card marks, as a console user types them ("2,3" or "2 3"): in order, each once,
// or an error naming what is no gene.
struct parsedGenes {
    std::vector<int> genes;
    std::string error;
};
[[nodiscard]] parsedGenes parseHighlightedGenes(const std::string& typed);

// What the lab would grow with `options`, as one line of JSON: the kind of cell, the cells, the
// strand, the card's code where the strand is the built-in one, edited or not (else null), the
// edits as the code writes them, and the genes whose lines a card marks.
[[nodiscard]] std::string setupJson(const labOptions& options);

// The built-in strand with `edits` made in order, or, in `error`, the first edit that cannot be
// made (a base past the strand's end) or what is wrong with the strand they leave.
[[nodiscard]] parsedStrand editedStrand(const std::vector<strandEdit>& edits);

}  // namespace lab
