#include "listgen/cell.h"

#include "genes/gena.h"
#include "genes/genb.h"
#include "genes/genca.h"
#include "genes/gencb.h"
#include "genes/gencz.h"

#include <cstddef>
#include <utility>

namespace listgen {
namespace {

constexpr std::size_t expressionPasses = productsPerConstruction;
constexpr std::size_t geneLength = 9;

// Gene k of a strand: the nine bases from position 9k.
std::string geneWindow(const std::string& strand, std::size_t gene) {
    return strand.substr(gene * geneLength, geneLength);
}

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

    const std::string& strand = dna.front();
    for (std::size_t pass = 0; pass < expressionPasses; ++pass) {
        rnaA.push_back(std::move(genes::gena(geneWindow(strand, 0)).rna));
        rnaB.push_back(std::move(genes::gena(geneWindow(strand, 1)).rna));
        proteinA.push_back(std::move(genes::genb(geneWindow(strand, 2)).protein));
        proteinB.push_back(std::move(genes::genb(geneWindow(strand, 3)).protein));
        proteinC.push_back(std::move(genes::genb(geneWindow(strand, 4)).protein));
        moleculeX.push_back(genes::genca(geneWindow(strand, 5), 'U', 'V', 'X').product);
        const genes::gencb markers(geneWindow(strand, 6), 'W', 'Y', 'Z');
        moleculeY.push_back(markers.product1);
        moleculeZ.push_back(markers.product2);
    }
}

// The complements of both strands of the helix go in right behind the first strand:
// s0, s1, s2, ... becomes s0, complement(s0), complement(s1), s1, s2, ...
void cell::replicate() {
    std::string first = genes::gencz(geneWindow(dna[0], 7), dna[0]).complement;
    std::string second = genes::gencz(geneWindow(dna[0], 7), dna[1]).complement;
    dna.reserve(dna.size() + strandsPerReplication);
    const auto behindFirst = dna.insert(dna.begin() + 1, std::move(first));
    dna.insert(behindFirst + 1, std::move(second));
}

}  // namespace listgen
