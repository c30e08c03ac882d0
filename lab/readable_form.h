#pragma once

#include "lab/options.h"

#include <set>
#include <string>

namespace lab {

// The readable form of a generation's cells, made from their exact text line by line: every
// line named, strands one a line in genes of nine bases, a run of equal molecules written
// once with how many times it stands there, and after each cell a key to the amino acids
// its proteins hold.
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
    std::string keyToAminoAcids();

    generation shown_;
    int linesOfCell_ = 0;  // list cells: lists read since the heading
    int picture_ = 0;      // tree cells: the picture under way, 1 to 3
    int strandsOfPicture_ = 0;
    bool inGroups_ = false;  // tree cells: the picture's strands are behind
    int groupsOfPicture_ = 0;
    std::set<char> aminoAcids_;  // the codes in the cell's proteins so far
};

}  // namespace lab
