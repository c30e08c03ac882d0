#pragma once

namespace lab {

// How many cells the lab prints before it ends. The loop tests of both generations read it;
// the lab sets it once, before the first cell is made.
void printCellsUntil(int count);

}  // namespace lab
