#pragma once

#include "treegen/component.h"

#include <string>
#include <vector>

namespace treegen {

// A cell that shows itself in pictures. Constructing it is its whole life: it takes the
// next number, prints three numbered pictures of itself, prepares a picture for each of
// its two daughters and replicates its strands. Copies share the pictures.
class cell {
public:
    cell(std::vector<std::string> dna, composite* image);

    std::vector<std::string> dna;
    composite* image;                     // its own picture, emptied while it is made
    composite* daughterImage1 = nullptr;  // the picture of its first daughter
    composite* daughterImage2 = nullptr;  // the picture of its second daughter

    // How many cells have been made so far, and so the number of the newest one.
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the tree cells' counter, class-wide by design
    static int Number;

private:
    void printStrands() const;
};

}  // namespace treegen
