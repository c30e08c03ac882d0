#pragma once

#include "treegen/cell.h"

#include <deque>

namespace treegen {

// The division driver. Its constructor runs the whole loop: the oldest cell leaves the
// queue, and its strands are shared out between two daughters, which print themselves as
// they are made and join the back of the queue.
class cp {
public:
    explicit cp(cell working);

    std::deque<cell> cells;
};

// The daughters of a mother cell, which print themselves as they are made: the first from the
// front half of its strands and its first daughter picture, the second from the back half and
// its second daughter picture.
cell firstDaughter(const cell& mother);
cell secondDaughter(const cell& mother);

}  // namespace treegen
