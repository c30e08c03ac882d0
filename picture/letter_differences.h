#pragma once

#include "lab/readable_form.h"

#include <cstddef>
#include <string>

namespace picture {

// Which letters of a cell's readable lines differ from the letters in the same places of
// another cell's (the same cell grown from the built-in strand): a base of the same gene of
// the same strand line, a letter of the same molecule of the same line. Where there is no
// other cell nothing differs; where the other cell has no such letter, the letter differs.
class letterDifferences {
public:
    letterDifferences(const lab::readableCell& cell, const lab::readableCell* compared);

    [[nodiscard]] bool inGene(std::size_t line, std::size_t gene, std::size_t at) const;
    [[nodiscard]] bool inRun(std::size_t line, std::size_t run, std::size_t at) const;
    [[nodiscard]] bool inReadFrom(std::size_t line, std::size_t at) const;

    // How many differ, over the whole cell: bases of strands, letters of RNA, amino acids.
    struct counts {
        std::size_t bases = 0;
        std::size_t rnaLetters = 0;
        std::size_t aminoAcids = 0;
    };
    [[nodiscard]] counts counted() const;

private:
    [[nodiscard]] const lab::readableLine* comparedLine(std::size_t line) const;

    const lab::readableCell& cell_;
    const lab::readableCell* compared_;
};

// Whether a molecule line's molecule is a marker (one letter that is no base of RNA) rather
// than a transcript.
[[nodiscard]] bool isMarker(const std::string& molecule);

}  // namespace picture
