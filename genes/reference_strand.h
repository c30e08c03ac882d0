#pragma once

namespace genes {

// The built-in first strand of every program: eight genes of nine bases each.
constexpr const char* referenceStrand = "CGTACGCTGCTTAAGCCTGTGTATTTTGATTACTTGGGTGTTTCTTCGTGTCATACCATGCGGACACTACTC";

}  // namespace genes
