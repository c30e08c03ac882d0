#pragma once

#include "lab/cell_walk.h"
#include "lab/options.h"
#include "listgen/cell.h"

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace lab {

// Equal molecules in a row: the molecule once, with how many times it stands there.
struct moleculeRun {
    std::string molecule;
    std::size_t times = 1;
};

// One named line of a cell's readable form.
struct readableLine {
    enum class showing {
        heading,    // what the lines below it, one step deeper, belong to
        strand,     // a strand, in genes of nine bases
        molecules,  // runs of molecules: transcripts or markers
        proteins,   // runs of proteins, one letter an amino acid
        empty,      // a picture that holds nothing
    };
    int depth = 1;  // 1 under the cell's heading "Cell <number>"
    std::string label;
    showing shows = showing::heading;
    std::vector<std::string> genes;  // a strand's
    std::vector<moleculeRun> runs;   // molecules' and proteins'
    std::string readFrom;            // proteins': the RNA they were read from, where there is one
    // A strand's: made by pairing when the cell replicated, rather than one of the two strands
    // the cell was made with. Replication puts the two new strands after the first.
    bool madeByReplication = false;
};

// An amino acid's one-letter code and its name, for the cell's key.
struct aminoAcidNamed {
    char code;
    std::string name;
};

// The readable form of a cell, made from the cell's objects: every line named, strands one a
// line in genes of nine bases, a run of equal molecules written once with how many times it
// stands there, proteins with the RNA they were read from, and a key to the amino acids its
// proteins hold (in the order of the alphabet, a dash last).
struct readableCell {
    int number = 0;
    std::vector<readableLine> lines;
    std::vector<aminoAcidNamed> key;
};
[[nodiscard]] readableCell readableFormOf(int number, const listgen::cell& shown);
[[nodiscard]] readableCell readableFormOf(const treeCellView& shown);

// What the two daughters of cell `number` receive as it divides, before each makes molecules
// of its own: under a heading for each daughter (cells 2 x number and 2 x number + 1), its two
// strands, each named by the mother's strand it is (old or new there), then for list cells the
// front or the back half of each of the mother's lists, for tree cells the picture the mother
// made for it, as the daughters `first` and `second` were made with it.
struct treeCellStart {
    std::vector<std::string> given;  // the two strands
    pictureGroups handedIn;          // the picture, group by group
};
[[nodiscard]] readableCell readableDivisionOf(int number, const listgen::cell& mother);
[[nodiscard]] readableCell readableDivisionOf(int number, const treeCellStart& first, const treeCellStart& second);

// The readable form as text: "Cell <number>", each line indented two blanks a step, the key,
// then an empty line.
[[nodiscard]] std::string asText(const readableCell& cell);
// The readable form as one JSON object, on one line.
[[nodiscard]] std::string asJson(const readableCell& cell);

// The text of a list or a tree cell's readable form.
[[nodiscard]] std::string readableListCell(int number, const listgen::cell& shown);
[[nodiscard]] std::string readableTreeCell(const treeCellView& shown);

// Grows the cells of a generation from `strand`, as the exact text shows them (see
// walkListCells and walkTreeCells), and writes each in its readable form: as text, where a
// run of list cells ends with the line of unprintedListCells; or as JSON, an array with one
// cell's object a line.
void writeReadableCells(std::ostream& out, generation shown, const std::string& strand, int count, format form);

// The line the readable form ends a run of list cells with: the cells made but never printed.
// Every division makes two cells, so after cell `printed` cells printed + 1 to 2 * printed + 1
// wait in the queue.
[[nodiscard]] std::string unprintedListCells(std::size_t printed);

}  // namespace lab
