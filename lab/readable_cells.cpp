// The readable form of a whole run, kept apart from the form of one cell: the lesson tables
// use that alone, without the walk through the divisions.
#include "lab/readable_form.h"

namespace lab {

void writeReadableCells(std::ostream& out, generation shown, const std::string& strand, int count) {
    if (shown == generation::list) {
        walkListCells(strand, count,
                      [&out](int number, const listgen::cell& cell) { out << readableListCell(number, cell); });
        out << unprintedListCells(static_cast<std::size_t>(count));
    } else {
        walkTreeCells(strand, count, [&out](const treeCellView& cell) { out << readableTreeCell(cell); });
    }
}

}  // namespace lab
