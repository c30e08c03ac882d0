#pragma once

#include "lab/options.h"

#include <ostream>
#include <string>
#include <vector>

namespace picture {

// Grows the cells of a generation from `strand` until cell `number` is made, and writes that
// cell's picture (see cell_picture.h), the genes in `highlighted` marked. Where the strand is
// not the built-in one, what differs from the built-in strand's cell of the same number is
// marked too. The memory budget and stop requests are honoured between cells as for the text.
void writeCellPicture(std::ostream& out, lab::generation shown, const std::string& strand, int number,
                      const std::vector<int>& highlighted);

// Grows the cells until cell `number` divides, and writes the picture of its division: what
// each of its two daughters receives (see lab::readableDivisionOf), under the title
// "Cell <number> divides".
void writeDivisionPicture(std::ostream& out, lab::generation shown, const std::string& strand, int number);

}  // namespace picture
