#include "lab/first_cells.h"

#include "genes/gena.h"
#include "genes/genb.h"
#include "genes/genca.h"
#include "genes/gencb.h"
#include "genes/gencz.h"
#include "genes/helix.h"
#include "genes/window.h"
#include "treegen/compositor.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace lab {
namespace {

constexpr std::size_t ten = 10;

std::string partnerOf(const std::string& strand) {
    return genes::gencz(genes::geneWindow(strand, genes::replicationGene), strand).complement;
}

std::vector<std::string> tenProteinsOf(const std::string& strand, std::size_t gene) {
    return std::vector<std::string>(ten, genes::genb(genes::geneWindow(strand, gene)).protein);
}

}  // namespace

listgen::cell firstListCell(const std::string& strand) {
    const std::string transcript = genes::gena(genes::geneWindow(strand, 0)).rna;
    const genes::gencb markers(genes::geneWindow(strand, 6), 'W', 'Y', 'Z');
    return listgen::cell({strand, partnerOf(strand)}, std::vector<std::string>(ten, transcript),
                         std::vector<std::string>(ten, transcript), tenProteinsOf(strand, 2), tenProteinsOf(strand, 3),
                         tenProteinsOf(strand, 4),
                         std::vector<char>(ten, genes::genca(genes::geneWindow(strand, 5), 'U', 'V', 'X').product),
                         std::vector<char>(ten, markers.product1), std::vector<char>(ten, markers.product2));
}

treegen::cell firstTreeCell(const std::string& strand) {
    std::vector<std::string> strands{strand, partnerOf(strand)};
    treegen::compositor maker;
    treegen::composite* picture = maker.composeComposite1(strands[0]);
    return treegen::cell(std::move(strands), picture);
}

}  // namespace lab
