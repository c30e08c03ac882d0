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

std::string listCellBlock(std::size_t number) {
    // Only cells on the leftmost path of the division tree (1, 2, 4, 8, ...) still carry the
    // ten starting transcripts of gene 0 in their rnaB list; every other cell has lost them.
    const std::string rnaB =
        isPowerOfTwo(number) ? repeated("GCAUGCGAC", 10) + repeated("GAAUUCGGA", 10) : repeated("GAAUUCGGA", 20);
    return "\nCell " + std::to_string(number) + "\n\n" +
           list(reference + " " + partner + " " + reference + " " + partner + " ") + list(repeated("GCAUGCGAC", 20)) +
           list(rnaB) + list(repeated("HIK", 20)) + list(repeated("LMN", 20)) + list(repeated("PQR", 20)) +
           list(repeated("X", 20)) + list(repeated("Y", 20)) + list(repeated("Z", 20));
}

std::string listCellBlocks(std::size_t count) {
    std::string text;
    for (std::size_t number = 1; number <= count; ++number) {
        text += listCellBlock(number);
    }
    return text;
}

}  // namespace testing_support
