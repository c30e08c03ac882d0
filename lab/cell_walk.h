#pragma once

#include "lab/picture_reading.h"
#include "listgen/cell.h"
#include "treegen/cell.h"

#include <functional>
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

// Grows the cells of a generation from `strand` as its driver divides them and hands each one
// the exact text shows to `visit`: list cells 1 to `count`; tree cells until `count` are made,
// two at a time. The cells' own printing is set aside. Between cells, where every cell handed
// on is whole, the memory budget and stop requests are honoured as the loop tests do.
void walkListCells(const std::string& strand, int count, const std::function<void(int, const listgen::cell&)>& visit);
void walkTreeCells(const std::string& strand, int count, const std::function<void(const treeCellView&)>& visit);

}  // namespace lab
