#include "expected_listcell.h"

#include "strands.h"

namespace testing_support {
namespace {

bool isPowerOfTwo(std::size_t number) {
    return number != 0 && (number & (number - 1)) == 0;
}

std::string list(const std::string& elements) {
    return elements + "\n\n";
}

}  // namespace

std::string listCellBlock(std::size_t number, const strandProducts& first) {
    // The first cell starts with ten transcripts of gene 0 in both RNA lists. Only cells on
    // the leftmost path of the division tree (1, 2, 4, 8, ...) still carry them in their
    // rnaB list; every other cell has lost them.
    const std::string& gene0 = first.transcript0;
    const std::string& gene1 = first.transcript1;
    const std::string rnaB = isPowerOfTwo(number) ? repeated(gene0, 10) + repeated(gene1, 10) : repeated(gene1, 20);
    const std::string helix = first.strand + " " + first.partner + " ";
    return "\nCell " + std::to_string(number) + "\n\n" + list(helix + helix) + list(repeated(gene0, 20)) + list(rnaB) +
           list(repeated(first.protein2, 20)) + list(repeated(first.protein3, 20)) +
           list(repeated(first.protein4, 20)) + list(repeated("X", 20)) + list(repeated("Y", 20)) +
           list(repeated("Z", 20));
}

std::string listCellBlock(std::size_t number) {
    return listCellBlock(number, referenceProducts());
}

std::string listCellBlocks(std::size_t count, const strandProducts& first) {
    std::string text;
    for (std::size_t number = 1; number <= count; ++number) {
        text += listCellBlock(number, first);
    }
    return text;
}

std::string listCellBlocks(std::size_t count) {
    return listCellBlocks(count, referenceProducts());
}

}  // namespace testing_support
