/*
 * The lab's entry point: reads the options, then prints the help, prints a setup or grows cells in
 * the form asked for. Bad options end the program before anything is printed to standard output.
 * The other three paths run inside runtime::runCellProgram, which is also told how cells are
 * printed. For the exact text, printCellsUntil sets the count that the loop tests read, while the
 * other forms are handed the count directly.
 */
#include "lab/card.h"
#include "lab/cells_to_print.h"
#include "lab/first_cells.h"
#include "lab/options.h"
#include "lab/readable_form.h"
#include "lab/structured_form.h"
#include "listgen/cp.h"
#include "picture/drawn_cell.h"
#include "platform/platform.h"
#include "runtime/command_line.h"
#include "runtime/program.h"
#include "runtime/program_name.h"
#include "runtime/stop_request.h"
#include "runtime/whole_cells.h"
#include "treegen/cp.h"

#include "genes/reference_strand.h"

#include <array>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The order of the tests matters: svg is settled first, and labels come before the structured
// forms because labelled cells can be JSON too. What is left is the exact text. An empty strand
// stands for the built-in one.
void growCells(const lab::labOptions& options) {
    const std::string strand = options.strand.empty() ? std::string(genes::referenceStrand) : options.strand;
    if (options.form == lab::format::svg && options.division) {
        picture::writeDivisionPicture(std::cout, options.shown, strand, options.cells);
    } else if (options.form == lab::format::svg) {
        picture::writeCellPicture(std::cout, options.shown, strand, options.cells, options.highlighted);
    } else if (options.labels) {
        lab::writeReadableCells(std::cout, options.shown, strand, options.cells, options.form);
    } else if (options.form != lab::format::text) {
        // A card's code, as this program writes it, names the run's setup in the results.
        const std::string card =
            options.fromCard ? lab::cardCode({options.shown, options.cells, options.edits, options.highlighted}) : "";
        lab::writeStructuredCells(std::cout, options.shown, strand, options.cells, options.form, card);
    } else if (options.shown == lab::generation::list) {
        // Nothing is called on the driver afterwards: constructing it runs the divisions, which go
        // on until keepDividing returns false.
        const listgen::cp driver(lab::firstListCell(strand));
    } else {
        const treegen::cp driver(lab::firstTreeCell(strand));
    }
}

}  // namespace

int main(int argc, char** argv) {
    // argc can be 0, and then there is no name to pass on.
    const char* invokedAs = argc > 0 ? argv[0] : nullptr;
    const lab::parsedOptions parsed = lab::parseOptions(runtime::argumentsOf(argc, argv));
    if (!parsed.error.empty()) {
        std::array<char, runtime::maximumNameLength + 1> name{};
        std::cerr << runtime::programName(invokedAs, name.data(), name.size()) << ": " << parsed.error << '\n';
        return platform::statusForMain(lab::exitBadInput);
    }
    const lab::labOptions& options = parsed.options;
    // Help is tested before the setup, so --help wins when both are given.
    if (options.help) {
        return runtime::runCellProgram(
            invokedAs, [] { std::cout << lab::helpText(); }, runtime::cellPrinting::whileMade);
    }
    if (options.setup) {
        return runtime::runCellProgram(
            invokedAs, [&options] { std::cout << lab::setupJson(options); }, runtime::cellPrinting::whileMade);
    }

    lab::printCellsUntil(options.cells);
    return runtime::runCellProgram(
        invokedAs,
        [&options] {
            runtime::watchStopRequests();
            growCells(options);
        },
        // The readable and structured forms build each cell's text as they write it, so only
        // plain list cells are whole once begun.
        options.shown == lab::generation::list && !options.labels && options.form == lab::format::text
            ? runtime::cellPrinting::wholeAtDivision
            : runtime::cellPrinting::whileMade,
        static_cast<unsigned long long>(options.cells));
}
