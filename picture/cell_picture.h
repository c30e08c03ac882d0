#pragma once

#include "lab/readable_form.h"

#include <string>
#include <vector>

namespace picture {

// What a picture marks beyond the cell itself.
struct pictureMarks {
    // The cell of the same number grown from the built-in strand, or null: each base, RNA
    // letter and amino acid that differs from the one in the same place there is marked.
    const lab::readableCell* compared = nullptr;
    // The genes an experiment card points to (0 to 8): their names are marked over the strands.
    std::vector<int> highlighted;
    // The picture's title, where it is not "Cell <number>" (as "Cell 3 divides").
    std::string title;
};

// A cell drawn as one SVG document, line by line of its readable form, which it is made
// from: strands as rows of coloured bases with their letters, partner strands joined by rungs
// and the genes named over them, the new strands of a replication told from the old; RNA as
// one strand with how many the cell holds; proteins as chains of amino acids shaped and
// coloured by their side chains, a stop as the chain's end; markers as small shapes; then a
// key. Each line is a group a keyboard reaches, named in words, with the number of the
// readable line it draws (data-line) and, where it comes from one gene, that gene (data-gene).
// The picture's text description is its <desc>.
[[nodiscard]] std::string cellPicture(const lab::readableCell& cell, const pictureMarks& marks = {});

// What the picture shows, in sentences a screen reader reads: each line's molecules, how many
// of each, which strands are new, and how many letters differ from the compared cell.
[[nodiscard]] std::string pictureInWords(const lab::readableCell& cell, const pictureMarks& marks = {});

}  // namespace picture
