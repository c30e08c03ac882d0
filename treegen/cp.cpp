#include "treegen/cp.h"

#include "treegen/continuation.h"

#include <cstddef>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace treegen {

cp::cp(cell working) {
    cells.push_back(std::move(working));
    while (keepDividing(cell::Number, cells.max_size())) {
        // The front cell leaves the queue right after, so it is moved rather than copied.
        working = std::move(cells.front());
        cells.pop_front();

        // The mother's strands are not needed after the cut, so they are moved to the halves.
        std::vector<std::string>& strands = working.dna;
        const auto middle = strands.begin() + static_cast<std::ptrdiff_t>(strands.size() / 2);
        std::vector<std::string> frontHalf(std::make_move_iterator(strands.begin()), std::make_move_iterator(middle));
        std::vector<std::string> backHalf(std::make_move_iterator(middle), std::make_move_iterator(strands.end()));
        cell first(std::move(frontHalf), working.daughterImage1);
        cell second(std::move(backHalf), working.daughterImage2);
        cells.push_back(std::move(first));
        cells.push_back(std::move(second));
    }
}

}  // namespace treegen
