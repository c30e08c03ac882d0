#pragma once

#include "lab/options.h"

#include <ostream>
#include <string>

namespace lab {

// Grows the cells of a generation from `strand` and writes the ones the exact text shows
// (cells 1 to `count`; tree cells are made in pairs, so an even count gives count + 1) in a
// form a program or a spreadsheet reads, taken from the cell objects themselves:
// - json: an array, one object a line for each cell. A list cell holds its number and its nine
//   lists; a tree cell its number and its three pictures as it printed them, each with its
//   strands and its picture, a group as an array and a molecule as a string.
// - csv: a header row, then one row a cell, every field but the number quoted: the code of the
//   card the run came from (`card`, empty without one), the cell's number, its generation
//   ("list" or "tree"), its lists, each list's elements separated by blanks, whether those lists
//   differ from the lists of the cell of the same number grown from the built-in strand ("yes" or
//   "no"), and the names of the lists that differ, separated by "; ". The header names the lists
//   as the readable form does ("DNA", "RNA of gene 0", "proteins of gene 2", "markers of gene 5
//   (X)", ...). For a tree cell the lists are its strands after replication, the eight groups of
//   the full picture it prepared for its daughters (named as the list cell's lists of the same
//   genes) and the three groups of its long proteins ("proteins of bases 4 to 30", ...).
// The cells' own printing is set aside meanwhile; the memory budget and stop requests are
// honoured between cells as they are when the text is printed.
void writeStructuredCells(std::ostream& out, generation shown, const std::string& strand, int count, format form,
                          const std::string& card);

}  // namespace lab
