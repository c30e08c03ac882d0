#include "genes/gena.h"
#include "genes/genb.h"
#include "genes/genca.h"
#include "genes/gencb.h"
#include "genes/gencz.h"

#include "genes/bases.h"

#include <utility>

namespace genes {

// The window is this gene's own copy, so it becomes the transcript where it stands.
gena::gena(std::string window) : rna(std::move(window)) {
    transcribeInPlace(rna);
}

genb::genb(std::string window) : gena(std::move(window)), protein(translate(rna)) {}

// The first character only completes the common signature of the marker genes.
genca::genca(std::string window, char /*first*/, char /*second*/, char third)
    : genb(std::move(window)), product(third) {}

gencb::gencb(std::string window, char /*first*/, char second, char third)
    : genb(std::move(window)), product1(second), product2(third) {}

gencz::gencz(std::string window, std::string strand) : genb(std::move(window)), complement(std::move(strand)) {
    complementInPlace(complement);
}

}  // namespace genes
