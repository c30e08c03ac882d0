#pragma once

#include "listgen/cell.h"

#include <cstddef>
#include <ostream>

namespace listgen {

// Writes one cell under its heading: "\nCell <number>\n\n", then its nine lists in member
// order, every element followed by one blank and every list by "\n\n".
void printCell(std::ostream& out, std::size_t number, const cell& printed);

// The number of the last cell printCell wrote in full, 0 before the first; read when the
// program has to stop early and say how far it got.
std::size_t lastCellPrinted();

// Starts the count again, as for a new program; for tests that run several drivers.
void forgetCellsPrinted();

}  // namespace listgen
