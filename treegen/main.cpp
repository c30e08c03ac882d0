#include "console/key.h"
#include "console/program.h"
#include "genes/gencz.h"
#include "genes/helix.h"
#include "genes/reference_strand.h"
#include "genes/window.h"
#include "treegen/cell.h"
#include "treegen/compositor.h"
#include "treegen/cp.h"

#include <string>
#include <vector>

int main(int /*argc*/, char** argv) {
    return console::runCellProgram(
        argv[0],
        [] {
            // Only the first strand is built in; its partner is made by pairing.
            std::vector<std::string> strands{genes::referenceStrand};
            strands.push_back(genes::gencz(genes::geneWindow(strands[0], genes::replicationGene), strands[0]).complement);

            treegen::compositor maker;
            const treegen::cell first(strands, maker.composeComposite1(strands[0]));
            const treegen::cp driver(first);
            console::promptForKey();
        },
        [] { return static_cast<unsigned long long>(treegen::lastCellPrinted()); });
}
