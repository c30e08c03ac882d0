#include "listgen/printing.h"

#include <vector>

namespace listgen {
namespace {

// Every element followed by one blank, the list by an empty line.
template <typename T>
void printList(std::ostream& out, const std::vector<T>& list) {
    for (const T& element : list) {
        out << element << ' ';
    }
    out << "\n\n";
}

}  // namespace

void printCell(std::ostream& out, std::size_t number, const cell& printed) {
    out << "\nCell " << number << "\n\n";
    printList(out, printed.dna);
    printList(out, printed.rnaA);
    printList(out, printed.rnaB);
    printList(out, printed.proteinA);
    printList(out, printed.proteinB);
    printList(out, printed.proteinC);
    printList(out, printed.moleculeX);
    printList(out, printed.moleculeY);
    printList(out, printed.moleculeZ);
}

}  // namespace listgen
