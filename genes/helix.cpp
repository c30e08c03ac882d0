/*
 * Makes complementary strands by building a short-lived gencz and keeping only its complement, for
 * one strand or for the front pair of a list.
 */
#include "genes/helix.h"

#include "genes/gencz.h"
#include "genes/window.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace genes {

std::string partnerStrand(const std::string& strand) {
    return gencz(geneWindow(strand, replicationGene), strand).complement;
}

const std::string& firstStrand(const std::vector<std::string>& strands) {
    // Static, so the reference returned for an empty list outlives the call.
    static const std::string noStrand;
    return strands.empty() ? noStrand : strands.front();
}

void replicateHelix(std::vector<std::string>& strands) {
    const std::size_t paired = std::min(strands.size(), helixStrands);
    if (paired == 0) {
        return;
    }
    // The complements wait here until the loop is done: inserting one earlier would shift the
    // second strand away from index 1.
    std::array<std::string, helixStrands> complements;
    for (std::size_t strand = 0; strand < paired; ++strand) {
        complements.at(strand) = gencz(geneWindow(strands[0], replicationGene), strands[strand]).complement;
    }
    strands.insert(strands.begin() + 1, std::make_move_iterator(complements.begin()),
                   std::make_move_iterator(complements.begin() + static_cast<std::ptrdiff_t>(paired)));
}

}  // namespace genes
