#include "listgen/printing.h"

#include <array>
#include <charconv>
#include <string>
#include <vector>

namespace listgen {
namespace {

std::size_t lastPrinted = 0;

void appendElement(std::string& text, const std::string& element) {
    text += element;
    text += ' ';
}

void appendElement(std::string& text, char element) {
    text += element;
    text += ' ';
}

template <typename T>
void appendList(std::string& text, const std::vector<T>& list) {
    for (const T& element : list) {
        appendElement(text, element);
    }
    text += "\n\n";
}

}  // namespace

void printCell(std::ostream& out, std::size_t number, const cell& printed) {
    // The block is assembled first and written in one piece: one stream call per cell
    // instead of one per element. The text is kept for the next cell to reuse its room.
    static std::string text;
    text.clear();

    std::array<char, 24> digits{};
    const auto converted = std::to_chars(digits.data(), digits.data() + digits.size(), number);
    text += "\nCell ";
    text.append(digits.data(), converted.ptr);
    text += "\n\n";

    appendList(text, printed.dna);
    appendList(text, printed.rnaA);
    appendList(text, printed.rnaB);
    appendList(text, printed.proteinA);
    appendList(text, printed.proteinB);
    appendList(text, printed.proteinC);
    appendList(text, printed.moleculeX);
    appendList(text, printed.moleculeY);
    appendList(text, printed.moleculeZ);

    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    lastPrinted = number;
}

std::size_t lastCellPrinted() {
    return lastPrinted;
}

}  // namespace listgen
