#include "listgen/cp.h"

#include "genes/helix.h"
#include "listgen/continuation.h"
#include "listgen/printing.h"

#include <cstddef>
#include <iostream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace listgen {
namespace {

// A list of s elements is cut after its first s / 2; the back half takes the odd one. The
// mother is not needed afterwards, so her elements are moved rather than copied, into lists
// that already have room for what the daughter will add.
template <typename T>
std::vector<T> movedRange(std::vector<T>& list, std::size_t first, std::size_t last, std::size_t room) {
    std::vector<T> half;
    half.reserve(last - first + room);
    half.insert(half.end(), std::make_move_iterator(list.begin() + static_cast<std::ptrdiff_t>(first)),
                std::make_move_iterator(list.begin() + static_cast<std::ptrdiff_t>(last)));
    return half;
}

template <typename T>
std::vector<T> frontHalf(std::vector<T>& list, std::size_t room = productsPerConstruction) {
    return movedRange(list, 0, list.size() / 2, room);
}

template <typename T>
std::vector<T> backHalf(std::vector<T>& list, std::size_t room = productsPerConstruction) {
    return movedRange(list, list.size() / 2, list.size(), room);
}

cell frontDaughter(cell& mother) {
    return cell(frontHalf(mother.dna, genes::helixStrands), frontHalf(mother.rnaA),
                frontHalf(mother.rnaB), frontHalf(mother.proteinA), frontHalf(mother.proteinB),
                frontHalf(mother.proteinC), frontHalf(mother.moleculeX), frontHalf(mother.moleculeY),
                frontHalf(mother.moleculeZ));
}

cell backDaughter(cell& mother) {
    return cell(backHalf(mother.dna, genes::helixStrands), backHalf(mother.rnaA),
                backHalf(mother.rnaB), backHalf(mother.proteinA), backHalf(mother.proteinB),
                backHalf(mother.proteinC), backHalf(mother.moleculeX), backHalf(mother.moleculeY),
                backHalf(mother.moleculeZ));
}

}  // namespace

cp::cp(cell working) {
    cells.push_back(working);
    while (keepDividing(cells.size(), cells.max_size())) {
        // The front cell leaves the queue right after, so it is moved rather than copied.
        working = std::move(cells.front());
        printCell(std::cout, cells.size(), working);
        cells.pop_front();

        cell front = frontDaughter(working);
        cell back = backDaughter(working);
        cells.push_back(std::move(front));
        cells.push_back(std::move(back));
    }
}

}  // namespace listgen
