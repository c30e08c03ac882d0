// Prints the first cells of a generation as the rules give them, for tests that are not written
// in C++ (the web page's, in a browser): print_expected_cells listcell|treecell <count>.
#include "expected_listcell.h"
#include "expected_treecell.h"

#include <cstddef>
#include <exception>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    const std::string generation = argc == 3 ? argv[1] : "";
    std::size_t count = 0;
    try {
        count = argc == 3 ? std::stoul(argv[2]) : 0;
    } catch (const std::exception&) {
        count = 0;
    }
    if ((generation != "listcell" && generation != "treecell") || count == 0) {
        std::cerr << "usage: print_expected_cells listcell|treecell <count>\n";
        return 2;
    }
    std::cout << (generation == "listcell" ? testing_support::listCellBlocks(count)
                                           : testing_support::treeCellTexts(count));
    return std::cout.flush() ? 0 : 1;
}
