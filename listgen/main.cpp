#include "listgen/cp.h"
#include "listgen/first_cell.h"
#include "listgen/printing.h"
#include "runtime/key.h"
#include "runtime/program.h"

int main(int /*argc*/, char** argv) {
    return runtime::runCellProgram(
        argv[0],
        [] {
            const listgen::cp driver(listgen::firstCell());
            runtime::promptForKey();
        },
        [] { return static_cast<unsigned long long>(listgen::lastCellPrinted()); });
}
