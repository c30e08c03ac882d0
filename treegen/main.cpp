#include "runtime/key.h"
#include "runtime/program.h"
#include "runtime/stop_request.h"
#include "treegen/continuation.h"
#include "treegen/cp.h"
#include "treegen/first_cell.h"

int main(int /*argc*/, char** argv) {
    return runtime::runCellProgram(
        argv[0],
        [] {
            // From before the first cell, so that even it is finished before a stop is honoured.
            if (treegen::watchesStopRequests) {
                runtime::watchStopRequests();
            }
            const treegen::cp driver(treegen::firstCell());
            runtime::promptForKey();
        },
        runtime::cellPrinting::whileMade);
}
