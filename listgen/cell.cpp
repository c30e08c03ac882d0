/*
 * Makes a cell live once while it is constructed: it takes over nine lists, adds ten rounds of
 * products from its first strand, then replicates its strands. A product list that arrives with
 * ten elements ends with twenty, and halving it for a daughter gives ten again.
 */
#include "listgen/cell.h"

#include "genes/helix.h"
#include "genes/products.h"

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
    // Expression comes first, so it reads the strands as they were handed in.
    express();
    genes::replicateHelix(dna);
}

void cell::express() {
    // A cell always has strands; one without would express empty windows.
    const std::string& strand = genes::firstStrand(dna);
    // The passes append to the other eight lists and leave dna alone, so strand stays valid
    // throughout.
    for (int pass = 0; pass < expressionPasses; ++pass) {
        const genes::products made(strand);
        rnaA.push_back(made.rnaA);
        rnaB.push_back(made.rnaB);
        proteinA.push_back(made.proteinA);
        proteinB.push_back(made.proteinB);
        proteinC.push_back(made.proteinC);
        moleculeX.push_back(made.moleculeX);
        moleculeY.push_back(made.moleculeY);
        moleculeZ.push_back(made.moleculeZ);
    }
}

}  // namespace listgen
