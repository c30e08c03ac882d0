/*
 * Turns the built-in strand into three dot graphs: its genes with their products, one gene's way
 * to a protein, and the copying of a double helix. The sequences and products shown come from the
 * gene code at run time, while the layout, the arrows and the old and new labels are fixed here.
 * Each function builds its text from a common opening, then nodes and arrows, then the closing
 * brace. Where the fixed part depends on the order of the results, that order has to be kept in
 * step by hand or is checked before drawing.
 */
#include "diagrams/gene_diagrams.h"

#include "diagrams/dot_text.h"
#include "genes/genb.h"
#include "genes/genca.h"
#include "genes/gencb.h"
#include "genes/gencz.h"
#include "genes/helix.h"
#include "genes/products.h"
#include "genes/reference_strand.h"
#include "genes/window.h"

#include <cstddef>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace diagrams {
namespace {

// A strand is shown by its first gene's worth of bases.
std::string strandStart(const std::string& strand) {
    // A strand shorter than one gene is taken whole, since substr stops at the end; the dots are
    // added either way.
    return strand.substr(0, genes::geneLength) + "...";
}

struct geneProduct {
    std::string madeBy;  // the gene class that makes it
    std::string what;
};

// What each gene of the strand makes, as the cells ask their genes for it.
std::vector<geneProduct> productsOf(const std::string& strand) {
    using genes::geneWindow;
    const genes::markerLetters x = genes::lettersOfMarkerGeneX;
    const genes::markerLetters yz = genes::lettersOfMarkerGeneYZ;
    const genes::genca gene5(geneWindow(strand, genes::markerGeneX), x.first, x.second, x.third);
    const genes::gencb gene6(geneWindow(strand, genes::markerGeneYZ), yz.first, yz.second, yz.third);
    // Unlike the other two genes built here, this one also takes the full strand, because its
    // product is a partner for all of it.
    const genes::gencz gene7(geneWindow(strand, genes::replicationGene), strand);
    const genes::products made(strand);
    // The position in this list is the gene's number: entry 0 belongs to gene 0 and entry 7 to
    // gene 7. strandDiagram joins entries to the strand's fields by that index, so reordering them
    // would attach products to the wrong genes.
    return {
        {"gena", "RNA\n" + made.rnaA},
        {"gena", "RNA\n" + made.rnaB},
        {"genb", "protein\n" + made.proteinA},
        {"genb", "protein\n" + made.proteinB},
        {"genb", "protein\n" + made.proteinC},
        {"genca", "marker " + std::string(1, gene5.product) + "\n(protein " + gene5.protein + ")"},
        {"gencb", "markers " + std::string(1, gene6.product1) + " and " + std::string(1, gene6.product2) +
                      "\n(protein " + gene6.protein + ")"},
        {"gencz", "the partner strand\n" + strandStart(gene7.complement) + "\n(protein " + gene7.protein + ")"},
    };
}

}  // namespace

std::string strandDiagram() {
    const std::string strand = genes::referenceStrand;
    std::string fields;
    // Makes as many fields as productsOf has entries; an entry beyond them would get an arrow from
    // a port that does not exist.
    for (std::size_t gene = 0; gene < 8; ++gene) {
        fields += gene == 0 ? "" : "|";
        // In a record label, <g0> names a port that arrows can start from and a bar separates
        // fields. quoted() leaves these characters alone, so they keep their meaning.
        fields += "<g" + std::to_string(gene) + "> gene " + std::to_string(gene) + "\n";
        fields += genes::geneWindow(strand, gene);
    }
    // Left to right, the strand's genes stand one above the other and what each makes beside
    // it, so the picture is narrow enough to print at full size.
    std::ostringstream dot;
    dot << graphStart("strand", "LR") << "    strand [shape=Mrecord, label=" << quoted(fields) << "];\n";
    const std::vector<geneProduct> products = productsOf(strand);
    for (std::size_t gene = 0; gene < products.size(); ++gene) {
        dot << "    made" << gene << " [label=" << quoted(products[gene].what) << "];\n";
        // The part after the second colon is a compass point, which fixes the side of the field
        // where the arrow starts.
        dot << "    strand:g" << gene << ":s -> made" << gene << " [label=" << quoted(products[gene].madeBy) << "];\n";
    }
    dot << "}\n";
    return dot.str();
}

