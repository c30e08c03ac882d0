#include "listgen/cp.h"

#include "listgen/continuation.h"
#include "listgen/printing.h"

#include <cstddef>
#include <iostream>
#include <string>
#include <vector>

namespace listgen {
namespace {

// A list of s elements is cut after its first s / 2; the back half takes the odd one.
template <typename T>
std::vector<T> frontHalf(const std::vector<T>& list) {
    const auto middle = list.begin() + static_cast<std::ptrdiff_t>(list.size() / 2);
    return std::vector<T>(list.begin(), middle);
}

template <typename T>
std::vector<T> backHalf(const std::vector<T>& list) {
    const auto middle = list.begin() + static_cast<std::ptrdiff_t>(list.size() / 2);
    return std::vector<T>(middle, list.end());
}

}  // namespace

cp::cp(cell working) {
    cells.push_back(working);
    while (keepDividing(cells.size(), cells.max_size())) {
        working = cells.front();
        printCell(std::cout, cells.size(), working);
        cells.pop_front();

        const cell front(frontHalf(working.dna), frontHalf(working.rnaA), frontHalf(working.rnaB),
                         frontHalf(working.proteinA), frontHalf(working.proteinB), frontHalf(working.proteinC),
                         frontHalf(working.moleculeX), frontHalf(working.moleculeY), frontHalf(working.moleculeZ));
        const cell back(backHalf(working.dna), backHalf(working.rnaA), backHalf(working.rnaB),
                        backHalf(working.proteinA), backHalf(working.proteinB), backHalf(working.proteinC),
                        backHalf(working.moleculeX), backHalf(working.moleculeY), backHalf(working.moleculeZ));
        cells.push_back(front);
        cells.push_back(back);
    }
}

}  // namespace listgen
