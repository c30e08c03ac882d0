#include "treegen/cell.h"

#include "genes/gencz.h"
#include "genes/window.h"
#include "treegen/compositor.h"

#include <algorithm>
#include <cstddef>
#include <iostream>
#include <iterator>
#include <utility>

namespace treegen {

int cell::Number;

namespace {

// Both replication genes are made from the eighth gene of the first strand.
constexpr std::size_t replicationGene = 7;

// The first strand, or none in a cell that was given no strands at all.
const std::string& firstStrand(const std::vector<std::string>& dna) {
    static const std::string noStrand;
    return dna.empty() ? noStrand : dna.front();
}

// Unlinks the picture's first element; a picture handed in empty has none to give up.
void eraseFirst(composite& picture) {
    if (!picture.components.empty()) {
        picture.eraseComponent(picture.components.begin());
    }
}

}  // namespace

cell::cell(std::vector<std::string> dna_, composite* image_)
    : dna(std::move(dna_)), image(image_) {
    ++Number;
    std::cout << "Cell " << Number << "\n\n" << "Picture 1:\n\n";
    printStrands();
    image->displayImage();

    // The picture handed in gives way to a picture of the cell's own long proteins.
    compositor maker;
    image->addComponent(maker.composeComposite2(firstStrand(dna)));
    eraseFirst(*image);
    std::cout << "Picture 2:\n\n";
    printStrands();
    image->displayImage();

    daughterImage1 = maker.composeComposite1(firstStrand(dna));
    daughterImage2 = maker.composeComposite1(firstStrand(dna));
    eraseFirst(*image);

    replicate();
    std::cout << "Picture 3:\n\n";
    printStrands();
    image->displayImage();
    daughterImage1->displayImage();
    daughterImage2->displayImage();
}

// One strand a line, then an empty line; every line end reaches the screen at once.
void cell::printStrands() const {
    for (const std::string& strand : dna) {
        std::cout << strand << std::endl;
    }
    std::cout << std::endl;
}

// S0, S1, ... becomes S0, complement(S0), complement(S1), S1, ... A cell is always given a
// helix of two strands; of a lone strand only its own complement is made.
void cell::replicate() {
    std::vector<std::string> made;
    for (std::size_t strand = 0; strand < std::min<std::size_t>(dna.size(), 2); ++strand) {
        made.push_back(genes::gencz(genes::geneWindow(dna[0], replicationGene), dna[strand]).complement);
    }
    if (!made.empty()) {
        dna.insert(dna.begin() + 1, std::make_move_iterator(made.begin()),
                   std::make_move_iterator(made.end()));
    }
}

}  // namespace treegen
