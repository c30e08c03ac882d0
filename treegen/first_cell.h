#pragma once

#include "treegen/cell.h"

namespace treegen {

// The cell every tree-cell program starts from: the reference strand with its partner, made
// by pairing, and a picture of the reference strand's products. Being constructed, it takes
// number 1, prints its three pictures and replicates.
cell firstCell();

}  // namespace treegen
