#include "listgen/cell.h"

#include "genes/gena.h"
#include "genes/genb.h"
#include "genes/genca.h"
#include "genes/gencb.h"
#include "genes/helix.h"
#include "genes/window.h"

#include <utility>

namespace listgen {
namespace {

constexpr int expressionPasses = 10;

}  // namespace

cell::cell(std::vector<std::string> dna_, std::vector<std::string> rnaA_, std::vector<std::string> rnaB_,
           std::vector<std::string> proteinA_, std::vector<std::string> proteinB_, std::vector<std::string> proteinC_,
           std::vector<char> moleculeX_, std::vector<char> moleculeY_, std::vector<char> moleculeZ_)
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
    genes::replicateHelix(dna);
}

void cell::express() {
    // A cell always has strands; one without would express empty windows.
    const std::string& strand = genes::firstStrand(dna);
    for (int pass = 0; pass < expressionPasses; ++pass) {
        rnaA.push_back(genes::gena(genes::geneWindow(strand, 0)).rna);
        rnaB.push_back(genes::gena(genes::geneWindow(strand, 1)).rna);
        proteinA.push_back(genes::genb(genes::geneWindow(strand, 2)).protein);
        proteinB.push_back(genes::genb(genes::geneWindow(strand, 3)).protein);
        proteinC.push_back(genes::genb(genes::geneWindow(strand, 4)).protein);
        moleculeX.push_back(genes::genca(genes::geneWindow(strand, 5), 'U', 'V', 'X').product);
        const genes::gencb markers(genes::geneWindow(strand, 6), 'W', 'Y', 'Z');
        moleculeY.push_back(markers.product1);
        moleculeZ.push_back(markers.product2);
    }
}

}  // namespace listgen
