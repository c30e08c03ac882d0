/*
 * Grows cells from a strand and writes each one as it is made, as a JSON object or a CSV row. The
 * walk functions hand over one cell at a time and a callback writes it, so no list of cells is
 * kept here. The CSV branch also steps a second line of cells, grown from the built-in strand, and
 * compares the two field by field. Column names, a cell's fields and the built-in cell's fields
 * are matched by position, so their order has to stay the same.
 */
#include "lab/structured_form.h"

#include "genes/reference_strand.h"
#include "lab/cell_walk.h"

#include <cstddef>
#include <string>
#include <vector>

namespace lab {
namespace {

// The two overloads let jsonArray and csvField take lists of strings and lists of single
// characters through the same template code.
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
    // An empty list still gives a pair of quotes, so the row keeps its column.
    return "\"" + text + "\"";
}

// The CSV fields of a cell's lists, in the order of the header.
std::vector<std::string> csvFields(const listgen::cell& shown) {
    return {csvField(shown.dna),       csvField(shown.rnaA),      csvField(shown.rnaB),
            csvField(shown.proteinA),  csvField(shown.proteinB),  csvField(shown.proteinC),
            csvField(shown.moleculeX), csvField(shown.moleculeY), csvField(shown.moleculeZ)};
}

// One field for the strands, eight for the groups of the daughters' picture and three for the long
// proteins: twelve, as many as treeColumns names.
std::vector<std::string> csvFields(const treeCellView& shown) {
    std::vector<std::string> fields = {csvField(shown.made.dna)};
    for (const pictureGroups& picture : {groupsOf(shown.made.daughterImage1), groupsOf(shown.longProteins)}) {
        for (const std::vector<std::string>& group : picture) {
            fields.push_back(csvField(group));
        }
    }
    return fields;
}

// The names of the lists in a row, as the header gives them: as the readable form names them.
const std::vector<std::string> listColumns = {"DNA",
                                              "RNA of gene 0",
                                              "RNA of gene 1",
                                              "proteins of gene 2",
                                              "proteins of gene 3",
                                              "proteins of gene 4",
                                              "markers of gene 5 (X)",
                                              "first markers of gene 6 (Y)",
                                              "second markers of gene 6 (Z)"};
// The nine list columns come first, because a tree cell's strands and its eight gene groups line
// up with them.
std::vector<std::string> treeColumns() {
    std::vector<std::string> names = listColumns;
    names.insert(names.end(), {"proteins of bases 4 to 30", "proteins of bases 7 to 33", "proteins of bases 10 to 36"});
    return names;
}

// The names go out unquoted, so a column name must not hold a comma.
void writeCsvHeader(std::ostream& out, const std::vector<std::string>& columns) {
    out << "card,cell,kind of cell";
    for (const std::string& name : columns) {
        out << ',' << name;
    }
    out << ",differs from the built-in strand,what differs\n";
}

// A row: the card's code (empty without a card), the cell's number, its generation, its lists,
// and whether they differ from the lists of the cell of the same number grown from the built-in
// strand, and which.
void writeCsvRow(std::ostream& out, const std::string& card, int number, generation shown,
                 const std::vector<std::string>& columns, const std::vector<std::string>& fields,
                 const std::vector<std::string>& builtInFields) {
    out << '"' << card << "\"," << number << (shown == generation::list ? ",\"list\"" : ",\"tree\"");
    std::string differing;
    // columns and builtInFields are read with the index of fields, so neither may be shorter.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        out << ',' << fields[i];
        // The comparison is of the written text, so the same elements in another order count as a
        // difference.
        if (fields[i] != builtInFields[i]) {
            differing += (differing.empty() ? "" : "; ") + columns[i];
        }
    }
    out << (differing.empty() ? ",\"no\"" : ",\"yes\"") << ",\"" << differing << "\"\n";
}

// Cell 1 opens the array and each later cell writes the comma before itself, so nothing trails the
// last one. The walk has to begin at 1 for this, and writeJson adds the closing bracket.
void writeListCell(std::ostream& out, int number, const listgen::cell& shown) {
    out << (number == 1 ? "[\n" : ",\n") << "{\"cell\":" << number << ",\"dna\":" << jsonArray(shown.dna)
        << ",\"rnaA\":" << jsonArray(shown.rnaA) << ",\"rnaB\":" << jsonArray(shown.rnaB)
        << ",\"proteinA\":" << jsonArray(shown.proteinA) << ",\"proteinB\":" << jsonArray(shown.proteinB)
        << ",\"proteinC\":" << jsonArray(shown.proteinC) << ",\"moleculeX\":" << jsonArray(shown.moleculeX)
        << ",\"moleculeY\":" << jsonArray(shown.moleculeY) << ",\"moleculeZ\":" << jsonArray(shown.moleculeZ) << "}";
}

// handedInJson is JSON already and goes in as it stands; the other pictures pass through jsonOf.
// The first two pictures carry the strands given to the cell, the third those it holds after
// replication.
void writeTreeCell(std::ostream& out, const treeCellView& shown) {
    out << (shown.number == 1 ? "[\n" : ",\n") << "{\"cell\":" << shown.number << R"(,"picture1":{"strands":)"
        << jsonArray(shown.given) << R"(,"picture":)" << shown.handedInJson << R"(},"picture2":{"strands":)"
        << jsonArray(shown.given) << R"(,"picture":)" << jsonOf(shown.longProteins) << R"(},"picture3":{"strands":)"
        << jsonArray(shown.made.dna) << R"(,"picture":)" << jsonOf(shown.made.image) << R"(,"daughterPicture1":)"
        << jsonOf(shown.made.daughterImage1) << R"(,"daughterPicture2":)" << jsonOf(shown.made.daughterImage2) << "}}";
}

void writeJson(std::ostream& out, generation shown, const std::string& strand, int count) {
    if (shown == generation::list) {
        walkListCells(strand, count, [&](int number, const listgen::cell& cell) { writeListCell(out, number, cell); });
    } else {
        walkTreeCells(strand, count, [&](const treeCellView& cell) { writeTreeCell(out, cell); });
    }
    out << "\n]\n";
}

// The built-in strand's cells grow beside the learner's, one for one.
void writeCsv(std::ostream& out, generation shown, const std::string& strand, int count, const std::string& card) {
    const std::string builtIn(genes::referenceStrand);
    if (shown == generation::list) {
        writeCsvHeader(out, listColumns);
        listCellSteps builtInCells(builtIn);
        walkListCells(strand, count, [&](int number, const listgen::cell& cell) {
            // next() is called exactly once a row, which keeps the built-in cell at the learner's
            // number; an extra or a skipped call would set the later rows against the wrong cells.
            writeCsvRow(out, card, number, shown, listColumns, csvFields(cell), csvFields(builtInCells.next()));
        });
    } else {
        const std::vector<std::string> columns = treeColumns();
        writeCsvHeader(out, columns);
        treeCellSteps builtInCells(builtIn);
        walkTreeCells(strand, count, [&](const treeCellView& cell) {
            writeCsvRow(out, card, cell.number, shown, columns, csvFields(cell), csvFields(builtInCells.next()));
        });
    }
}

}  // namespace

void writeStructuredCells(std::ostream& out, generation shown, const std::string& strand, int count, format form,
                          const std::string& card) {
    // Only csv is tested, so another form is written as JSON, where the card's code has no place
    // and is left out.
    if (form == format::csv) {
        writeCsv(out, shown, strand, count, card);
    } else {
        writeJson(out, shown, strand, count);
    }
}

}  // namespace lab
