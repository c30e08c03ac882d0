#pragma once

#include "listgen/cell.h"

namespace listgen {

// The partner of the reference strand: its base-by-base complement, read the same way.
constexpr const char* partnerStrand = "GCATGCGACGAATTCGGACACATAAAACTAATGAACCCACAAAGAAGCACAGTATGGTACGCCTGTGATGAG";

// The cell every list-cell program starts from: the reference double helix and ten of
// each product already in its lists. Being constructed, it expresses and replicates once.
cell firstCell();

}  // namespace listgen