std::string geneDiagram() {
    // Has to be a gene that genb handles, as that class is built from it below; productsOf lists
    // genb for genes 2 to 4.
    constexpr std::size_t shownGene = 2;
    const std::string bases = genes::geneWindow(genes::referenceStrand, shownGene);
    const genes::genb gene(bases);
    std::ostringstream dot;
    dot << graphStart("gene", "TB");
    dot << "    dna [label=" << quoted("gene " + std::to_string(shownGene) + " (DNA)\n" + bases) << "];\n";
    dot << "    rna [label=" << quoted("RNA\n" + gene.rna) << "];\n";
    dot << "    dna -> rna [label=" << quoted("transcription\nA>U C>G G>C T>A") << "];\n";
    std::ostringstream codonsInARow;
    // Each protein letter stands for three RNA letters: codon 2 covers positions 6 to 8. The nodes
    // are numbered rather than named by content, so equal codons or amino acids stay separate.
    for (std::size_t codon = 0; codon < gene.protein.size(); ++codon) {
        dot << "    codon" << codon << " [label=" << quoted("codon\n" + gene.rna.substr(3 * codon, 3)) << "];\n";
        dot << "    rna -> codon" << codon << ";\n";
        dot << "    acid" << codon << " [shape=circle, label=" << quoted(std::string(1, gene.protein[codon])) << "];\n";
        // Only the first of these parallel arrows is labelled, to avoid repeating the same words
        // along the row.
        dot << "    codon" << codon << " -> acid" << codon << (codon == 0 ? " [label=\"genetic code\"]" : "") << ";\n";
        // Dot creates a node when it is first mentioned, so the protein node can get its label
        // after the loop.
        dot << "    acid" << codon << " -> protein;\n";
        codonsInARow << " codon" << codon << ";";
    }
    // Keeps the codons side by side on one level.
    dot << "    { rank=same;" << codonsInARow.str() << " }\n";
    dot << "    protein [label=" << quoted("protein\n" + gene.protein) << "];\n";
    dot << "}\n";
    return dot.str();
}

std::string replicationDiagram() {
    const std::string first = genes::referenceStrand;
    const std::string partner = genes::partnerStrand(first);
    std::vector<std::string> strands{first, partner};
    // Works in place: the two strands put in become four, the first two for one daughter and the
    // last two for the other.
    genes::replicateHelix(strands);
    // The labels and arrows below go by position, so a different order would still draw, but
    // wrongly. The check stops that.
    if (strands != std::vector<std::string>{first, partner, first, partner}) {
        throw std::logic_error("replication no longer gives first strand, partner, first strand, partner");
    }

    // Compares the letters, so a new copy of the first strand gets the same name as the old one;
    // anything else counts as the partner, which the check above has ensured.
    const auto nameOf = [&first](const std::string& strand) { return strand == first ? "first strand" : "partner"; };
    // Each daughter gets one double helix: one strand it had before (old) and one just made by
    // pairing (new).
    const auto shown = [&](std::size_t strand, const char* age) {
        return quoted(std::string(age) + " " + nameOf(strands[strand]) + "\n" + strandStart(strands[strand]));
    };
    std::ostringstream dot;
    dot << graphStart("replication", "TB");
    dot << "    subgraph cluster_before { label=\"one double helix\"; fontname=\"DejaVu Sans\";\n";
    dot << "        before0 [label=" << quoted("first strand\n" + strandStart(first)) << "];\n";
    dot << "        before1 [label=" << quoted("partner\n" + strandStart(partner)) << "];\n    }\n";
    dot << "    subgraph cluster_first { label=\"the first daughter's double helix\"; fontname=\"DejaVu Sans\";\n";
    // Indices 0 and 3 are the kept strands, 1 and 2 the new ones, which are also drawn in bold.
    dot << "        after0 [label=" << shown(0, "old") << "];\n";
    dot << "        after1 [label=" << shown(1, "new") << ", style=\"rounded,bold\"];\n    }\n";
    dot << "    subgraph cluster_second { label=\"the second daughter's double helix\"; fontname=\"DejaVu Sans\";\n";
    dot << "        after2 [label=" << shown(2, "new") << ", style=\"rounded,bold\"];\n";
    dot << "        after3 [label=" << shown(3, "old") << "];\n    }\n";
    // The first and last strand stay as they were; the two between are the pairings of the
    // strands before them.
    dot << "    before0 -> after0 [label=\"kept\"];\n";
    // Pairing swaps the kind: the first strand yields a new partner at 1, and the partner yields a
    // new first strand at 2. Each old strand therefore has two arrows, one kept and one paired,
    // leading to the same daughter.
    dot << "    before0 -> after1 [label=\"paired\"];\n";
    dot << "    before1 -> after2 [label=\"paired\"];\n";
    dot << "    before1 -> after3 [label=\"kept\"];\n";
    dot << "}\n";
    return dot.str();
}

}  // namespace diagrams
