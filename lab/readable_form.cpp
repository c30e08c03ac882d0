#include "lab/readable_form.h"

#include "genes/gena.h"
#include "genes/window.h"
#include "lab/amino_acids.h"

#include <array>
#include <set>
#include <vector>

namespace lab {
namespace {

constexpr std::size_t basesPerGene = 9;

using strings = std::vector<std::string>;

// The eight groups of a full tree-cell picture, which hold what the list cell's lists 2 to 9
// hold, and the three of the picture of long proteins (the windows of 27 bases at 3, 6 and 9,
// counted here from 1 as a learner counts).
const std::array<const char*, 8> productLabels = {
    "transcripts of gene 0", "transcripts of gene 1", "proteins of gene 2",      "proteins of gene 3",
    "proteins of gene 4",    "markers of gene 5",     "first markers of gene 6", "second markers of gene 6",
};
const std::array<const char*, 3> longProteinLabels = {
    "proteins of bases 4 to 30",
    "proteins of bases 7 to 33",
    "proteins of bases 10 to 36",
};

std::string inGenes(const std::string& strand) {
    std::string text;
    for (std::size_t start = 0; start < strand.size(); start += basesPerGene) {
        text += (start == 0 ? "" : " ") + strand.substr(start, basesPerGene);
    }
    return text;
}

strings asStrings(const std::vector<char>& markers) {
    strings text;
    for (const char marker : markers) {
        text.emplace_back(1, marker);
    }
    return text;
}

// One cell's readable lines, and the amino acids its proteins hold so far.
class readableCell {
public:
    explicit readableCell(std::string firstStrand) : firstStrand_(std::move(firstStrand)) {}

    // Each strand numbered from `firstNumber` on; every second one pairs with the one before.
    void strands(const strings& shown, const std::string& indent, int firstNumber = 1) {
        int number = firstNumber;
        for (const std::string& strand : shown) {
            text_ += indent + "strand " + std::to_string(number);
            if (number % 2 == 0) {
                text_ += ", pairs with strand " + std::to_string(number - 1);
            }
            text_ += ": " + inGenes(strand) + "\n";
            ++number;
        }
    }

    // Equal molecules in a row are written once, with how many times they stand there.
    void molecules(const std::string& label, const strings& shown, const std::string& indent) {
        text_ += indent + label + ": ";
        for (std::size_t first = 0; first < shown.size();) {
            std::size_t end = first + 1;
            while (end < shown.size() && shown[end] == shown[first]) {
                ++end;
            }
            text_ += (first == 0 ? "" : ", then ") + shown[first];
            if (end - first > 1) {
                text_ += " (" + std::to_string(end - first) + " times)";
            }
            if (label.rfind("proteins", 0) == 0) {
                aminoAcids_.insert(shown[first].begin(), shown[first].end());
            }
            first = end;
        }
        text_ += "\n";
    }

    // ", read from <RNA>": the transcript of the first strand's bases the proteins were read from.
    [[nodiscard]] std::string readFrom(std::size_t start, std::size_t length) const {
        const std::string rna = genes::gena(genes::window(firstStrand_, start, length)).rna;
        return rna.empty() ? std::string() : ", read from " + rna;
    }

    // The label of group `group` of a full picture; genes 2, 3 and 4 say which RNA they were read from.
    [[nodiscard]] std::string productLabel(std::size_t group) const {
        if (group >= productLabels.size()) {
            return "more molecules";
        }
        std::string label = productLabels.at(group);
        if (group >= 2 && group <= 4) {
            label += readFrom(group * basesPerGene, basesPerGene);
        }
        return label;
    }

    void line(const std::string& text) { text_ += text; }

    // The amino acids in the order of the alphabet, a dash last; the cell is then complete.
    std::string finished() {
        text_ += "  key:";
        const char* separator = " ";
        for (const char code : aminoAcids_) {
            if (code != '-') {
                text_ += separator + std::string(1, code) + " " + aminoAcidName(code);
                separator = ", ";
            }
        }
        if (aminoAcids_.count('-') != 0) {
            text_ += std::string(separator) + "- " + aminoAcidName('-');
        }
        return text_ + "\n\n";
    }

private:
    std::string firstStrand_;  // whose genes the proteins were read from
    std::string text_;
    std::set<char> aminoAcids_;
};

// The groups of a full picture, each under its label.
void fullPicture(readableCell& cell, const pictureGroups& groups) {
    for (std::size_t group = 0; group < groups.size(); ++group) {
        cell.molecules(cell.productLabel(group), groups[group], "      ");
    }
}

}  // namespace

std::string readableListCell(int number, const listgen::cell& shown) {
    readableCell cell(shown.dna.empty() ? std::string() : shown.dna.front());
    cell.line("Cell " + std::to_string(number) + "\n  DNA:\n");
    cell.strands(shown.dna, "    ");
    cell.molecules("RNA list 1, " + std::string(productLabels[0]), shown.rnaA, "  ");
    cell.molecules("RNA list 2, " + std::string(productLabels[1]) + " (the first cell started it with gene 0's)",
                   shown.rnaB, "  ");
    cell.molecules(cell.productLabel(2), shown.proteinA, "  ");
    cell.molecules(cell.productLabel(3), shown.proteinB, "  ");
    cell.molecules(cell.productLabel(4), shown.proteinC, "  ");
    cell.molecules(productLabels[5], asStrings(shown.moleculeX), "  ");
    cell.molecules(productLabels[6], asStrings(shown.moleculeY), "  ");
    cell.molecules(productLabels[7], asStrings(shown.moleculeZ), "  ");
    return cell.finished();
}

std::string readableTreeCell(const treeCellView& shown) {
    readableCell cell(shown.given.empty() ? std::string() : shown.given.front());
    cell.line("Cell " + std::to_string(shown.number) + "\n  Picture 1, the cell as it is made:\n");
    cell.strands(shown.given, "    ");
    if (!shown.handedIn.empty()) {
        cell.line("    its picture, a group that holds one group of eight groups:\n");
        fullPicture(cell, shown.handedIn);
    }

    cell.line("  Picture 2, its picture now holding its own long proteins:\n");
    cell.strands(shown.given, "    ");
    const pictureGroups longProteins = groupsOf(shown.longProteins);
    if (!longProteins.empty()) {
        cell.line("    its picture, three groups:\n");
    }
    for (std::size_t group = 0; group < longProteins.size(); ++group) {
        const std::string label = group < longProteinLabels.size()
                                      ? longProteinLabels.at(group) + cell.readFrom(3 * (group + 1), 3 * basesPerGene)
                                      : "more molecules";
        cell.molecules(label, longProteins[group], "      ");
    }

    cell.line("  Picture 3, after its double helix has replicated:\n");
    cell.strands(shown.made.dna, "    ");
    cell.line("    its own picture: empty\n    the picture for its first daughter:\n");
    fullPicture(cell, groupsOf(shown.made.daughterImage1));
    cell.line("    the picture for its second daughter:\n");
    fullPicture(cell, groupsOf(shown.made.daughterImage2));
    return cell.finished();
}

std::string unprintedListCells(std::size_t printed) {
    const std::size_t first = printed + 1;
    const std::size_t last = 2 * printed + 1;
    return "Cells " + std::to_string(first) + (last == first + 1 ? " and " : " to ") + std::to_string(last) +
           " were made too: they wait in the queue to divide, and are not printed.\n";
}

}  // namespace lab
