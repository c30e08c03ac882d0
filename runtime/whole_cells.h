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

// Where cells print themselves while they are made, the count of cells begun so far (the tree
// cell's class-wide number, raised as each cell starts): every cell before the last one begun
// has returned from its making, so it is whole, marked or not. A loop test names it; nullptr
// for none.
void countCellsBegunIn(const int* begun);

// Names a count of cells begun for as long as it lives, for a walk through cells that keeps its
// own count.
class cellsBegunCounted {
public:
    explicit cellsBegunCounted(const int* begun) { countCellsBegunIn(begun); }
    ~cellsBegunCounted() { countCellsBegunIn(nullptr); }
    cellsBegunCounted(const cellsBegunCounted&) = delete;
    cellsBegunCounted& operator=(const cellsBegunCounted&) = delete;
    cellsBegunCounted(cellsBegunCounted&&) = delete;
    cellsBegunCounted& operator=(cellsBegunCounted&&) = delete;
};

// The cells known whole by that count: one fewer than those begun (0 where none is named).
[[nodiscard]] unsigned long long cellsWholeByCountBegun();

// From now on marks note how much output `measure` counts (nullptr: none), and the count
// starts again from no mark.
using outputMeasure = unsigned long long (*)();
void measureOutputAtMarks(outputMeasure measure);

}  // namespace runtime
