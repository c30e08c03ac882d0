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

}  // namespace treegen
