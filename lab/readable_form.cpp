#include "lab/readable_form.h"

#include "genes/gena.h"
#include "genes/window.h"
#include "lab/amino_acids.h"
#include "listgen/cp.h"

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

strings asStrings(const std::vector<char>& markers) {
    strings text;
    for (const char marker : markers) {
        text.emplace_back(1, marker);
    }
    return text;
}

// Equal molecules in a row, each run once with how many times it stands there.
std::vector<moleculeRun> runsOf(const strings& shown) {
    std::vector<moleculeRun> runs;
    for (std::size_t first = 0; first < shown.size();) {
        std::size_t end = first + 1;
        while (end < shown.size() && shown[end] == shown[first]) {
            ++end;
        }
        runs.push_back({shown[first], end - first});
        first = end;
    }
    return runs;
}

// Builds one cell's readable lines, and gathers the amino acids its proteins hold.
class readableCellBuilder {
public:
    readableCellBuilder(int number, std::string firstStrand) : firstStrand_(std::move(firstStrand)) {
        cell_.number = number;
    }

    void heading(int depth, const std::string& label) {
        cell_.lines.push_back({depth, label, showing::heading, {}, {}, "", false});
    }

    // Each strand numbered from 1 on; every second one pairs with the one before. After
    // replication the cell's second and third strands are the ones it made.
    void strands(const strings& shown, int depth, bool replicated) {
        int number = 1;
        for (const std::string& strand : shown) {
            std::string label = "strand " + std::to_string(number);
            if (number % 2 == 0) {
                label += ", pairs with strand " + std::to_string(number - 1);
            }
            const bool made = replicated && (number == 2 || number == 3);
            cell_.lines.push_back({depth, label, showing::strand, inGenes(strand), {}, "", made});
            ++number;
        }
    }

    // The two strands a daughter receives, named by the mother's strands they are, from
    // `mothers` on; the mother's second and third were new in the mother.
    void receivedStrands(const strings& shown, int mothers, int depth) {
        int number = 1;
        for (const std::string& strand : shown) {
            const int mother = mothers + number - 1;
            const std::string label =
                "strand " + std::to_string(number) + ", the mother's strand " + std::to_string(mother);
            cell_.lines.push_back({depth, label, showing::strand, inGenes(strand), {}, "", mother == 2 || mother == 3});
            ++number;
        }
    }

    // `readFrom`: for proteins, the RNA they were read from, where the strand has it.
    void molecules(int depth, const std::string& label, const strings& shown, const std::string& readFrom = "") {
        const bool proteins = label.rfind("proteins", 0) == 0;
        cell_.lines.push_back(
            {depth, label, proteins ? showing::proteins : showing::molecules, {}, runsOf(shown), readFrom, false});
        if (proteins) {
            for (const std::string& protein : shown) {
                aminoAcids_.insert(protein.begin(), protein.end());
            }
        }
    }

    void empty(int depth, const std::string& label) {
        cell_.lines.push_back({depth, label, showing::empty, {}, {}, "", false});
    }

    // The transcript of the first strand's bases the proteins were read from.
    [[nodiscard]] std::string readFrom(std::size_t start, std::size_t length) const {
        return genes::gena(genes::window(firstStrand_, start, length)).rna;
    }

    // The label of group `group` of a full picture.
    [[nodiscard]] static std::string productLabel(std::size_t group) {
        return group < productLabels.size() ? productLabels.at(group) : "more molecules";
    }

    // The molecules of group `group` of a full picture under its label; genes 2, 3 and 4 say
    // which RNA their proteins were read from.
    void product(int depth, std::size_t group, const strings& shown) {
        molecules(depth, productLabel(group), shown,
                  group >= 2 && group <= 4 ? readFrom(group * basesPerGene, basesPerGene) : "");
    }

    // The amino acids in the order of the alphabet, a dash last; the cell is then complete.
    readableCell finished() {
        for (const char code : aminoAcids_) {
            if (code != '-') {
                cell_.key.push_back({code, aminoAcidName(code)});
            }
        }
        if (aminoAcids_.count('-') != 0) {
            cell_.key.push_back({'-', aminoAcidName('-')});
        }
        return cell_;
    }

private:
    using showing = readableLine::showing;

    // A strand in genes of nine bases.
    static strings inGenes(const std::string& strand) {
        strings genes;
        for (std::size_t start = 0; start < strand.size(); start += basesPerGene) {
            genes.push_back(strand.substr(start, basesPerGene));
        }
        return genes;
    }

    std::string firstStrand_;  // whose genes the proteins were read from
    readableCell cell_;
    std::set<char> aminoAcids_;
};

// The groups of a full picture, each under its label.
void fullPicture(readableCellBuilder& cell, const pictureGroups& groups) {
    for (std::size_t group = 0; group < groups.size(); ++group) {
        cell.product(3, group, groups[group]);
    }
}

}  // namespace

