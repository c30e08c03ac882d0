/*
 * Divides cells through a first-in, first-out queue that grows by one each pass. Started at number
 * 1, the capped keepDividing passes at 1, 3 and 5 and fails at 7, leaving cells 4 to 7.
 */
#include "treegen/cp.h"

#include "treegen/continuation.h"

#include <cstddef>
#include <string>
#include <vector>

namespace treegen {
namespace {

// The front half takes the first h of the mother's strands, the back half the rest.
std::vector<std::string> frontHalf(const std::vector<std::string>& strands) {
    return std::vector<std::string>(strands.begin(), strands.begin() + static_cast<std::ptrdiff_t>(strands.size() / 2));
}

std::vector<std::string> backHalf(const std::vector<std::string>& strands) {
    return std::vector<std::string>(strands.begin() + static_cast<std::ptrdiff_t>(strands.size() / 2), strands.end());
}

}  // namespace

cell firstDaughter(const cell& mother) {
    return cell(frontHalf(mother.dna), mother.daughterImage1);
}

cell secondDaughter(const cell& mother) {
    return cell(backHalf(mother.dna), mother.daughterImage2);
}

cp::cp(cell working) {
    cells.push_back(working);
    while (keepDividing(cell::Number, cells.max_size())) {
        // Copied out before pop_front destroys the element, since both daughters are still made
        // from it.
        working = cells.front();
        cells.pop_front();

        // Construction numbers and prints a cell, so the first daughter must be complete before
        // the second begins.
        const cell first = firstDaughter(working);
        const cell second = secondDaughter(working);
        cells.push_back(first);
        cells.push_back(second);
    }
}

}  // namespace treegen
