#include "listgen/cell.h"

#include "genes/gena.h"
#include "genes/genb.h"
#include "genes/genca.h"
#include "genes/gencb.h"
#include "genes/gencz.h"
#include "genes/window.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <utility>

namespace listgen {
namespace {

constexpr std::size_t expressionPasses = productsPerConstruction;
constexpr std::size_t replicationGene = 7;

template <typename T>
void makeRoomForExpression(std::vector<T>& list) {
    list.reserve(list.size() + expressionPasses);
}

}  // namespace

cell::cell(std::vector<std::string> dna_, std::vector<std::string> rnaA_,
           std::vector<std::string> rnaB_, std::vector<std::string> proteinA_,
           std::vector<std::string> proteinB_, std::vector<std::string> proteinC_,
           std::vector<char> moleculeX_, std::vector<char> moleculeY_,
           std::vector<char> moleculeZ_)
    : dna(std::move(dna_)),
      rnaA(std::move(rnaA_)),
      rnaB(std::move(rnaB_)),
      proteinA(std::move(proteinA_)),
      proteinB(std::move(proteinB_)),
      proteinC(std::move(proteinC_)),
      moleculeX(std::move(moleculeX_)),
      moleculeY(std::move(moleculeY_)),
      moleculeZ(std::move(moleculeZ_)) {
    express();
    replicate();
}

void cell::express() {
    makeRoomForExpression(rnaA);
    makeRoomForExpression(rnaB);
    makeRoomForExpression(proteinA);
    makeRoomForExpression(proteinB);
    makeRoomForExpression(proteinC);
    makeRoomForExpression(moleculeX);
    makeRoomForExpression(moleculeY);
    makeRoomForExpression(moleculeZ);

    // A cell always has strands; one without would express empty windows.
    static const std::string noStrand;
    const std::string& strand = dna.empty() ? noStrand : dna.front();
    for (std::size_t pass = 0; pass < expressionPasses; ++pass) {
        rnaA.push_back(std::move(genes::gena(genes::geneWindow(strand, 0)).rna));
        rnaB.push_back(std::move(genes::gena(genes::geneWindow(strand, 1)).rna));
        proteinA.push_back(std::move(genes::genb(genes::geneWindow(strand, 2)).protein));
        proteinB.push_back(std::move(genes::genb(genes::geneWindow(strand, 3)).protein));
        proteinC.push_back(std::move(genes::genb(genes::geneWindow(strand, 4)).protein));
        moleculeX.push_back(genes::genca(genes::geneWindow(strand, 5), 'U', 'V', 'X').product);
        const genes::gencb markers(genes::geneWindow(strand, 6), 'W', 'Y', 'Z');
        moleculeY.push_back(markers.product1);
        moleculeZ.push_back(markers.product2);
    }
}

// The complements of both strands of the helix go in right behind the first strand:
// s0, s1, s2, ... becomes s0, complement(s0), complement(s1), s1, s2, ...
// A cell always has a helix of two strands; of a lone strand only its own complement is made.
void cell::replicate() {
    if (dna.empty()) {
        return;
    }
    const std::size_t paired = std::min(dna.size(), strandsPerReplication);
    std::array<std::string, strandsPerReplication> complements;
    for (std::size_t strand = 0; strand < paired; ++strand) {
        complements.at(strand) = genes::gencz(genes::geneWindow(dna[0], replicationGene), dna[strand]).complement;
    }
    dna.reserve(dna.size() + paired);
    dna.insert(dna.begin() + 1, std::make_move_iterator(complements.begin()),
               std::make_move_iterator(complements.begin() + static_cast<std::ptrdiff_t>(paired)));
}

}  // namespace listgen
