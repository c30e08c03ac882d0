#include "console/key.h"
#include "console/program.h"
#include "treegen/cp.h"
#include "treegen/first_cell.h"

int main(int /*argc*/, char** argv) {
    return console::runCellProgram(
        argv[0],
        [] {
            const treegen::cp driver(treegen::firstCell());
            console::promptForKey();
        },
        [] { return static_cast<unsigned long long>(treegen::lastCellPrinted()); });
}
