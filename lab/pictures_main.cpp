// Draws, for the lab's page, the pictures a tree cell with the given first strand holds: the
// full picture the compositor builds from it (a cell's first picture, and each daughter's in
// its third) and the three-group picture of its long proteins (its second). Each is one
// Graphviz description on standard output, apart from the cells the lab prints; no cell is
// made, so nothing is printed or numbered.
//   cellsim_pictures --strand BASES
#include "diagrams/picture_diagram.h"
#include "lab/options.h"
#include "platform/platform.h"
#include "runtime/command_line.h"
#include "runtime/program.h"
#include "treegen/compositor.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    constexpr const char* usage = "usage: cellsim_pictures --strand BASES";
    const runtime::commandLine read = runtime::readCommandLine(
        runtime::argumentsOf(argc, argv), {{{"--strand", true}}, false, std::string(" (") + usage + ")"});
    const lab::parsedStrand strand = lab::parseStrand(read.valueOf("--strand"));
    std::string error = read.error;
    if (error.empty()) {
        error = read.has("--strand") ? strand.error : usage;
    }
    if (!error.empty()) {
        std::cerr << "cellsim_pictures: " << error << '\n';
        return platform::statusForMain(2);
    }
    // Written as the programs write, so that a page reads it the same way.
    return runtime::runCellProgram(
        argc > 0 ? argv[0] : nullptr,
        [&strand] {
            treegen::compositor maker;
            std::cout << diagrams::pictureDiagram(*maker.composeComposite1(strand.bases), "full_picture")
                      << diagrams::pictureDiagram(*maker.composeComposite2(strand.bases), "long_proteins");
        },
        runtime::cellPrinting::whileMade);
}
