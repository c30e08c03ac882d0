#include "treegen/cell.h"

#include "genes/helix.h"
#include "treegen/compositor.h"

#include <iostream>
#include <utility>

namespace treegen {

// The numbering is program-wide: every cell made, wherever it waits, takes the next number.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the tree cells' counter, class-wide by design
int cell::Number;

namespace {

// Unlinks the picture's first element; a picture handed in empty has none to give up.
void eraseFirst(composite& picture) {
    if (!picture.components.empty()) {
        picture.eraseComponent(picture.components.begin());
    }
}

}  // namespace

cell::cell(std::vector<std::string> dna_, composite* image_) : dna(std::move(dna_)), image(image_) {
    ++Number;
    std::cout << "Cell " << Number << "\n\n"
              << "Picture 1:\n\n";
    printStrands();
    image->displayImage();

    // The picture handed in gives way to a picture of the cell's own long proteins.
    compositor maker;
    image->addComponent(maker.composeComposite2(genes::firstStrand(dna)));
    eraseFirst(*image);
    std::cout << "Picture 2:\n\n";
    printStrands();
    image->displayImage();

    daughterImage1 = maker.composeComposite1(genes::firstStrand(dna));
    daughterImage2 = maker.composeComposite1(genes::firstStrand(dna));
    eraseFirst(*image);

    // S0, S1 becomes S0, complement(S0), complement(S1), S1.
    genes::replicateHelix(dna);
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

}  // namespace treegen
