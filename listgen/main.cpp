#include "console/key.h"
#include "console/program.h"
#include "listgen/cp.h"
#include "listgen/first_cell.h"
#include "listgen/printing.h"

int main(int /*argc*/, char** argv) {
    return console::runCellProgram(
        argv[0],
        [] {
            const listgen::cell first = listgen::firstCell();
            const listgen::cp driver(first);
            console::promptForKey();
        },
        [] { return static_cast<unsigned long long>(listgen::lastCellPrinted()); });
}
