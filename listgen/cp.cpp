/*
 * Divides cells from a queue until keepDividing says no, printing each mother before she is split.
 * One cell leaves and two join, so the queue grows by one a division, and its length serves as the
 * printed number: 1, 2, 3 and so on.
 */
#include "listgen/cp.h"

#include "listgen/continuation.h"
#include "listgen/printing.h"

#include <cstddef>
#include <iostream>
#include <string>
#include <vector>

namespace listgen {

cell frontDaughter(const cell& mother) {
    return cell(frontHalf(mother.dna), frontHalf(mother.rnaA), frontHalf(mother.rnaB), frontHalf(mother.proteinA),
                frontHalf(mother.proteinB), frontHalf(mother.proteinC), frontHalf(mother.moleculeX),
                frontHalf(mother.moleculeY), frontHalf(mother.moleculeZ));
}

cell backDaughter(const cell& mother) {
    return cell(backHalf(mother.dna), backHalf(mother.rnaA), backHalf(mother.rnaB), backHalf(mother.proteinA),
                backHalf(mother.proteinB), backHalf(mother.proteinC), backHalf(mother.moleculeX),
                backHalf(mother.moleculeY), backHalf(mother.moleculeZ));
}

cp::cp(cell working) {
    cells.push_back(working);
    while (keepDividing(cells.size(), cells.max_size())) {
        // Copied out, because pop_front destroys the element that a reference would point to.
        working = cells.front();
        printCell(std::cout, cells.size(), working);
        cells.pop_front();

        const cell front = frontDaughter(working);
        const cell back = backDaughter(working);
        // Front before back: this order decides which daughter is printed first.
        cells.push_back(front);
        cells.push_back(back);
    }
}

}  // namespace listgen
