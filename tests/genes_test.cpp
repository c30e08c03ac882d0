/*
 * Builds gene objects from short DNA windows and compares the RNA, protein, complement and marker
 * characters they hold afterwards with values written out here. The codon test inverts
 * transcription with a helper, so one table of codons drives both the input and the expected
 * result, and then proves that the table itself is complete. Two parameterized suites cover the
 * edge cases of translation and of complementing. The remaining tests read windows of the built-in
 * strand and check which constructor arguments affect which result.
 */
#include "genes/gena.h"
#include "genes/genb.h"
#include "genes/genca.h"
#include "genes/gencb.h"
#include "genes/gencz.h"
#include "genes/reference_strand.h"

#include "genetic_code.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using testing_support::codonsByAminoAcid;

// The DNA window whose transcript is the given codon.
std::string templateFor(const std::string& codon) {
    std::string window;
    for (const char base : codon) {
        // Inverse of transcription, so AUG gives the window TAC. The last branch takes any letter
        // other than U, A and C for G, so codons must be spelled in RNA letters only.
        window += base == 'U' ? 'A' : base == 'A' ? 'T' : base == 'C' ? 'G' : 'C';
    }
    return window;
}

TEST(GeneticCode, EveryOneOfTheSixtyFourCodonsTranslatesByTheStandardCode) {
    std::set<std::string> codonsSeen;
    for (const auto& [aminoAcid, codons] : codonsByAminoAcid) {
        for (const std::string& codon : codons) {
            const genes::genb gene(templateFor(codon));
            // Also checks the helper: a window wrongly derived from the codon would show up here,
            // before the protein is judged.
            EXPECT_EQ(gene.rna, codon);
            EXPECT_EQ(gene.protein, std::string(1, aminoAcid)) << "codon " << codon;
            // A set's insert reports false when the element is already present, which exposes a
            // codon listed twice, under one amino acid or under two.
            EXPECT_TRUE(codonsSeen.insert(codon).second) << codon << " is in the table twice";
        }
    }
    // The table is complete: every combination of the four RNA bases is in it.
    std::set<std::string> allCodons;
    // Looping over a std::string visits four letters; looping over the bare literal would also
    // visit its terminating null and add false codons.
    for (const char first : std::string("UCAG")) {
        for (const char second : std::string("UCAG")) {
            for (const char third : std::string("UCAG")) {
                allCodons.insert(std::string{first, second, third});
            }
        }
    }
    // Equality works both ways: a missing codon and a misspelled one both fail.
    EXPECT_EQ(codonsSeen, allCodons);
}

struct translationCase {
    std::string window;
    std::string rna;
    std::string protein;
};

// GoogleTest prints parameters through this operator; the quotes keep the empty window visible.
std::ostream& operator<<(std::ostream& out, const translationCase& shown) {
    return out << '"' << shown.window << '"';
}

class TranslationEdges : public ::testing::TestWithParam<translationCase> {};

TEST_P(TranslationEdges, TranscribesAndTranslatesTheWholeWindow) {
    const translationCase& expected = GetParam();
    const genes::genb gene(expected.window);
    EXPECT_EQ(gene.rna, expected.rna);
    EXPECT_EQ(gene.protein, expected.protein);
}

// Each full group of three letters gives one protein letter, and a remainder of one or two gives a
// single dash. In TAXCAT, TAX becomes AU- and then a dash, while CAT becomes GUA and then V.
INSTANTIATE_TEST_SUITE_P(
    Windows, TranslationEdges,
    ::testing::Values(translationCase{"", "", ""},              // nothing to do
                      translationCase{"TAC", "AUG", "M"},       // one full codon
                      translationCase{"TACG", "AUGC", "M-"},    // one trailing letter
                      translationCase{"TACGT", "AUGCA", "M-"},  // two trailing letters
                      translationCase{"ATT", "UAA", "-"},       // stop codons
                      translationCase{"ATC", "UAG", "-"}, translationCase{"ACT", "UGA", "-"},
                      translationCase{"TACATTTAC", "AUGUAAAUG", "M-M"},  // stop does not end it
                      translationCase{"tac", "---", "-"},                // lower case unknown
                      translationCase{"TAXCAT", "AU-GUA", "-V"},         // a foreign letter spoils its codon only
                      translationCase{"UTU", "-A-", "-"},                // U is no DNA base
                      translationCase{"ACGCTGCTTAAGCCTGTGTATTTTGAT", "UGCGACGAAUUCGGACACAUAAAACUA", "CDEFGHIKL"}));

