#pragma once

#include "listgen/cell.h"

#include <deque>

namespace listgen {

// The division driver. Its constructor runs the whole loop: the oldest cell is printed
// under the number of cells queued, removed, and split list by list into a front and a
// back daughter, which join the back of the queue.
class cp {
public:
    explicit cp(cell working);

    std::deque<cell> cells;
};

}  // namespace listgen
