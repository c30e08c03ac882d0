// The readable form of a whole run, kept apart from the form of one cell: the lesson tables
// use that alone, without the walk through the divisions.
#include "lab/readable_form.h"

namespace lab {

void writeReadableCells(std::ostream& out, generation shown, const std::string& strand, int count, format form) {
    const bool json = form == format::json;
    bool first = true;
    auto write = [&](const readableCell& cell) {
        if (json) {
            out << (first ? "[\n" : ",\n") << asJson(cell);
        } else {
            out << asText(cell);
        }
        first = false;
    };
    if (shown == generation::list) {
        walkListCells(strand, count,
                      [&](int number, const listgen::cell& cell) { write(readableFormOf(number, cell)); });
    } else {
        walkTreeCells(strand, count, [&](const treeCellView& cell) { write(readableFormOf(cell)); });
    }
    if (json) {
        out << (first ? "[" : "") << "\n]\n";
    } else if (shown == generation::list) {
        out << unprintedListCells(static_cast<std::size_t>(count));
    }
}

}  // namespace lab
