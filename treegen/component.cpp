#include "treegen/component.h"

#include "runtime/stream_pieces.h"

#include <iostream>
#include <string>
#include <utility>

namespace treegen {

component::~component() = default;

monomer::monomer(char symbol_) : symbol(symbol_) {}

// Pictures print many short pieces: writePiece puts each straight into the output's buffer,
// as `std::cout << piece` would but without its setup for every piece. Leaves end in a blank,
// so the leaves of one group run together on one line.
void monomer::displayImage() const {
    runtime::writePiece(std::cout, symbol);
    runtime::writePiece(std::cout, ' ');
}

polymer::polymer(std::string sequence_) : sequence(std::move(sequence_)) {}

void polymer::displayImage() const {
    runtime::writePiece(std::cout, sequence);
    runtime::writePiece(std::cout, ' ');
}

void composite::addComponent(component* added) {
    components.push_back(added);
}

void composite::eraseComponent(std::list<component*>::iterator position) {
    components.erase(position);
}

// Every group closes with two line ends; they are not flushed here.
void composite::displayImage() const {
    for (const component* element : components) {
        element->displayImage();
    }
    runtime::writePiece(std::cout, "\n\n");
}

}  // namespace treegen
