#include "lab/cell_walk.h"

#include "genes/helix.h"
#include "lab/first_cells.h"
#include "listgen/cp.h"
#include "runtime/between_cells.h"
#include "runtime/standard_output.h"
#include "runtime/whole_cells.h"
#include "treegen/compositor.h"
#include "treegen/cp.h"

#include <cstddef>
#include <deque>

namespace lab {
// As the list driver runs: the oldest cell is shown, then divides; the daughters queue behind.
void walkListCells(const std::string& strand, int count, const std::function<void(int, const listgen::cell&)>& visit) {
    std::deque<listgen::cell> queued{firstListCell(strand)};
    for (int number = 1; number <= count; ++number) {
        // Between cells, as the loop tests do: every cell handed on so far is whole.
        runtime::betweenCells(static_cast<unsigned long long>(number - 1));
        const listgen::cell working = queued.front();
        visit(number, working);
        queued.pop_front();
        queued.push_back(listgen::frontDaughter(working));
        queued.push_back(listgen::backDaughter(working));
    }
    // Every cell asked for is out: the run is done, whatever memory is left.
    runtime::markWholeCells(static_cast<unsigned long long>(count));
}

// As the tree driver runs: the first cell, then the oldest cell's two daughters at a time.
void walkTreeCells(const std::string& strand, int count, const std::function<void(const treeCellView&)>& visit) {
    std::deque<treegen::cell> queued;
    const auto make = [&](const treegen::component* handedIn, const auto& madeBy) {
        const pictureGroups handedInGroups = groupsOf(handedIn);
        const std::string handedInJson = jsonOf(handedIn);
        {
            const runtime::standardOutputCaught setAside;  // the cell prints itself as it is made
            queued.push_back(madeBy());
        }
        const treegen::cell& made = queued.back();
        // Replication put the two new strands between the two the cell was given.
        const std::vector<std::string> given = {made.dna.front(), made.dna.back()};
        visit(treeCellView{treegen::cell::Number, given, handedInGroups, handedInJson,
                           treegen::compositor().composeComposite2(made.dna.front()), made});
    };
    treegen::composite* firstPicture = treegen::compositor().composeComposite1(strand);
    make(firstPicture, [&] { return treegen::cell({strand, genes::partnerStrand(strand)}, firstPicture); });
    while (treegen::cell::Number < count) {
        runtime::betweenCells(static_cast<unsigned long long>(treegen::cell::Number));
        const treegen::cell working = queued.front();
        queued.pop_front();
        make(working.daughterImage1, [&] { return treegen::firstDaughter(working); });
        make(working.daughterImage2, [&] { return treegen::secondDaughter(working); });
    }
    runtime::markWholeCells(static_cast<unsigned long long>(treegen::cell::Number));
}

}  // namespace lab
