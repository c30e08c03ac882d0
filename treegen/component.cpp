#include "treegen/component.h"

#include <iostream>
#include <string>
#include <utility>

namespace treegen {

component::~component() = default;

monomer::monomer(char symbol_) : symbol(symbol_) {}

// Pictures print many short pieces, so they use the stream's unformatted put and write,
// which skip the formatting an insertion (<<) prepares for every piece. Leaves end in a
// blank, so the leaves of one group run together on one line.
void monomer::displayImage() const {
    std::cout.put(symbol).put(' ');
}

polymer::polymer(std::string sequence_) : sequence(std::move(sequence_)) {}

void polymer::displayImage() const {
    std::cout.write(sequence.data(), static_cast<std::streamsize>(sequence.size())).put(' ');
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
    std::cout.write("\n\n", 2);
}

}  // namespace treegen
