#pragma once

#include "strand_products.h"

#include <cstddef>
#include <string>

// The text of the list-cell programs, built from their rules rather than from a run.
namespace testing_support {

// One cell block: "\nCell <n>\n\n" and the nine lists of the n-th printed cell, grown from
// the built-in strand or from the strand whose products are given.
std::string listCellBlock(std::size_t number);
std::string listCellBlock(std::size_t number, const strandProducts& first);

// Cells 1 to `count` one after the other.
std::string listCellBlocks(std::size_t count);
std::string listCellBlocks(std::size_t count, const strandProducts& first);

}  // namespace testing_support
