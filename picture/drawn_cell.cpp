/*
 * Turns a cell number into an SVG picture by growing cells again from the strand, since nothing is
 * kept between calls. A walk from the lab code hands over cells through a callback, which picks
 * out the wanted one and converts it to a readable form; cellPicture then draws that form to the
 * stream. List and tree generations have separate walks, but both end in the same readable type,
 * so the drawing step is shared.
 */
#include "picture/drawn_cell.h"

#include "genes/reference_strand.h"
#include "lab/cell_walk.h"
#include "lab/readable_form.h"
#include "picture/cell_picture.h"

#include <array>
#include <cstddef>
#include <limits>

namespace picture {
namespace {

// Hands `read` list cell `number` grown from `strand`.
template <typename Read>
void readListCell(const std::string& strand, int number, const Read& read) {
    lab::walkListCells(strand, number, [&](int made, const listgen::cell& cell) {
        if (made == number) {
            read(cell);
        }
    });
}

// The readable form of cell `number` grown from `strand`.
lab::readableCell readableCellNumbered(lab::generation shown, const std::string& strand, int number) {
    // Stays default-constructed if the walk never hands over a cell with this number.
    lab::readableCell found;
    if (shown == lab::generation::list) {
        readListCell(strand, number, [&](const listgen::cell& cell) { found = lab::readableFormOf(number, cell); });
    } else {
        lab::walkTreeCells(strand, number, [&](const lab::treeCellView& cell) {
            if (cell.number == number) {
                found = lab::readableFormOf(cell);
            }
        });
    }
    return found;
}

}  // namespace

void writeCellPicture(std::ostream& out, lab::generation shown, const std::string& strand, int number,
                      const std::vector<int>& highlighted) {
    const lab::readableCell cell = readableCellNumbered(shown, strand, number);
    pictureMarks marks;
    marks.highlighted = highlighted;
    // Declared outside the branch because marks.compared points to it until cellPicture returns.
    lab::readableCell builtIn;
    if (strand != genes::referenceStrand) {
        builtIn = readableCellNumbered(shown, std::string(genes::referenceStrand), number);
        marks.compared = &builtIn;
    }
    out << cellPicture(cell, marks);
}

void writeDivisionPicture(std::ostream& out, lab::generation shown, const std::string& strand, int number) {
    lab::readableCell division;
    if (shown == lab::generation::list) {
        readListCell(strand, number,
                     [&](const listgen::cell& cell) { division = lab::readableDivisionOf(number, cell); });
    } else {
        // A tree cell's daughters are made together: each is read as it was made. (A count past
        // the largest int is asked for as the largest, which memory stops long before.)
        constexpr int most = std::numeric_limits<int>::max();
        // Daughters of cell n are 2n and 2n + 1, so cell 3 needs a walk up to 7. Testing before
        // multiplying avoids signed overflow.
        const int daughtersMade = number <= (most - 1) / 2 ? 2 * number + 1 : most;
        std::array<lab::treeCellStart, 2> daughters;
        lab::walkTreeCells(strand, daughtersMade, [&](const lab::treeCellView& cell) {
            // Halving drops the remainder, so 6 and 7 both give 3. The lower bound keeps cell 1
            // from matching number 0.
            if (cell.number / 2 == number && cell.number >= 2) {
                // The even daughter goes in slot 0, the odd one in slot 1.
                daughters.at(static_cast<std::size_t>(cell.number % 2)) = {cell.given, cell.handedIn};
            }
        });
        division = lab::readableDivisionOf(number, daughters[0], daughters[1]);
    }
    pictureMarks marks;
    marks.title = "Cell " + std::to_string(number) + " divides";
    out << cellPicture(division, marks);
}

}  // namespace picture
