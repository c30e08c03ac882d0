#pragma once

#include <string>

// The division tree of each capped program, drawn from a real run of its driver: which cells
// it printed, which wait in its queue when it stops.
namespace diagrams {

// listcell_capped: cells printed as they divide, their daughters waiting to be printed.
std::string listDivisionTree();

// treecell_capped: cells printed as they are made; the last ones made wait to divide.
std::string treeDivisionTree();

}  // namespace diagrams
