#pragma once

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

// Turns a piece of DNA into its transcript, one letter per base, where it stands.
void transcribeInPlace(std::string& bases);

// The translation of a transcript, one letter per started codon, through to its end: the
// one-letter code for each of the 61 sense codons of the standard code, '-' for a stop codon,
// a codon holding anything but A, C, G, U, and a trailing piece of one or two letters.
std::string translate(const std::string& rna);

// Turns a strand into its base-by-base complement, in the same direction, where it stands.
void complementInPlace(std::string& strand);

}  // namespace genes
