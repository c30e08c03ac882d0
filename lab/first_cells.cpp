/*
 * Builds the cell each generation starts from, out of one strand. Both functions pair the strand
 * with its partner. The list cell is also filled with ten copies of each product read from the
 * strand, while the tree cell gets only its strands and a picture.
 */
#include "lab/first_cells.h"

#include "genes/helix.h"
#include "genes/products.h"
#include "treegen/compositor.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace lab {
namespace {

// A first cell holds ten of each product, as if its genes had acted ten times.
constexpr std::size_t ten = 10;

}  // namespace

listgen::cell firstListCell(const std::string& strand) {
    const genes::products made(strand);
    return listgen::cell({strand, genes::partnerStrand(strand)}, std::vector<std::string>(ten, made.rnaA),
                         std::vector<std::string>(ten, made.rnaA), std::vector<std::string>(ten, made.proteinA),
                         std::vector<std::string>(ten, made.proteinB), std::vector<std::string>(ten, made.proteinC),
                         std::vector<char>(ten, made.moleculeX), std::vector<char>(ten, made.moleculeY),
                         std::vector<char>(ten, made.moleculeZ));
}

treegen::cell firstTreeCell(const std::string& strand) {
    std::vector<std::string> strands{strand, genes::partnerStrand(strand)};
    treegen::compositor maker;
    // Composed before the strands are moved into the cell, since strands[0] cannot be relied on
    // after the move.
    treegen::composite* picture = maker.composeComposite1(strands[0]);
    return treegen::cell(std::move(strands), picture);
}

}  // namespace lab
