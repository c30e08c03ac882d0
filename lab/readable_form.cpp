#include "lab/readable_form.h"

#include "genes/gena.h"
#include "genes/window.h"
#include "lab/amino_acids.h"

#include <array>
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

namespace lab {
namespace {

constexpr std::size_t basesPerGene = 9;

// What each of a list cell's nine lists holds, in the order they are printed.
const std::array<const char*, 9> listLabels = {
    "DNA",
    "RNA list 1, transcripts of gene 0",
    "RNA list 2, transcripts of gene 1 (the first cell started it with gene 0's)",
    "proteins of gene 2",
    "proteins of gene 3",
    "proteins of gene 4",
    "markers of gene 5",
    "first markers of gene 6",
    "second markers of gene 6",
};

// The eight groups of a full tree-cell picture, and the three of the picture of long proteins
// (the windows of 27 bases at 3, 6 and 9, counted here from 1 as a learner counts).
const std::array<const char*, 8> fullPictureLabels = {
    "transcripts of gene 0", "transcripts of gene 1", "proteins of gene 2",      "proteins of gene 3",
    "proteins of gene 4",    "markers of gene 5",     "first markers of gene 6", "second markers of gene 6",
};
const std::array<const char*, 3> longProteinLabels = {
    "proteins of bases 4 to 30",
    "proteins of bases 7 to 33",
    "proteins of bases 10 to 36",
};

bool isProtein(const std::string& label) {
    return label.rfind("proteins", 0) == 0;
}

std::vector<std::string> wordsOf(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

std::string inGenes(const std::string& strand) {
    std::string text;
    for (std::size_t start = 0; start < strand.size(); start += basesPerGene) {
        if (start != 0) {
            text += ' ';
        }
        text += strand.substr(start, basesPerGene);
    }
    return text;
}

}  // namespace

readableForm::readableForm(generation shown) : shown_(shown) {}

std::string readableForm::takeLine(const std::string& exact) {
    return shown_ == generation::list ? listLine(exact) : treeLine(exact);
}

std::string readableForm::listLine(const std::string& exact) {
    if (exact.empty()) {
        return "";
    }
    if (exact.rfind("Cell ", 0) == 0) {
        linesOfCell_ = 0;
        return exact + "\n";
    }
    const auto list = static_cast<std::size_t>(linesOfCell_++);
    if (list == 0) {
        firstStrand_ = wordsOf(exact).empty() ? std::string() : wordsOf(exact).front();
        return "  DNA:\n" + strandLines(exact, "    ", 1);
    }
    std::string label = list < listLabels.size() ? listLabels[list] : "more molecules";
    if (list >= 3 && list <= 5) {
        label += readFrom((list - 1) * basesPerGene, basesPerGene);  // the lists of genes 2, 3 and 4
    }
    std::string text = molecules(label, exact, "  ");
    if (list + 1 == listLabels.size()) {
        text += keyToAminoAcids();
    }
    return text;
}

std::string readableForm::treeLine(const std::string& exact) {
    if (exact.rfind("Cell ", 0) == 0) {
        picture_ = 0;
        return exact + "\n";
    }
    if (exact.rfind("Picture ", 0) == 0) {
        ++picture_;
        strandsOfPicture_ = 0;
        groupsOfPicture_ = 0;
        inGroups_ = false;
        switch (picture_) {
        case 1: return "  Picture 1, the cell as it is made:\n";
        case 2: return "  Picture 2, its picture now holding its own long proteins:\n";
        default: return "  Picture 3, after its double helix has replicated:\n";
        }
    }
    if (exact.empty()) {
        // The empty line after the strands starts the picture's groups.
        inGroups_ = inGroups_ || strandsOfPicture_ > 0;
        return "";
    }
    if (!inGroups_) {
        return treeStrandLine(exact);
    }

    const int group = groupsOfPicture_++;
    std::string text;
    if (picture_ == 1) {
        if (group == 0) {
            text += "    its picture, a group that holds one group of eight groups:\n";
        }
        text += molecules(fullPictureLabel(group), exact, "      ");
    } else if (picture_ == 2) {
        if (group == 0) {
            text += "    its picture, three groups:\n";
        }
        text += molecules(longProteinLabel(group), exact, "      ");
    } else {
        if (group == 0) {
            text += "    its own picture: empty\n    the picture for its first daughter:\n";
        } else if (group == 8) {
            text += "    the picture for its second daughter:\n";
        }
        text += molecules(group < 16 ? fullPictureLabel(group % 8) : "more molecules", exact, "      ");
        if (group == 15) {
            text += keyToAminoAcids();
        }
    }
    return text;
}

std::string readableForm::readFrom(std::size_t start, std::size_t length) const {
    const std::string rna = genes::gena(genes::window(firstStrand_, start, length)).rna;
    return rna.empty() ? std::string() : ", read from " + rna;
}

// A strand of a tree cell's picture; the first of picture 1 is the cell's first strand.
std::string readableForm::treeStrandLine(const std::string& exact) {
    ++strandsOfPicture_;
    if (picture_ == 1 && strandsOfPicture_ == 1) {
        firstStrand_ = exact;
    }
    return strandLines(exact, "    ", strandsOfPicture_);
}

// The label of group `group` of the picture of long proteins, read from the windows of 27
// bases that start at bases 4, 7 and 10.
std::string readableForm::longProteinLabel(int group) const {
    if (group >= 3) {
        return "more molecules";
    }
    return longProteinLabels[static_cast<std::size_t>(group)] +
           readFrom(3 * static_cast<std::size_t>(group + 1), 3 * basesPerGene);
}

// The label of group `group` of a full picture; the groups of genes 2, 3 and 4 say which RNA
// their proteins were read from.
std::string readableForm::fullPictureLabel(int group) const {
    if (group >= 8) {
        return "more molecules";
    }
    std::string label = fullPictureLabels[static_cast<std::size_t>(group)];
    if (group >= 2 && group <= 4) {
        label += readFrom(static_cast<std::size_t>(group) * basesPerGene, basesPerGene);
    }
    return label;
}

// A tree cell prints one strand a line, a list cell all its strands on one; either way each
// strand is numbered, from firstNumber on, and every second one pairs with the one before.
std::string readableForm::strandLines(const std::string& strands, const std::string& indent, int firstNumber) {
    std::string text;
    int number = firstNumber;
    for (const std::string& strand : wordsOf(strands)) {
        text += indent + "strand " + std::to_string(number);
        if (number % 2 == 0) {
            text += ", pairs with strand " + std::to_string(number - 1);
        }
        text += ": " + inGenes(strand) + "\n";
        ++number;
    }
    return text;
}

// Equal molecules in a row are written once, with how many times they stand there.
std::string readableForm::molecules(const std::string& label, const std::string& exact, const std::string& indent) {
    const std::vector<std::string> words = wordsOf(exact);
    std::string text = indent + label + ": ";
    for (std::size_t first = 0; first < words.size();) {
        std::size_t end = first + 1;
        while (end < words.size() && words[end] == words[first]) {
            ++end;
        }
        if (first != 0) {
            text += ", then ";
        }
        text += words[first];
        if (end - first > 1) {
            text += " (" + std::to_string(end - first) + " times)";
        }
        if (isProtein(label)) {
            aminoAcids_.insert(words[first].begin(), words[first].end());
        }
        first = end;
    }
    return text + "\n";
}

// The amino acids in the order of the alphabet, a dash last.
std::string readableForm::keyToAminoAcids() {
    std::string text = "  key:";
    const char* separator = " ";
    for (const char code : aminoAcids_) {
        if (code != '-') {
            text += separator + std::string(1, code) + " " + aminoAcidName(code);
            separator = ", ";
        }
    }
    if (aminoAcids_.count('-') != 0) {
        text += std::string(separator) + "- " + aminoAcidName('-');
    }
    aminoAcids_.clear();
    return text + "\n\n";
}

std::string unprintedListCells(std::size_t printed) {
    const std::size_t first = printed + 1;
    const std::size_t last = 2 * printed + 1;
    return "Cells " + std::to_string(first) + (last == first + 1 ? " and " : " to ") + std::to_string(last) +
           " were made too: they wait in the queue to divide, and are not printed.\n";
}

}  // namespace lab
