#include "treegen/cell.h"

#include "genes/gencz.h"
#include "treegen/compositor.h"

#include <iostream>
#include <utility>

namespace treegen {

int cell::Number;

namespace {

// The window that both replication genes are made from: the eighth gene of the strand.
std::string replicationWindow(const std::string& strand) {
    return strand.substr(63, 9);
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
    image->addComponent(maker.composeComposite2(dna[0]));
    image->eraseComponent(image->components.begin());
    std::cout << "Picture 2:\n\n";
    printStrands();
    image->displayImage();

    daughterImage1 = maker.composeComposite1(dna[0]);
    daughterImage2 = maker.composeComposite1(dna[0]);
    image->eraseComponent(image->components.begin());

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

// S0, S1, ... becomes S0, complement(S0), complement(S1), S1, ...
void cell::replicate() {
    std::vector<std::string> made;
    made.push_back(genes::gencz(replicationWindow(dna[0]), dna[0]).complement);
    made.push_back(genes::gencz(replicationWindow(dna[0]), dna[1]).complement);
    dna.insert(dna.begin() + 1, std::make_move_iterator(made.begin()),
               std::make_move_iterator(made.end()));
}

}  // namespace treegen
