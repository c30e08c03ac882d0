#include "treegen/cp.h"

#include "treegen/continuation.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace treegen {

cp::cp(cell working) {
    cells.push_back(working);
    while (keepDividing(cell::Number, cells.max_size())) {
        // The front cell leaves the queue right after, so it is moved rather than copied.
        working = std::move(cells.front());
        cells.pop_front();

        const auto middle = working.dna.begin() + static_cast<std::ptrdiff_t>(working.dna.size() / 2);
        std::vector<std::string> frontHalf(working.dna.begin(), middle);
        std::vector<std::string> backHalf(middle, working.dna.end());
        cell first(std::move(frontHalf), working.daughterImage1);
        cell second(std::move(backHalf), working.daughterImage2);
        cells.push_back(std::move(first));
        cells.push_back(std::move(second));
    }
}

}  // namespace treegen
