#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace genes {

// The gene of the first strand whose window both replication genes are made from.
constexpr std::size_t replicationGene = 7;

// The strands of a double helix, and so how many strands a replication adds to a list.
constexpr std::size_t helixStrands = 2;

// The partner of a strand: its complement, made by a gencz on the strand's replication gene.
std::string partnerStrand(const std::string& strand);

// The first strand of a strand list, or an empty strand where the list has none.
const std::string& firstStrand(const std::vector<std::string>& strands);

// Replicates the double helix at the front of a strand list: the complements of its first
// two strands go in right behind the first, so s0, s1, s2, ... becomes s0, complement(s0),
// complement(s1), s1, s2, ... Each complement is made by a gencz on the replication gene of
// the first strand. Of a lone strand only its own complement is made.
void replicateHelix(std::vector<std::string>& strands);

}  // namespace genes
