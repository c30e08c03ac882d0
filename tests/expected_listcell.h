#pragma once

#include <cstddef>
#include <string>

// The text of the list-cell programs, built from their rules rather than from a run.
namespace testing_support {

// One cell block: "\nCell <n>\n\n" and the nine lists of the n-th printed cell.
std::string listCellBlock(std::size_t number);

// Cells 1 to `count` one after the other.
std::string listCellBlocks(std::size_t count);

}  // namespace testing_support
