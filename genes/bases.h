#pragma once

#include <cstddef>
#include <string>

// Base pairing and the genetic code. Only the upper-case letters A, C, G, T (DNA) and
// A, C, G, U (RNA) are recognised; anything else has no partner and codes nothing, shown as '-'.
namespace genes {

constexpr char noMapping = '-';

// The RNA letter that pairs with a DNA base.
constexpr char transcribeBase(char dnaBase) {
    switch (dnaBase) {
    case 'A': return 'U';
    case 'C': return 'G';
    case 'G': return 'C';
    case 'T': return 'A';
    default: return noMapping;
    }
}

// The DNA letter that pairs with a DNA base.
constexpr char complementBase(char dnaBase) {
    switch (dnaBase) {
    case 'A': return 'T';
    case 'C': return 'G';
    case 'G': return 'C';
    case 'T': return 'A';
    default: return noMapping;
    }
}

// The amino acid of a codon of `length` RNA letters starting at `codon`: its one-letter code
// for the 61 sense codons of the standard code, '-' for stop codons, for codons holding
// anything but A, C, G, U, and for a piece shorter than three letters.
char translateCodon(const char* codon, std::size_t length);

// Appends the transcript of `dna` to `rna`, one letter per base.
void appendTranscript(const std::string& dna, std::string& rna);

// Appends the translation of `rna` to `protein`, one letter per started codon.
void appendTranslation(const std::string& rna, std::string& protein);

// Appends the base-by-base complement of `strand` to `complement`, in the same direction.
void appendComplement(const std::string& strand, std::string& complement);

}  // namespace genes
