#pragma once

#include "strand_products.h"

#include <cstddef>
#include <string>

// The text of the tree-cell programs, built from their rules rather than from a run.
namespace testing_support {

// A group of leaves: `leaf` and a blank, `times` times, then the group's closing "\n\n".
std::string groupLine(const std::string& leaf, int times);

// The full picture of a strand with the given products, and of the built-in strand.
std::string fullPictureOf(const strandProducts& products);
std::string fullPictureOfReference();

// The three-group picture of a strand with the given products, and of the built-in strand.
std::string threeGroupPictureOf(const strandProducts& products);
std::string threeGroupPictureOfReference();

// Everything the n-th tree cell prints, grown from the built-in strand or from the strand
// whose products are given.
std::string treeCellText(int number);
std::string treeCellText(int number, const strandProducts& first);

// Cells 1 to `count` one after the other.
std::string treeCellTexts(std::size_t count);
std::string treeCellTexts(std::size_t count, const strandProducts& first);

}  // namespace testing_support
