// Writes what the page must know of the programs as a JavaScript module, from the programs' own
// constants, so that the page never holds a copy that could drift from them.
// Usage: write_page_facts <file.js>

#include "genes/reference_strand.h"
#include "lab/options.h"
#include "platform/platform.h"
#include "runtime/program.h"

#include <cstddef>
#include <fstream>
#include <iostream>
#include <string>

namespace {

// The strand in genes of nine, as the lab's text box shows it.
std::string inGenesOfNine(const std::string& bases) {
    constexpr std::size_t geneLength = 9;
    std::string shown;
    for (std::size_t at = 0; at < bases.size(); at += geneLength) {
        shown += (at == 0 ? "" : " ") + bases.substr(at, geneLength);
    }
    return shown;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: write_page_facts <file.js>\n";
        return 2;
    }
    std::ofstream out(argv[1]);
    out << "// What the page knows of the programs, written by the build from their C++ constants\n"
        << "// (web/page_facts.cpp): change those, not this file.\n\n"
        << "// The built-in first strand, in genes of nine.\n"
        << "export const builtInStrand = '" << inGenesOfNine(genes::referenceStrand) << "';\n\n"
        << "// How many bases a learner's strand may have.\n"
        << "export const fewestBases = " << lab::fewestBases << ";\n"
        << "export const mostBases = " << lab::mostBases << ";\n\n"
        << "// The statuses a program ends with.\n"
        << "export const status = Object.freeze({\n"
        << "    ended: 0,\n"
        << "    writeError: " << runtime::exitWriteError << ",\n"
        << "    badInput: " << lab::exitBadInput << ",\n"
        << "    memoryRanOut: " << runtime::exitOutOfMemory << ",\n"
        << "    stopped: " << platform::stoppedStatus << ",\n"
        << "});\n";
    out.close();
    if (!out) {
        std::cerr << "write_page_facts: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
