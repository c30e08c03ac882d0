#include "runtime/whole_cells.h"

namespace runtime {
namespace {

struct markKeeping {
    wholeCellsMark latest;
    outputMeasure measure = nullptr;
    const int* begun = nullptr;
};

// Program-wide because the loop tests, whose form the drivers fix, reach it only this way.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): set by the loop tests
markKeeping marks;

}  // namespace

void markWholeCells(unsigned long long count) {
    marks.latest.cells = count;
    marks.latest.outputTaken = marks.measure != nullptr ? marks.measure() : 0;
}

unsigned long long wholeCellsMarked() {
    return marks.latest.cells;
}

wholeCellsMark latestWholeCellsMark() {
    return marks.latest;
}

void countCellsBegunIn(const int* begun) {
    marks.begun = begun;
}

unsigned long long cellsWholeByCountBegun() {
    return marks.begun != nullptr && *marks.begun > 0 ? static_cast<unsigned long long>(*marks.begun) - 1 : 0;
}

void measureOutputAtMarks(outputMeasure measure) {
    marks = markKeeping{wholeCellsMark{}, measure, nullptr};
}

}  // namespace runtime
