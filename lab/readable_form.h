#pragma once

#include "lab/cell_walk.h"
#include "lab/options.h"
#include "listgen/cell.h"

#include <cstddef>
#include <ostream>
#include <string>

namespace lab {

// The readable form of a cell, made from the cell's objects: every line named, strands one a
// line in genes of nine bases, a run of equal molecules written once with how many times it
// stands there, proteins with the RNA they were read from, and after the cell a key to the
// amino acids its proteins hold, then an empty line.
[[nodiscard]] std::string readableListCell(int number, const listgen::cell& shown);
[[nodiscard]] std::string readableTreeCell(const treeCellView& shown);

// Grows the cells of a generation from `strand`, as the exact text shows them (see
// walkListCells and walkTreeCells), and writes each in its readable form; a run of list cells
// ends with the line of unprintedListCells.
void writeReadableCells(std::ostream& out, generation shown, const std::string& strand, int count);

// The line the readable form ends a run of list cells with: the cells made but never printed.
// Every division makes two cells, so after cell `printed` cells printed + 1 to 2 * printed + 1
// wait in the queue.
[[nodiscard]] std::string unprintedListCells(std::size_t printed);

}  // namespace lab