TEST(GeneticCode, GeneWindowsOfTheReferenceStrandYieldTheirProteins) {
    const std::string reference = genes::referenceStrand;
    const std::vector<std::string> proteins = {"ACD", "EFG", "HIK", "LMN", "PQR", "STV", "WYA", "CDE"};
    for (std::size_t gene = 0; gene < proteins.size(); ++gene) {
        // Gene n starts at base 9n: gene 2 covers bases 18 to 26, counted from 0, transcribed
        // CACAUAAAA and translated HIK.
        EXPECT_EQ(genes::genb(reference.substr(9 * gene, 9)).protein, proteins[gene]) << "gene " << gene;
    }
}

TEST(Transcription, GenaTranscribesEveryCharacterOfItsWindow) {
    EXPECT_EQ(genes::gena("CGTACGCTG").rna, "GCAUGCGAC");
    // Only the four leading capitals pair; the other eight characters, the blank included, each
    // become a dash, so the length is kept.
    EXPECT_EQ(genes::gena("ACGT-acgtU N").rna, "UGCA--------");
}

struct complementCase {
    std::string strand;
    std::string complement;
};

std::ostream& operator<<(std::ostream& out, const complementCase& shown) {
    return out << '"' << shown.strand << '"';
}

class Complementing : public ::testing::TestWithParam<complementCase> {};

TEST_P(Complementing, PairsEveryBaseInTheSameDirection) {
    const complementCase& expected = GetParam();
    // The window stays fixed because only the second argument should decide the complement.
    const genes::gencz gene("ACACTACTC", expected.strand);
    EXPECT_EQ(gene.complement, expected.complement);
}

// ACGT must give TGCA; a complement read backwards would give ACGT again. The last two cases are
// each other's inverse, so complementing twice restores the strand.
INSTANTIATE_TEST_SUITE_P(
    Strands, Complementing,
    ::testing::Values(complementCase{"", ""}, complementCase{"ACGT", "TGCA"}, complementCase{"acgt", "----"},
                      complementCase{"AAC-XG", "TTG--C"},
                      complementCase{genes::referenceStrand,
                                     "GCATGCGACGAATTCGGACACATAAAACTAATGAACCCACAAAGAAGCACAGTATGGTACGCCTGTGATGAG"},
                      complementCase{"GCATGCGACGAATTCGGACACATAAAACTAATGAACCCACAAAGAAGCACAGTATGGTACGCCTGTGATGAG",
                                     genes::referenceStrand}));

// An empty window leaves RNA and protein empty but must not touch the complement.
TEST(Complementing, WindowAndStrandAreIndependent) {
    const genes::gencz one("ACACTACTC", "ACGT");
    const genes::gencz other("", "ACGT");
    EXPECT_EQ(one.complement, other.complement);
    EXPECT_EQ(one.rna, "UGUGAUGAG");
    EXPECT_EQ(one.protein, "CDE");
    EXPECT_EQ(other.rna, "");
    EXPECT_EQ(other.protein, "");
}

TEST(Markers, GencaKeepsOnlyItsThirdCharacter) {
    const genes::genca usual("TCGTGTCAT", 'U', 'V', 'X');
    EXPECT_EQ(usual.product, 'X');
    EXPECT_EQ(usual.protein, "STV");
    // Other first and second characters must leave the product unchanged.
    EXPECT_EQ(genes::genca("TCGTGTCAT", 'a', 'b', 'X').product, 'X');
    EXPECT_EQ(genes::genca("", 'U', 'V', 'Q').product, 'Q');
}

TEST(Markers, GencbKeepsItsSecondAndThirdCharacters) {
    const genes::gencb usual("ACCATGCGG", 'W', 'Y', 'Z');
    EXPECT_EQ(usual.product1, 'Y');
    EXPECT_EQ(usual.product2, 'Z');
    EXPECT_EQ(usual.protein, "WYA");
    // Changing only the first character must alter neither product.
    const genes::gencb otherFirst("ACCATGCGG", 'q', 'Y', 'Z');
    EXPECT_EQ(otherFirst.product1, 'Y');
    EXPECT_EQ(otherFirst.product2, 'Z');
}

}  // namespace
