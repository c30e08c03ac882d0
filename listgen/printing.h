#pragma once

#include "listgen/cell.h"

#include <cstddef>
#include <ostream>

namespace listgen {

// Writes one cell under its heading: "\nCell <number>\n\n", then its nine lists in member
// order, every element followed by one blank and every list by "\n\n".
void printCell(std::ostream& out, std::size_t number, const cell& printed);

}  // namespace listgen
