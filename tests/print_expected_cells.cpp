// Prints the first cells of a generation as the rules give them, for tests that are not written
// in C++ (the web page's, in a browser): print_expected_cells listcell|treecell <count> [strand],
// from the built-in strand or the one given.
#include "expected_listcell.h"
#include "expected_treecell.h"

#include <cstddef>
#include <exception>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    const bool argumentsFit = argc == 3 || argc == 4;
    const std::string generation = argumentsFit ? argv[1] : "";
    std::size_t count = 0;
    try {
        count = argumentsFit ? std::stoul(argv[2]) : 0;
    } catch (const std::exception&) {
        count = 0;
    }
    const std::string strand = argc == 4 ? argv[3] : "";
    if ((generation != "listcell" && generation != "treecell") || count == 0 ||
        (argc == 4 && (strand.size() < 63 || strand.size() > 81))) {
        std::cerr << "usage: print_expected_cells listcell|treecell <count> [strand of 63 to 81 bases]\n";
        return 2;
    }
    const testing_support::strandProducts first =
        strand.empty() ? testing_support::referenceProducts() : testing_support::productsOf(strand);
    std::cout << (generation == "listcell" ? testing_support::listCellBlocks(count, first)
                                           : testing_support::treeCellTexts(count, first));
    return std::cout.flush() ? 0 : 1;
}
