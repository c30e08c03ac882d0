#include "console/key.h"
#include "console/program.h"
#include "listgen/cp.h"
#include "listgen/first_cell.h"
#include "listgen/printing.h"

int main(int /*argc*/, char** argv) {
    return console::runCellProgram(
        argv[0],
        [] {
            const listgen::cp driver(listgen::firstCell());
            console::promptForKey();
        },
        [] { return static_cast<unsigned long long>(listgen::lastCellPrinted()); });
}
