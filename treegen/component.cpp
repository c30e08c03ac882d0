#include "treegen/component.h"

#include <cstddef>
#include <iostream>
#include <streambuf>
#include <string>
#include <utility>

namespace treegen {

namespace {

// Pictures print many short pieces, so they go straight to the stream's buffer rather than
// through a formatted insertion each. A buffer that takes less than all of a piece marks the
// stream bad, as an insertion would.
void print(const char* text, std::size_t length) {
    std::streambuf* buffer = std::cout.rdbuf();
    const auto count = static_cast<std::streamsize>(length);
    if (buffer == nullptr || buffer->sputn(text, count) != count) {
        std::cout.setstate(std::ios::badbit);
    }
}

// A leaf's character and the blank after it take the buffer's inline path for single characters.
void print(char character) {
    using traits = std::char_traits<char>;
    std::streambuf* buffer = std::cout.rdbuf();
    if (buffer == nullptr || traits::eq_int_type(buffer->sputc(character), traits::eof())) {
        std::cout.setstate(std::ios::badbit);
    }
}

}  // namespace

component::~component() = default;

monomer::monomer(char symbol_) : symbol(symbol_) {}

// Leaves end in a blank, so the leaves of one group run together on one line.
void monomer::displayImage() const {
    print(symbol);
    print(' ');
}

polymer::polymer(std::string sequence_) : sequence(std::move(sequence_)) {}

void polymer::displayImage() const {
    print(sequence.data(), sequence.size());
    print(' ');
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
    print("\n\n", 2);
}

}  // namespace treegen
