#include "treegen/cp.h"

#include "treegen/continuation.h"

#include <cstddef>
#include <string>
#include <vector>

namespace treegen {

cp::cp(cell working) {
    cells.push_back(working);
    while (keepDividing(cell::Number, cells.max_size())) {
        working = cells.front();
        cells.pop_front();

        // The front half takes the first h of the mother's strands, the back half the rest.
        const std::vector<std::string>& strands = working.dna;
        const auto middle = strands.begin() + static_cast<std::ptrdiff_t>(strands.size() / 2);
        const cell first(std::vector<std::string>(strands.begin(), middle), working.daughterImage1);
        const cell second(std::vector<std::string>(middle, strands.end()), working.daughterImage2);
        cells.push_back(first);
        cells.push_back(second);
    }
}

}  // namespace treegen
