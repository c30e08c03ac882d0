/*
 * Compares the letters of one readable cell with those at the same positions in another. The three
 * queries each answer for one letter: they look up the matching gene, molecule or read-from text,
 * pass null where there is none, and leave the verdict to one shared test. The totals run the same
 * queries over every letter of the shown cell, so a count agrees with the single answers it is
 * made of.
 */
#include "picture/letter_differences.h"

namespace picture {
namespace {

// `at` must lie within `text`. Comparison is by position, without alignment: "AACG" against "ACG"
// differs at 1, 2 and 3. Letters that only `other` has are never asked about.
bool differs(const std::string& text, std::size_t at, const std::string* other) {
    return other == nullptr || at >= other->size() || (*other)[at] != text[at];
}

// How many letters of `text` differ, by `differsAt(at)`.
template <typename DiffersAt>
std::size_t differing(const std::string& text, const DiffersAt& differsAt) {
    std::size_t found = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (differsAt(at)) {
            ++found;
        }
    }
    return found;
}

}  // namespace

// An empty molecule is no marker, and neither is a lone "A".
bool isMarker(const std::string& molecule) {
    return molecule.size() == 1 && std::string("ACGU").find(molecule[0]) == std::string::npos;
}

// Both cells are kept by reference or pointer, not copied, so they must outlive this object.
letterDifferences::letterDifferences(const lab::readableCell& cell, const lab::readableCell* compared)
    : cell_(cell), compared_(compared) {}

// Dereferences `compared_`, so callers rule out null first.
const lab::readableLine* letterDifferences::comparedLine(std::size_t line) const {
    return line < compared_->lines.size() ? &compared_->lines[line] : nullptr;
}

bool letterDifferences::inGene(std::size_t line, std::size_t gene, std::size_t at) const {
    if (compared_ == nullptr) {
        return false;
    }
    const lab::readableLine* other = comparedLine(line);
    const std::string* otherGene = other != nullptr && gene < other->genes.size() ? &other->genes[gene] : nullptr;
    // The indices into the shown cell are unchecked; only the compared cell may be shorter.
    return differs(cell_.lines[line].genes[gene], at, otherGene);
}

bool letterDifferences::inRun(std::size_t line, std::size_t run, std::size_t at) const {
    if (compared_ == nullptr) {
        return false;
    }
    const lab::readableLine* other = comparedLine(line);
    const std::string* otherMolecule =
        other != nullptr && run < other->runs.size() ? &other->runs[run].molecule : nullptr;
    return differs(cell_.lines[line].runs[run].molecule, at, otherMolecule);
}

bool letterDifferences::inReadFrom(std::size_t line, std::size_t at) const {
    if (compared_ == nullptr) {
        return false;
    }
    const lab::readableLine* other = comparedLine(line);
    return differs(cell_.lines[line].readFrom, at, other != nullptr ? &other->readFrom : nullptr);
}

letterDifferences::counts letterDifferences::counted() const {
    counts found;
    for (std::size_t line = 0; line < cell_.lines.size(); ++line) {
        const lab::readableLine& shown = cell_.lines[line];
        for (std::size_t gene = 0; gene < shown.genes.size(); ++gene) {
            found.bases += differing(shown.genes[gene], [&](std::size_t at) { return inGene(line, gene, at); });
        }
        found.rnaLetters += differing(shown.readFrom, [&](std::size_t at) { return inReadFrom(line, at); });
        for (std::size_t run = 0; run < shown.runs.size(); ++run) {
            const std::string& molecule = shown.runs[run].molecule;
            const std::size_t differ = differing(molecule, [&](std::size_t at) { return inRun(line, run, at); });
            // Proteins are tested before markers, because a one-letter protein such as "M" would
            // pass as a marker and go uncounted.
            if (shown.shows == lab::readableLine::showing::proteins) {
                found.aminoAcids += differ;
            } else if (!isMarker(molecule)) {
                // Markers are left out of the totals, though `inRun` still reports them as
                // differing.
                found.rnaLetters += differ;
            }
        }
    }
    return found;
}

}  // namespace picture
