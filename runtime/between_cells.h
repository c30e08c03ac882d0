#pragma once

namespace runtime {

// What a program that runs under a memory budget and stop requests does between two cells:
// ends the run if the budget is spent (memoryBudgetSpent) or a stop was asked for (see
// ensureMemoryBudget and honourStopRequest).
void honourBudgetAndStopRequests();

// The same, after marking the cells printed whole so far (see markWholeCells): what the
// endless programs' loop tests do before every division.
void betweenCells(unsigned long long wholeCells);

}  // namespace runtime
