#include "listgen/continuation.h"
#include "listgen/cp.h"
#include "listgen/first_cell.h"
#include "runtime/key.h"
#include "runtime/program.h"
#include "runtime/stop_request.h"

int main(int /*argc*/, char** argv) {
    return runtime::runCellProgram(
        argv[0],
        [] {
            // From before the first cell, so that even it is finished before a stop is honoured.
            if (listgen::watchesStopRequests) {
                runtime::watchStopRequests();
            }
            const listgen::cp driver(listgen::firstCell());
            runtime::promptForKey();
        },
        runtime::cellPrinting::wholeAtDivision);
}
