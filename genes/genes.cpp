#include "genes/gena.h"
#include "genes/genb.h"
#include "genes/genca.h"
#include "genes/gencb.h"
#include "genes/gencz.h"

#include "genes/bases.h"

#include <utility>

namespace genes {

gena::gena(std::string window) {
    appendTranscript(window, rna);
}

genb::genb(std::string window) : gena(std::move(window)) {
    appendTranslation(rna, protein);
}

// The first character only completes the common signature of the marker genes.
genca::genca(std::string window, char /*first*/, char /*second*/, char third)
    : genb(std::move(window)), product(third) {}

gencb::gencb(std::string window, char /*first*/, char second, char third)
    : genb(std::move(window)), product1(second), product2(third) {}

gencz::gencz(std::string window, std::string strand) : genb(std::move(window)) {
    appendComplement(strand, complement);
}

}  // namespace genes
