#include "lab/structured_form.h"

#include "genes/helix.h"
#include "lab/first_cells.h"
#include "listgen/cp.h"
#include "runtime/memory_budget.h"
#include "runtime/standard_output.h"
#include "runtime/stop_request.h"
#include "runtime/whole_cells.h"
#include "treegen/compositor.h"
#include "treegen/cp.h"

#include <array>
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace lab {
namespace {

// Between cells, as the loop tests do: every cell written so far is whole.
void betweenCells(int written) {
    runtime::markWholeCells(static_cast<unsigned long long>(written));
    runtime::ensureMemoryBudget();
    runtime::honourStopRequest();
}

// Text in JSON's quotes. The cells hold letters and '-' only; the rest is escaped all the same.
std::string jsonString(const std::string& text) {
    std::string quoted = "\"";
    for (const char character : text) {
        if (character == '"' || character == '\\') {
            quoted += '\\';
            quoted += character;
        } else if (static_cast<unsigned char>(character) < 0x20) {
            constexpr std::array<char, 17> hex = {"0123456789abcdef"};
            quoted += "\\u00";
            quoted += hex.at(static_cast<unsigned char>(character) >> 4U);
            quoted += hex.at(static_cast<unsigned char>(character) & 0xfU);
        } else {
            quoted += character;
        }
    }
    return quoted + "\"";
}

std::string asText(const std::string& element) {
    return element;
}

std::string asText(char element) {
    return std::string(1, element);
}

template <typename T>
std::string jsonArray(const std::vector<T>& list) {
    std::string text = "[";
    for (std::size_t i = 0; i < list.size(); ++i) {
        text += (i == 0 ? "" : ",") + jsonString(asText(list[i]));
    }
    return text + "]";
}

// A field of a CSV row: the list's elements separated by blanks, in quotes.
template <typename T>
std::string csvField(const std::vector<T>& list) {
    std::string text;
    for (std::size_t i = 0; i < list.size(); ++i) {
        text += (i == 0 ? "" : " ") + asText(list[i]);
    }
    return "\"" + text + "\"";
}

// A picture as JSON: a group as an array of its elements, a molecule as a string. A picture is
// at most three groups deep, so recursion is the plain way down.
// NOLINTNEXTLINE(misc-no-recursion): bounded by the picture's depth
std::string jsonPicture(const treegen::component* shown) {
    if (const auto* group = dynamic_cast<const treegen::composite*>(shown)) {
        std::string text = "[";
        const char* separator = "";
        for (const treegen::component* element : group->components) {
            text += separator + jsonPicture(element);
            separator = ",";
        }
        return text + "]";
    }
    if (const auto* molecule = dynamic_cast<const treegen::polymer*>(shown)) {
        return jsonString(molecule->sequence);
    }
    if (const auto* marker = dynamic_cast<const treegen::monomer*>(shown)) {
        return jsonString(std::string(1, marker->symbol));
    }
    return "null";
}

// The groups of a picture that hold molecules, in the order they print, each as its molecules.
// NOLINTNEXTLINE(misc-no-recursion): bounded by the picture's depth
void collectGroups(const treegen::component* shown, std::vector<std::vector<std::string>>& groups) {
    const auto* group = dynamic_cast<const treegen::composite*>(shown);
    if (group == nullptr) {
        return;
    }
    std::vector<std::string> molecules;
    for (const treegen::component* element : group->components) {
        if (const auto* molecule = dynamic_cast<const treegen::polymer*>(element)) {
            molecules.push_back(molecule->sequence);
        } else if (const auto* marker = dynamic_cast<const treegen::monomer*>(element)) {
            molecules.emplace_back(1, marker->symbol);
        } else {
            collectGroups(element, groups);
        }
    }
    if (!molecules.empty()) {
        groups.push_back(molecules);
    }
}

// ---- list cells -----------------------------------------------------------------------------

const char* const listHeader = "cell,dna,rnaA,rnaB,proteinA,proteinB,proteinC,moleculeX,moleculeY,moleculeZ";

void writeListCell(std::ostream& out, int number, const listgen::cell& shown, format form) {
    if (form == format::json) {
        out << "{\"cell\":" << number << ",\"dna\":" << jsonArray(shown.dna) << ",\"rnaA\":" << jsonArray(shown.rnaA)
            << ",\"rnaB\":" << jsonArray(shown.rnaB) << ",\"proteinA\":" << jsonArray(shown.proteinA)
            << ",\"proteinB\":" << jsonArray(shown.proteinB) << ",\"proteinC\":" << jsonArray(shown.proteinC)
            << ",\"moleculeX\":" << jsonArray(shown.moleculeX) << ",\"moleculeY\":" << jsonArray(shown.moleculeY)
            << ",\"moleculeZ\":" << jsonArray(shown.moleculeZ) << "}";
        return;
    }
    out << number << ',' << csvField(shown.dna) << ',' << csvField(shown.rnaA) << ',' << csvField(shown.rnaB) << ','
        << csvField(shown.proteinA) << ',' << csvField(shown.proteinB) << ',' << csvField(shown.proteinC) << ','
        << csvField(shown.moleculeX) << ',' << csvField(shown.moleculeY) << ',' << csvField(shown.moleculeZ) << "\n";
}

// As the list driver runs: the oldest cell is shown, then divides; the daughters queue behind.
void writeListCells(std::ostream& out, const std::string& strand, int count, format form) {
    std::deque<listgen::cell> queued{firstListCell(strand)};
    for (int number = 1; number <= count; ++number) {
        betweenCells(number - 1);
        const listgen::cell working = queued.front();
        if (form == format::json) {
            out << (number == 1 ? "[\n" : ",\n");
        }
        writeListCell(out, number, working, form);
        queued.pop_front();
        if (number < count) {
            queued.push_back(listgen::frontDaughter(working));
            queued.push_back(listgen::backDaughter(working));
        }
    }
    betweenCells(count);
}

// ---- tree cells -----------------------------------------------------------------------------

const char* const treeHeader =
    "cell,dna,rnaA,rnaB,proteinA,proteinB,proteinC,moleculeX,moleculeY,moleculeZ,"
    "longProtein1,longProtein2,longProtein3";

// What a tree cell showed, read from the objects: the picture it was handed, read before it
// was made (making it changes that picture), then the cell as made.
void writeTreeCell(std::ostream& out, const std::string& handedIn, const treegen::cell& made, format form) {
    // Replication put the two new strands between the two the cell was given.
    const std::vector<std::string> given = {made.dna.front(), made.dna.back()};
    const treegen::component* longProteins = treegen::compositor().composeComposite2(made.dna.front());
    if (form == format::json) {
        out << "{\"cell\":" << treegen::cell::Number << R"(,"picture1":{"strands":)" << jsonArray(given)
            << ",\"picture\":" << handedIn << R"(},"picture2":{"strands":)" << jsonArray(given)
            << ",\"picture\":" << jsonPicture(longProteins) << R"(},"picture3":{"strands":)" << jsonArray(made.dna)
            << ",\"picture\":" << jsonPicture(made.image)
            << ",\"daughterPicture1\":" << jsonPicture(made.daughterImage1)
            << ",\"daughterPicture2\":" << jsonPicture(made.daughterImage2) << "}}";
        return;
    }
    std::vector<std::vector<std::string>> groups;
    collectGroups(made.daughterImage1, groups);
    collectGroups(longProteins, groups);
    out << treegen::cell::Number << ',' << csvField(made.dna);
    for (const std::vector<std::string>& group : groups) {
        out << ',' << csvField(group);
    }
    out << "\n";
}

// As the tree driver runs: the first cell, then the oldest cell's two daughters at a time.
void writeTreeCells(std::ostream& out, const std::string& strand, int count, format form) {
    std::deque<treegen::cell> queued;
    const auto make = [&](const std::string& handedIn, const auto& madeBy) {
        if (form == format::json) {
            out << (treegen::cell::Number == 0 ? "[\n" : ",\n");
        }
        {
            const runtime::standardOutputCaught setAside;  // the cell prints itself as it is made
            queued.push_back(madeBy());
        }
        writeTreeCell(out, handedIn, queued.back(), form);
    };
    treegen::composite* firstPicture = treegen::compositor().composeComposite1(strand);
    make(jsonPicture(firstPicture), [&] {
        return treegen::cell({strand, genes::partnerStrand(strand)}, firstPicture);
    });
    while (treegen::cell::Number < count) {
        betweenCells(treegen::cell::Number);
        const treegen::cell working = queued.front();
        queued.pop_front();
        make(jsonPicture(working.daughterImage1), [&] { return treegen::firstDaughter(working); });
        make(jsonPicture(working.daughterImage2), [&] { return treegen::secondDaughter(working); });
    }
    betweenCells(treegen::cell::Number);
}

}  // namespace

void writeStructuredCells(std::ostream& out, generation shown, const std::string& strand, int count, format form) {
    if (form == format::csv) {
        out << (shown == generation::list ? listHeader : treeHeader) << "\n";
    }
    if (shown == generation::list) {
        writeListCells(out, strand, count, form);
    } else {
        writeTreeCells(out, strand, count, form);
    }
    if (form == format::json) {
        out << "\n]\n";
    }
}

}  // namespace lab
