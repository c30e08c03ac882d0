#pragma once

#include "listgen/cell.h"
#include "treegen/cell.h"

#include <string>

namespace lab {

// The first cell of each generation, made from a learner's strand exactly as the programs
// make theirs from the built-in one: its partner by pairing, and for a list cell ten of each
// molecule its first strand's genes make (the transcript of gene 0 in both RNA lists, the
// proteins of genes 2, 3 and 4, the markers). A tree cell prints itself as it is made.
listgen::cell firstListCell(const std::string& strand);
treegen::cell firstTreeCell(const std::string& strand);

}  // namespace lab
