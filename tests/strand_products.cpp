/*
 * Works out from a strand what its genes yield: the partner strand, two transcripts, three short
 * proteins and three long ones. Each window of bases is first paired and put into RNA letters, and
 * for proteins then read three bases at a time against the genetic code table. A second set,
 * written as literals, serves the built-in strand without running these rules.
 */
#include "strand_products.h"

#include "genetic_code.h"
#include "strands.h"

#include <cstddef>

namespace testing_support {
namespace {

// A base and the base it pairs with; in a transcript U stands for T.
char pairedBase(char base) {
    switch (base) {
    case 'A': return 'T';
    case 'T': return 'A';
    case 'C': return 'G';
    case 'G': return 'C';
    default: return '-';
    }
}

std::string paired(const std::string& bases) {
    std::string partner;
    for (const char base : bases) {
        partner += pairedBase(base);
    }
    return partner;
}

std::string transcribed(const std::string& window) {
    // Pairing comes before the change of T to U, since pairedBase knows no U and would give '-'
    // for it.
    std::string rna = paired(window);
    for (char& base : rna) {
        base = base == 'T' ? 'U' : base;
    }
    return rna;
}

char aminoAcidOf(const std::string& codon) {
    for (const auto& [aminoAcid, codons] : codonsByAminoAcid) {
        for (const std::string& known : codons) {
            if (known == codon) {
                return aminoAcid;
            }
        }
    }
    // A codon in no list, such as a short one at the end, gives '-'.
    return '-';
}

std::string translated(const std::string& rna) {
    std::string protein;
    for (std::size_t at = 0; at < rna.size(); at += 3) {
        protein += aminoAcidOf(rna.substr(at, 3));
    }
    return protein;
}

std::string gene(const std::string& strand, std::size_t number) {
    // Gene 2 covers bases 18 to 26.
    return strand.substr(9 * number, 9);
}

}  // namespace

// Gene 4 starts at base 36, so a shorter strand makes substr throw std::out_of_range; 45 bases
// fill every window.
strandProducts productsOf(const std::string& strand) {
    return strandProducts{strand,
                          paired(strand),
                          transcribed(gene(strand, 0)),
                          transcribed(gene(strand, 1)),
                          translated(transcribed(gene(strand, 2))),
                          translated(transcribed(gene(strand, 3))),
                          translated(transcribed(gene(strand, 4))),
                          {translated(transcribed(strand.substr(3, 27))), translated(transcribed(strand.substr(6, 27))),
                           translated(transcribed(strand.substr(9, 27)))}};
}

const strandProducts& referenceProducts() {
    // The worked examples of the genes' rules, written out by hand.
    static const strandProducts products{reference, partner, "GCAUGCGAC", "GAAUUCGGA",
                                         "HIK",     "LMN",   "PQR",       {"CDEFGHIKL", "DEFGHIKLM", "EFGHIKLMN"}};
    return products;
}

}  // namespace testing_support
