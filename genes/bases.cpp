#include "genes/bases.h"

#include <cstddef>
#include <string_view>

namespace genes {
namespace {

// The standard genetic code (NCBI table 1) in its usual compact form: the amino acids of
// all 64 codons, with the bases of each position in the order U, C, A, G, so the codon
// with base positions (i, j, k) in that order sits at 16i + 4j + k. Stop codons are '*'.
constexpr std::string_view standardCode = "FFLLSSSSYY**CC*WLLLLPPPPHHQQRRRRIIIMTTTTNNKKSSRRVVVVAAAADDEEGGGG";
static_assert(standardCode.size() == 64, "one amino acid per codon");

constexpr std::size_t notABase = 4;

// The position of an RNA base in the order U, C, A, G; notABase for anything else.
std::size_t codePosition(char rnaBase) {
    switch (rnaBase) {
    case 'U': return 0;
    case 'C': return 1;
    case 'A': return 2;
    case 'G': return 3;
    default: return notABase;
    }
}

// The amino acid of the three RNA letters starting at `codon`; '-' for a stop codon and for
// a codon holding anything but A, C, G, U.
char translateCodon(const char* codon) {
    const std::size_t first = codePosition(codon[0]);
    const std::size_t second = codePosition(codon[1]);
    const std::size_t third = codePosition(codon[2]);
    if (first == notABase || second == notABase || third == notABase) {
        return noMapping;
    }
    const char aminoAcid = standardCode[16 * first + 4 * second + third];
    return aminoAcid == '*' ? noMapping : aminoAcid;
}

}  // namespace

void transcribeInPlace(std::string& bases) {
    for (char& base : bases) {
        base = transcribeBase(base);
    }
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
    for (char& base : strand) {
        base = complementBase(base);
    }
}

}  // namespace genes
