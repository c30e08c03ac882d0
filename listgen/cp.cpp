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
// mother is not needed afterwards: her back halves are moved into new lists that have room
// for what the daughter will add, and then her lists, cut short, are the front daughter's.
template <typename T>
std::vector<T> backHalf(std::vector<T>& list, std::size_t room = productsPerConstruction) {
    const auto middle = list.begin() + static_cast<std::ptrdiff_t>(list.size() / 2);
    std::vector<T> half;
    half.reserve(static_cast<std::size_t>(list.end() - middle) + room);
    half.insert(half.end(), std::make_move_iterator(middle), std::make_move_iterator(list.end()));
    return half;
}

template <typename T>
std::vector<T> frontHalf(std::vector<T>& list, std::size_t room = productsPerConstruction) {
    std::vector<T> half = std::move(list);
    half.resize(half.size() / 2);
    half.reserve(half.size() + room);
    return half;
}

// Takes the back halves of the mother's lists: call before frontDaughter.
cell backDaughter(cell& mother) {
    return cell(backHalf(mother.dna, genes::helixStrands), backHalf(mother.rnaA), backHalf(mother.rnaB),
                backHalf(mother.proteinA), backHalf(mother.proteinB), backHalf(mother.proteinC),
                backHalf(mother.moleculeX), backHalf(mother.moleculeY), backHalf(mother.moleculeZ));
}

// Takes what is left of the mother's lists.
cell frontDaughter(cell& mother) {
    return cell(frontHalf(mother.dna, genes::helixStrands), frontHalf(mother.rnaA), frontHalf(mother.rnaB),
                frontHalf(mother.proteinA), frontHalf(mother.proteinB), frontHalf(mother.proteinC),
                frontHalf(mother.moleculeX), frontHalf(mother.moleculeY), frontHalf(mother.moleculeZ));
}

}  // namespace

cp::cp(cell working) {
    cells.push_back(std::move(working));
    while (keepDividing(cells.size(), cells.max_size())) {
        // The front cell leaves the queue right after, so it is moved rather than copied.
        working = std::move(cells.front());
        printCell(std::cout, cells.size(), working);
        cells.pop_front();

        cell back = backDaughter(working);
        cell front = frontDaughter(working);
        cells.push_back(std::move(front));
        cells.push_back(std::move(back));
    }
}

}  // namespace listgen
