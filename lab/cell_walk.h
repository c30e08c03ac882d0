#pragma once

#include "lab/picture_reading.h"
#include "listgen/cell.h"
#include "treegen/cell.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lab {

// What a tree cell showed in its three pictures, read from the objects. Making a cell changes
// the picture it was handed, so that one is read before.
struct treeCellView {
    int number;
    std::vector<std::string> given;          // the strands of pictures 1 and 2
    pictureGroups handedIn;                  // picture 1's picture, group by group
    std::string handedInJson;                // and as JSON
    const treegen::component* longProteins;  // picture 2's picture, made again by the compositor
    const treegen::cell& made;               // picture 3: its strands, its own and its daughters' pictures
};

// The list cells grown from a strand, one at a time in the order the list driver shows them:
// the oldest cell is shown, then divides; its daughters queue behind.
class listCellSteps {
public:
    explicit listCellSteps(const std::string& strand);
    [[nodiscard]] listgen::cell next();

private:
    std::deque<listgen::cell> queued_;
};

// The tree cells grown from a strand, one at a time in the order the tree driver makes them:
// the first cell, then the oldest waiting cell's two daughters. The cells' own printing is
// set aside. Each counts its own cells, so two can grow side by side (the cells' class-wide
// Number counts them all). A view holds on to its cell until that cell divides.
class treeCellSteps {
public:
    explicit treeCellSteps(std::string strand);
    [[nodiscard]] treeCellView next();
    [[nodiscard]] int made() const { return made_; }

private:
    template <typename MakeCell>
    treeCellView make(const treegen::component* handedIn, const MakeCell& madeBy);

    std::string strand_;
    std::deque<treegen::cell> queued_;       // made, and waiting to divide
    std::optional<treegen::cell> dividing_;  // the cell whose second daughter comes next
    int made_ = 0;
};

// Grows the cells of a generation from `strand` as its driver divides them and hands each one
// the exact text shows to `visit`: list cells 1 to `count`; tree cells until `count` are made,
// two at a time. Between cells, where every cell handed on is whole, the memory budget and stop
// requests are honoured as the loop tests do.
void walkListCells(const std::string& strand, int count, const std::function<void(int, const listgen::cell&)>& visit);
void walkTreeCells(const std::string& strand, int count, const std::function<void(const treeCellView&)>& visit);

}  // namespace lab
