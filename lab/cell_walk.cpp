#include "lab/cell_walk.h"

#include "genes/helix.h"
#include "lab/first_cells.h"
#include "listgen/cp.h"
#include "runtime/between_cells.h"
#include "runtime/standard_output.h"
#include "runtime/whole_cells.h"
#include "treegen/compositor.h"
#include "treegen/cp.h"

#include <utility>

namespace lab {

listCellSteps::listCellSteps(const std::string& strand) : queued_{firstListCell(strand)} {}

listgen::cell listCellSteps::next() {
    listgen::cell shown = queued_.front();
    queued_.pop_front();
    queued_.push_back(listgen::frontDaughter(shown));
    queued_.push_back(listgen::backDaughter(shown));
    return shown;
}

treeCellSteps::treeCellSteps(std::string strand) : strand_(std::move(strand)) {}

template <typename MakeCell>
treeCellView treeCellSteps::make(const treegen::component* handedIn, const MakeCell& madeBy) {
    const pictureGroups handedInGroups = groupsOf(handedIn);
    const std::string handedInJson = jsonOf(handedIn);
    {
        const runtime::standardOutputCaught setAside;  // the cell prints itself as it is made
        queued_.push_back(madeBy());
    }
    const treegen::cell& newest = queued_.back();
    // Replication put the two new strands between the two the cell was given.
    const std::vector<std::string> given = {newest.dna.front(), newest.dna.back()};
    return treeCellView{
        ++made_, given, handedInGroups, handedInJson, treegen::compositor().composeComposite2(newest.dna.front()),
        newest};
}

treeCellView treeCellSteps::next() {
    if (made_ == 0) {
        treegen::composite* firstPicture = treegen::compositor().composeComposite1(strand_);
        return make(firstPicture, [&] {
            return treegen::cell({strand_, genes::partnerStrand(strand_)}, firstPicture);
        });
    }
    if (!dividing_) {
        dividing_ = queued_.front();
        queued_.pop_front();
        return make(dividing_->daughterImage1, [&] { return treegen::firstDaughter(*dividing_); });
    }
    const treegen::cell working = *dividing_;
    dividing_.reset();
    return make(working.daughterImage2, [&] { return treegen::secondDaughter(working); });
}

void walkListCells(const std::string& strand, int count, const std::function<void(int, const listgen::cell&)>& visit) {
    listCellSteps steps(strand);
    for (int number = 1; number <= count; ++number) {
        // Between cells, as the loop tests do: every cell handed on so far is whole.
        runtime::betweenCells(static_cast<unsigned long long>(number - 1));
        visit(number, steps.next());
    }
    // Every cell asked for is out: the run is done, whatever memory is left.
    runtime::markWholeCells(static_cast<unsigned long long>(count));
}

void walkTreeCells(const std::string& strand, int count, const std::function<void(const treeCellView&)>& visit) {
    treeCellSteps steps(strand);
    // A division hands on two cells: the first is whole once the second is begun.
    int begun = 0;
    const runtime::cellsBegunCounted counted(&begun);
    const auto handOnNext = [&] {
        begun = steps.made() + 1;
        visit(steps.next());
    };
    handOnNext();
    while (steps.made() < count) {
        runtime::betweenCells(static_cast<unsigned long long>(steps.made()));
        handOnNext();
        handOnNext();
    }
    runtime::markWholeCells(static_cast<unsigned long long>(steps.made()));
}

}  // namespace lab
