#pragma once

#include "listgen/cell.h"

#include <cstddef>
#include <deque>
#include <vector>

namespace listgen {

// The division driver. Its constructor runs the whole loop: the oldest cell is printed
// under the number of cells queued, removed, and split list by list into a front and a
// back daughter, which join the back of the queue.
class cp {
public:
    explicit cp(cell working);

    std::deque<cell> cells;
};

// A list of s elements is cut after its first s / 2; the back half takes the odd one.
template <typename T>
std::vector<T> frontHalf(const std::vector<T>& list) {
    const auto middle = list.begin() + static_cast<std::ptrdiff_t>(list.size() / 2);
    return std::vector<T>(list.begin(), middle);
}

template <typename T>
std::vector<T> backHalf(const std::vector<T>& list) {
    const auto middle = list.begin() + static_cast<std::ptrdiff_t>(list.size() / 2);
    return std::vector<T>(middle, list.end());
}

// The daughters of a mother cell: one made from the front halves of all its lists, one from the
// back halves; each expresses its genes and replicates as it is made.
cell frontDaughter(const cell& mother);
cell backDaughter(const cell& mother);

}  // namespace listgen
