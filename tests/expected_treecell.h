#pragma once

#include <cstddef>
#include <string>

// The text of the tree-cell programs, built from their rules rather than from a run.
namespace testing_support {

// A group of leaves: `leaf` and a blank, `times` times, then the group's closing "\n\n".
std::string groupLine(const std::string& leaf, int times);

// The full picture of a strand whose gene products are those of the reference strand.
std::string fullPictureOfReference();

// The three-group picture of the reference strand.
std::string threeGroupPictureOfReference();

// Everything the n-th tree cell prints.
std::string treeCellText(int number);

// Cells 1 to `count` one after the other.
std::string treeCellTexts(std::size_t count);

}  // namespace testing_support
