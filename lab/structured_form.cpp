#include "lab/structured_form.h"

#include "lab/cell_walk.h"

#include <cstddef>
#include <string>
#include <vector>

namespace lab {
namespace {

std::string asText(const std::string& element) {
    return element;
}

std::string asText(char element) {
    return std::string(1, element);
}

// A list as JSON, its elements as strings.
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

const char* const listHeader = "cell,dna,rnaA,rnaB,proteinA,proteinB,proteinC,moleculeX,moleculeY,moleculeZ";
const char* const treeHeader =
    "cell,dna,rnaA,rnaB,proteinA,proteinB,proteinC,moleculeX,moleculeY,moleculeZ,"
    "longProtein1,longProtein2,longProtein3";

void writeListCell(std::ostream& out, int number, const listgen::cell& shown, format form) {
    if (form == format::json) {
        out << (number == 1 ? "[\n" : ",\n") << "{\"cell\":" << number << ",\"dna\":" << jsonArray(shown.dna)
            << ",\"rnaA\":" << jsonArray(shown.rnaA) << ",\"rnaB\":" << jsonArray(shown.rnaB)
            << ",\"proteinA\":" << jsonArray(shown.proteinA) << ",\"proteinB\":" << jsonArray(shown.proteinB)
            << ",\"proteinC\":" << jsonArray(shown.proteinC) << ",\"moleculeX\":" << jsonArray(shown.moleculeX)
            << ",\"moleculeY\":" << jsonArray(shown.moleculeY) << ",\"moleculeZ\":" << jsonArray(shown.moleculeZ)
            << "}";
        return;
    }
    out << number << ',' << csvField(shown.dna) << ',' << csvField(shown.rnaA) << ',' << csvField(shown.rnaB) << ','
        << csvField(shown.proteinA) << ',' << csvField(shown.proteinB) << ',' << csvField(shown.proteinC) << ','
        << csvField(shown.moleculeX) << ',' << csvField(shown.moleculeY) << ',' << csvField(shown.moleculeZ) << "\n";
}

void writeTreeCell(std::ostream& out, const treeCellView& shown, format form) {
    if (form == format::json) {
        out << (shown.number == 1 ? "[\n" : ",\n") << "{\"cell\":" << shown.number << R"(,"picture1":{"strands":)"
            << jsonArray(shown.given) << R"(,"picture":)" << shown.handedInJson << R"(},"picture2":{"strands":)"
            << jsonArray(shown.given) << R"(,"picture":)" << jsonOf(shown.longProteins) << R"(},"picture3":{"strands":)"
            << jsonArray(shown.made.dna) << R"(,"picture":)" << jsonOf(shown.made.image) << R"(,"daughterPicture1":)"
            << jsonOf(shown.made.daughterImage1) << R"(,"daughterPicture2":)" << jsonOf(shown.made.daughterImage2)
            << "}}";
        return;
    }
    out << shown.number << ',' << csvField(shown.made.dna);
    for (const pictureGroups& picture : {groupsOf(shown.made.daughterImage1), groupsOf(shown.longProteins)}) {
        for (const std::vector<std::string>& group : picture) {
            out << ',' << csvField(group);
        }
    }
    out << "\n";
}

}  // namespace

void writeStructuredCells(std::ostream& out, generation shown, const std::string& strand, int count, format form) {
    if (form == format::csv) {
        out << (shown == generation::list ? listHeader : treeHeader) << "\n";
    }
    if (shown == generation::list) {
        walkListCells(strand, count,
                      [&](int number, const listgen::cell& cell) { writeListCell(out, number, cell, form); });
    } else {
        walkTreeCells(strand, count, [&](const treeCellView& cell) { writeTreeCell(out, cell, form); });
    }
    if (form == format::json) {
        out << "\n]\n";
    }
}

}  // namespace lab
