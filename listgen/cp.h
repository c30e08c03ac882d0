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

// The daughters of a mother cell: one made from the front halves of all its lists, one from the
// back halves; each expresses its genes and replicates as it is made.
cell frontDaughter(const cell& mother);
cell backDaughter(const cell& mother);

}  // namespace listgen
