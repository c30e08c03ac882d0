#include "runtime/key.h"
#include "runtime/program.h"
#include "treegen/cp.h"
#include "treegen/first_cell.h"

int main(int /*argc*/, char** argv) {
    return runtime::runCellProgram(
        argv[0],
        [] {
            const treegen::cp driver(treegen::firstCell());
            runtime::promptForKey();
        },
        [] { return static_cast<unsigned long long>(treegen::lastCellPrinted()); });
}
