#pragma once

namespace runtime {

// Called by the loop tests, before every division, with the number of cells printed so far:
// there every one of them is whole. A stop for lack of memory names the last whole cell from
// the latest mark (see runCellProgram). A new program starts from no mark; a test that runs
// drivers on its own marks 0 first.
void markWholeCells(unsigned long long count);

// The count of the latest mark.
[[nodiscard]] unsigned long long wholeCellsMarked();

// The latest mark: how many cells were whole, and how much output there was then.
struct wholeCellsMark {
    unsigned long long cells = 0;
    unsigned long long outputTaken = 0;
};
[[nodiscard]] wholeCellsMark latestWholeCellsMark();

// From now on marks note how much output `measure` counts (nullptr: none), and the count
// starts again from no mark.
using outputMeasure = unsigned long long (*)();
void measureOutputAtMarks(outputMeasure measure);

}  // namespace runtime