readableCell readableFormOf(int number, const listgen::cell& shown) {
    readableCellBuilder cell(number, shown.dna.empty() ? std::string() : shown.dna.front());
    cell.heading(1, "DNA");
    cell.strands(shown.dna, 2, true);
    cell.molecules(1, "RNA list 1, " + std::string(productLabels[0]), shown.rnaA);
    cell.molecules(1, "RNA list 2, " + std::string(productLabels[1]) + " (the first cell started it with gene 0's)",
                   shown.rnaB);
    cell.product(1, 2, shown.proteinA);
    cell.product(1, 3, shown.proteinB);
    cell.product(1, 4, shown.proteinC);
    cell.molecules(1, productLabels[5], asStrings(shown.moleculeX));
    cell.molecules(1, productLabels[6], asStrings(shown.moleculeY));
    cell.molecules(1, productLabels[7], asStrings(shown.moleculeZ));
    return cell.finished();
}

readableCell readableFormOf(const treeCellView& shown) {
    readableCellBuilder cell(shown.number, shown.given.empty() ? std::string() : shown.given.front());
    cell.heading(1, "Picture 1, the cell as it is made");
    cell.strands(shown.given, 2, false);
    if (!shown.handedIn.empty()) {
        cell.heading(2, "its picture, a group that holds one group of eight groups");
        fullPicture(cell, shown.handedIn);
    }

    cell.heading(1, "Picture 2, its picture now holding its own long proteins");
    cell.strands(shown.given, 2, false);
    const pictureGroups longProteins = groupsOf(shown.longProteins);
    if (!longProteins.empty()) {
        cell.heading(2, "its picture, three groups");
    }
    for (std::size_t group = 0; group < longProteins.size(); ++group) {
        const bool named = group < longProteinLabels.size();
        cell.molecules(3, named ? longProteinLabels.at(group) : "more molecules", longProteins[group],
                       named ? cell.readFrom(3 * (group + 1), 3 * basesPerGene) : "");
    }

    cell.heading(1, "Picture 3, after its double helix has replicated");
    cell.strands(shown.made.dna, 2, true);
    cell.empty(2, "its own picture");
    cell.heading(2, "the picture for its first daughter");
    fullPicture(cell, groupsOf(shown.made.daughterImage1));
    cell.heading(2, "the picture for its second daughter");
    fullPicture(cell, groupsOf(shown.made.daughterImage2));
    return cell.finished();
}

namespace {

std::string daughterHeading(int mother, int daughter) {
    return "cell " + std::to_string(2 * mother + daughter) + ", the " + (daughter == 0 ? "first" : "second") +
           " daughter, receives";
}

}  // namespace

readableCell readableDivisionOf(int number, const listgen::cell& mother) {
    readableCellBuilder cell(number, mother.dna.empty() ? std::string() : mother.dna.front());
    for (const int daughter : {0, 1}) {
        auto half = [daughter](const auto& list) {
            return daughter == 0 ? listgen::frontHalf(list) : listgen::backHalf(list);
        };
        cell.heading(1, daughterHeading(number, daughter) +
                            (daughter == 0 ? " the front half of every list" : " the back half of every list"));
        cell.receivedStrands(half(mother.dna), daughter == 0 ? 1 : 1 + static_cast<int>(mother.dna.size() / 2), 2);
        cell.molecules(2, "RNA list 1, " + std::string(productLabels[0]), half(mother.rnaA));
        cell.molecules(2, "RNA list 2, " + std::string(productLabels[1]), half(mother.rnaB));
        cell.product(2, 2, half(mother.proteinA));
        cell.product(2, 3, half(mother.proteinB));
        cell.product(2, 4, half(mother.proteinC));
        cell.molecules(2, productLabels[5], asStrings(half(mother.moleculeX)));
        cell.molecules(2, productLabels[6], asStrings(half(mother.moleculeY)));
        cell.molecules(2, productLabels[7], asStrings(half(mother.moleculeZ)));
    }
    return cell.finished();
}

readableCell readableDivisionOf(int number, const treeCellStart& first, const treeCellStart& second) {
    readableCellBuilder cell(number, first.given.empty() ? std::string() : first.given.front());
    for (const int daughter : {0, 1}) {
        const treeCellStart& made = daughter == 0 ? first : second;
        cell.heading(1, daughterHeading(number, daughter) + " two strands and a picture");
        cell.receivedStrands(made.given, daughter == 0 ? 1 : 3, 2);
        cell.heading(2, "the picture its mother made for it");
        fullPicture(cell, made.handedIn);
    }
    return cell.finished();
}

std::string unprintedListCells(std::size_t printed) {
    const std::size_t first = printed + 1;
    const std::size_t last = 2 * printed + 1;
    return "Cells " + std::to_string(first) + (last == first + 1 ? " and " : " to ") + std::to_string(last) +
           " were made too: they wait in the queue to divide, and are not printed.\n";
}

}  // namespace lab
