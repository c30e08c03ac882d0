#include "listgen/printing.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

namespace listgen {
namespace {

// The number of the last cell printed in full. Program-wide because the runner's message
// on running out of memory needs it, and the driver, which the design shapes as a constructor
// that never returns, has no other way to hand it out.
std::size_t lastPrinted = 0;

constexpr std::string_view listEnd = "\n\n";

std::size_t printedLength(const std::string& element) {
    return element.size() + 1;
}

std::size_t printedLength(char /*element*/) {
    return 2;
}

char* put(char* out, const std::string& element) {
    return std::copy(element.begin(), element.end(), out);
}

char* put(char* out, char element) {
    *out = element;
    return out + 1;
}

template <typename T>
std::size_t printedLength(const std::vector<T>& list) {
    std::size_t length = listEnd.size();
    for (const T& element : list) {
        length += printedLength(element);
    }
    return length;
}

template <typename T>
char* put(char* out, const std::vector<T>& list) {
    for (const T& element : list) {
        out = put(out, element);
        *out++ = ' ';
    }
    return std::copy(listEnd.begin(), listEnd.end(), out);
}

// Applies `action` to the nine lists in member order.
template <typename Action>
void forEachList(const cell& printed, Action action) {
    action(printed.dna);
    action(printed.rnaA);
    action(printed.rnaB);
    action(printed.proteinA);
    action(printed.proteinB);
    action(printed.proteinC);
    action(printed.moleculeX);
    action(printed.moleculeY);
    action(printed.moleculeZ);
}

}  // namespace

void printCell(std::ostream& out, std::size_t number, const cell& printed) {
    // The block is laid out in one piece of memory and written with one stream call: one
    // call per cell instead of one per element.
    std::string text;

    std::array<char, 24> digits{};
    const auto converted = std::to_chars(digits.data(), digits.data() + digits.size(), number);
    const std::string_view heading(digits.data(), static_cast<std::size_t>(converted.ptr - digits.data()));
    constexpr std::string_view headingStart = "\nCell ";

    std::size_t length = headingStart.size() + heading.size() + listEnd.size();
    forEachList(printed, [&length](const auto& list) { length += printedLength(list); });
    text.resize(length);

    char* cursor = text.data();
    cursor = std::copy(headingStart.begin(), headingStart.end(), cursor);
    cursor = std::copy(heading.begin(), heading.end(), cursor);
    cursor = std::copy(listEnd.begin(), listEnd.end(), cursor);
    forEachList(printed, [&cursor](const auto& list) { cursor = put(cursor, list); });

    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    lastPrinted = number;
}

std::size_t lastCellPrinted() {
    return lastPrinted;
}

void forgetCellsPrinted() {
    lastPrinted = 0;
}

}  // namespace listgen
