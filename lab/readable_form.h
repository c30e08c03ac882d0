#pragma once

#include "lab/options.h"

#include <cstddef>
#include <set>
#include <string>

namespace lab {

// The readable form of a generation's cells, made from their exact text line by line: every
// line named, strands one a line in genes of nine bases, a run of equal molecules written
// once with how many times it stands there, proteins with the RNA they were read from, and
// after each cell a key to the amino acids its proteins hold.
class readableForm {
public:
    explicit readableForm(generation shown);

    // Takes one line of the exact text, without its line end; returns the readable lines it
    // gives (none for an empty line), each ending in a line end.
    std::string takeLine(const std::string& exact);

private:
    std::string listLine(const std::string& exact);
    std::string treeLine(const std::string& exact);
    std::string strandLines(const std::string& strands, const std::string& indent, int firstNumber);
    std::string molecules(const std::string& label, const std::string& exact, const std::string& indent);
    [[nodiscard]] std::string readFrom(std::size_t start, std::size_t length) const;
    [[nodiscard]] std::string fullPictureLabel(int group) const;
    [[nodiscard]] std::string longProteinLabel(int group) const;
    std::string treeStrandLine(const std::string& exact);
    std::string keyToAminoAcids();

    generation shown_;
    std::string firstStrand_;  // the cell's first strand, whose genes its proteins were read from
    int linesOfCell_ = 0;      // list cells: lists read since the heading
    int picture_ = 0;          // tree cells: the picture under way, 1 to 3
    int strandsOfPicture_ = 0;
    bool inGroups_ = false;  // tree cells: the picture's strands are behind
    int groupsOfPicture_ = 0;
    std::set<char> aminoAcids_;  // the codes in the cell's proteins so far
};

// The line the readable form ends a run of list cells with: the cells made but never printed.
// Every division makes two cells, so after cell `printed` cells printed + 1 to 2 * printed + 1
// wait in the queue.
std::string unprintedListCells(std::size_t printed);

}  // namespace lab
