#include "listgen/printing.h"

#include <string>
#include <vector>

namespace listgen {
namespace {

// The number of the last cell printed in full. Program-wide because the runner's message
// on running out of memory needs it, and the driver, a constructor that never returns in the
// endless programs, has no other way to hand it out.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): read by the new-handler's message
std::size_t lastPrinted = 0;

void append(std::string& text, const std::string& element) {
    text += element;
}

void append(std::string& text, char element) {
    text += element;
}

// Every element followed by one blank, the list by an empty line.
template <typename T>
void appendList(std::string& text, const std::vector<T>& list) {
    for (const T& element : list) {
        append(text, element);
        text += ' ';
    }
    text += "\n\n";
}

}  // namespace

void printCell(std::ostream& out, std::size_t number, const cell& printed) {
    // The block is gathered in one string and written with one stream call: one call per cell
    // instead of one per element.
    std::string text = "\nCell " + std::to_string(number) + "\n\n";
    appendList(text, printed.dna);
    appendList(text, printed.rnaA);
    appendList(text, printed.rnaB);
    appendList(text, printed.proteinA);
    appendList(text, printed.proteinB);
    appendList(text, printed.proteinC);
    appendList(text, printed.moleculeX);
    appendList(text, printed.moleculeY);
    appendList(text, printed.moleculeZ);
    // Only a cell the stream took whole counts as printed.
    if (out.write(text.data(), static_cast<std::streamsize>(text.size()))) {
        lastPrinted = number;
    }
}

std::size_t lastCellPrinted() {
    return lastPrinted;
}

void forgetCellsPrinted() {
    lastPrinted = 0;
}

}  // namespace listgen
