/*
 * Turns a protein's one-letter code into an English name through a single switch, with no state
 * kept between calls.
 */
#include "lab/amino_acids.h"

namespace lab {

// Only exact capitals match: 'h' reaches the default and gives an empty name, as does 'B', which
// has no case.
std::string aminoAcidName(char code) {
    switch (code) {
    case 'A': return "alanine";
    case 'C': return "cysteine";
    case 'D': return "aspartic acid";
    case 'E': return "glutamic acid";
    case 'F': return "phenylalanine";
    case 'G': return "glycine";
    case 'H': return "histidine";
    case 'I': return "isoleucine";
    case 'K': return "lysine";
    case 'L': return "leucine";
    case 'M': return "methionine";
    case 'N': return "asparagine";
    case 'P': return "proline";
    case 'Q': return "glutamine";
    case 'R': return "arginine";
    case 'S': return "serine";
    case 'T': return "threonine";
    case 'V': return "valine";
    case 'W': return "tryptophan";
    case 'Y': return "tyrosine";
    case '-': return "no amino acid: a stop codon (UAA, UAG or UGA)";
    default: return "";
    }
}

}  // namespace lab
