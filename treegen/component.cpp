#include "treegen/component.h"

#include <iostream>
#include <string>
#include <utility>

namespace treegen {

component::~component() = default;

monomer::monomer(char symbol_) : symbol(symbol_) {}

// Leaves end in a blank, so the leaves of one group run together on one line.
void monomer::displayImage() const {
    std::cout << symbol << ' ';
}

polymer::polymer(std::string sequence_) : sequence(std::move(sequence_)) {}

void polymer::displayImage() const {
    std::cout << sequence << ' ';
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
    std::cout << "\n\n";
}

}  // namespace treegen
