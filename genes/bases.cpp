#include "genes/bases.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace genes {
namespace {

// The standard genetic code (NCBI table 1) in its usual compact form: the amino acids of
// all 64 codons, with the bases of each position in the order U, C, A, G, so the codon
// with base indices (i, j, k) sits at 16i + 4j + k. Stop codons are written '*'.
constexpr std::string_view standardCode = "FFLLSSSSYY**CC*WLLLLPPPPHHQQRRRRIIIMTTTTNNKKSSRRVVVVAAAADDEEGGGG";
static_assert(standardCode.size() == 64, "one amino acid per codon");

constexpr std::size_t byteValues = 256;
using byteTable = std::array<char, byteValues>;

// A pairing rule as a table over all byte values, so that a strand is paired with one
// lookup per base.
template <typename Rule>
constexpr byteTable tableOf(Rule rule) {
    byteTable table{};
    for (std::size_t byte = 0; byte < byteValues; ++byte) {
        table[byte] = rule(static_cast<char>(byte));
    }
    return table;
}

constexpr byteTable transcriptionTable = tableOf(transcribeBase);
constexpr byteTable complementTable = tableOf(complementBase);

constexpr char notABase = 4;

// The position of an RNA base in the order U, C, A, G; notABase for anything else.
constexpr std::array<char, byteValues> rnaBaseIndex = [] {
    std::array<char, byteValues> index{};
    for (char& entry : index) {
        entry = notABase;
    }
    index['U'] = 0;
    index['C'] = 1;
    index['A'] = 2;
    index['G'] = 3;
    return index;
}();

// The code extended by one more index value per position, for "not a base": every codon
// holding one maps to '-'. Index (i, j, k) with i, j, k from 0 to 4 is 25i + 5j + k.
constexpr std::array<char, 125> extendedCode = [] {
    std::array<char, 125> code{};
    for (std::size_t i = 0; i < 5; ++i) {
        for (std::size_t j = 0; j < 5; ++j) {
            for (std::size_t k = 0; k < 5; ++k) {
                const bool sense = i < 4 && j < 4 && k < 4 && standardCode[16 * i + 4 * j + k] != '*';
                code[25 * i + 5 * j + k] = sense ? standardCode[16 * i + 4 * j + k] : noMapping;
            }
        }
    }
    return code;
}();

std::size_t baseIndex(char base) {
    return static_cast<std::size_t>(rnaBaseIndex[static_cast<unsigned char>(base)]);
}

void pairInPlace(std::string& bases, const byteTable& table) {
    for (char& base : bases) {
        base = table[static_cast<unsigned char>(base)];
    }
}

// The amino acid of the three RNA letters starting at `codon`.
char translateCodon(const char* codon) {
    return extendedCode[25 * baseIndex(codon[0]) + 5 * baseIndex(codon[1]) + baseIndex(codon[2])];
}

}  // namespace

void transcribeInPlace(std::string& bases) {
    pairInPlace(bases, transcriptionTable);
}

std::string translate(const std::string& rna) {
    // Every started codon gives one letter; a trailing piece of one or two stays '-'.
    std::string protein((rna.size() + 2) / 3, noMapping);
    const std::size_t wholeCodons = rna.size() / 3;
    for (std::size_t codon = 0; codon < wholeCodons; ++codon) {
        protein[codon] = translateCodon(rna.data() + 3 * codon);
    }
    return protein;
}

void complementInPlace(std::string& strand) {
    pairInPlace(strand, complementTable);
}

}  // namespace genes
