#include "genes/bases.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace genes {
namespace {

// The standard genetic code (NCBI table 1) in its usual compact form: the amino acids of
// all 64 codons, with the bases of each position in the order U, C, A, G, so the codon
// with base indices (i, j, k) sits at 16i + 4j + k. Stop codons are written '*'.
constexpr std::string_view standardCode =
    "FFLLSSSSYY**CC*WLLLLPPPPHHQQRRRRIIIMTTTTNNKKSSRRVVVVAAAADDEEGGGG";
static_assert(standardCode.size() == 64, "one amino acid per codon");

constexpr int notABase = -1;

constexpr int rnaBaseIndex(char base) {
    switch (base) {
    case 'U': return 0;
    case 'C': return 1;
    case 'A': return 2;
    case 'G': return 3;
    default: return notABase;
    }
}

}  // namespace

char translateCodon(const char* codon, std::size_t length) {
    if (length != 3) {
        return noMapping;
    }
    const int first = rnaBaseIndex(codon[0]);
    const int second = rnaBaseIndex(codon[1]);
    const int third = rnaBaseIndex(codon[2]);
    if (first == notABase || second == notABase || third == notABase) {
        return noMapping;
    }
    const char aminoAcid = standardCode[16 * first + 4 * second + third];
    return aminoAcid == '*' ? noMapping : aminoAcid;
}

void appendTranscript(const std::string& dna, std::string& rna) {
    rna.reserve(rna.size() + dna.size());
    std::transform(dna.begin(), dna.end(), std::back_inserter(rna), transcribeBase);
}

void appendTranslation(const std::string& rna, std::string& protein) {
    protein.reserve(protein.size() + (rna.size() + 2) / 3);
    for (std::size_t position = 0; position < rna.size(); position += 3) {
        const std::size_t length = std::min<std::size_t>(3, rna.size() - position);
        protein.push_back(translateCodon(rna.data() + position, length));
    }
}

void appendComplement(const std::string& strand, std::string& complement) {
    complement.reserve(complement.size() + strand.size());
    std::transform(strand.begin(), strand.end(), std::back_inserter(complement), complementBase);
}

}  // namespace genes
