/*
 * Records the count of whole cells before checking the budget and stop requests, since either
 * check can end the run.
 */
#include "runtime/between_cells.h"

#include "runtime/memory_budget.h"
#include "runtime/stop_request.h"
#include "runtime/whole_cells.h"

namespace runtime {

void honourBudgetAndStopRequests() {
    ensureMemoryBudget();
    honourStopRequest();
}

void betweenCells(unsigned long long wholeCells) {
    markWholeCells(wholeCells);
    honourBudgetAndStopRequests();
}

}  // namespace runtime
