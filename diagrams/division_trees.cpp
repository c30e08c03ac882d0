/*
 * Draws which cells a capped driver run has printed, divided or left queued, as a dot graph. Both
 * public functions reset a counter shared by the whole process, run a real driver with standard
 * output caught, and read the counts before the driver goes out of scope. Those counts are all the
 * drawing helper gets: it works out every mother and daughter from the numbering alone. Because
 * the counters are shared, two of these runs must not overlap.
 */
#include "diagrams/division_trees.h"

#include "diagrams/dot_text.h"
#include "listgen/cp.h"
#include "listgen/first_cell.h"
#include "runtime/standard_output.h"
#include "runtime/whole_cells.h"
#include "treegen/cell.h"
#include "treegen/cp.h"
#include "treegen/first_cell.h"

#include <sstream>
#include <stdexcept>
#include <string>

namespace diagrams {
namespace {

// Cells 1 to `made`, cell k the mother of 2k and 2k + 1: those up to `divided` have divided,
// the rest wait in the queue; `waitingFor` says for what. Printed cells are filled.
std::string divisionTree(const std::string& name, int made, int divided, int printed, const std::string& waitingFor,
                         const std::string& title) {
    std::ostringstream dot;
    dot << graphStart(name, "TB") << "    nodesep=0.15;\n    ranksep=0.35;\n"
        << "    label=" << quoted(title) << "; labelloc=t; fontname=\"DejaVu Sans\"; fontsize=11;\n";
    for (int cell = 1; cell <= made; ++cell) {
        // Cells are numbered in the order they queue, so one boundary separates the two states:
        // with 7 made and 3 divided, cells 4 to 7 wait.
        const bool waits = cell > divided;
        dot << "    cell" << cell << " [shape=circle, width=0.45, fixedsize=true, label=\"" << cell << "\"";
        dot << (cell <= printed ? ", style=filled, fillcolor=\"#a6c8f0\"" : "");
        dot << (waits ? ", penwidth=2.5" : "");
        dot << ", tooltip="
            << quoted("cell " + std::to_string(cell) + (cell <= printed ? ", printed" : "") +
                      (waits ? ", waiting " + waitingFor : ", divided"))
            << "];\n";
        if (cell > 1) {
            // Integer division finds the mother: cells 6 and 7 both give 3. Cell 1 has none, hence
            // the test above.
            dot << "    cell" << cell / 2 << " -> cell" << cell << ";\n";
        }
    }
    dot << "}\n";
    return dot.str();
}

}  // namespace

std::string listDivisionTree() {
    // Clears the count left by any earlier run, so that the reading below covers this run alone.
    runtime::markWholeCells(0);
    int printed = 0;
    int waiting = 0;
    {
        const runtime::standardOutputCaught setAside;  // only the objects are wanted
        // The whole run happens in this constructor; what is left in its queue afterwards are the
        // waiting cells.
        const listgen::cp driver(listgen::firstCell());
        printed = static_cast<int>(runtime::wholeCellsMarked());
        waiting = static_cast<int>(driver.cells.size());
    }
    // A list cell divides right after it is printed, so its two daughters wait behind it.
    if (waiting != printed + 1) {
        // The drawing assumes that n divisions leave n + 1 cells waiting: 3 printed cells make 7
        // in all, with 4 to 7 queued. Any other count would give a wrong picture, so none is
        // drawn.
        throw std::logic_error("the list driver no longer leaves the daughters of its printed cells waiting");
    }
    return divisionTree("division_list", printed + waiting, printed, printed, "to be printed",
                        "listcell_capped: cells 1 to " + std::to_string(printed) +
                            " printed (filled), then divided;\ncells " + std::to_string(printed + 1) + " to " +
                            std::to_string(printed + waiting) + " wait in the queue to be printed (bold)");
}

std::string treeDivisionTree() {
    // Must come before firstCell(), so that the first cell is numbered from a fresh start as well.
    treegen::cell::Number = 0;
    int made = 0;
    int waiting = 0;
    {
        const runtime::standardOutputCaught setAside;  // only the objects are wanted
        const treegen::cp driver(treegen::firstCell());
        made = treegen::cell::Number;
        waiting = static_cast<int>(driver.cells.size());
    }
    // Whatever was made and no longer waits has divided: 7 made with 4 waiting gives 3. All cells
    // made count as printed, so every circle is filled and only the bold outline tells the two
    // groups apart.
    const int divided = made - waiting;
    return divisionTree("division_tree", made, divided, made, "to divide",
                        "treecell_capped: cells 1 to " + std::to_string(made) +
                            " printed (filled) as they are made;\ncells " + std::to_string(divided + 1) + " to " +
                            std::to_string(made) + " wait in the queue to divide (bold)");
}

}  // namespace diagrams
