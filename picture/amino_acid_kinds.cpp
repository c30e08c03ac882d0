/*
 * Sorts one-letter amino acid codes into side-chain groups and gives each group its printed name.
 * The four strings hold each of the twenty codes once, so the order in which they are searched
 * does not change the result.
 */
#include "picture/amino_acid_kinds.h"

#include <string_view>

namespace picture {

sideChain sideChainOf(char code) {
    constexpr std::string_view nonPolar = "AVLIMFWPG";
    constexpr std::string_view polar = "STCYNQ";
    constexpr std::string_view positive = "KRH";
    constexpr std::string_view negative = "DE";
    if (code == '-') {
        return sideChain::stop;
    }
    if (nonPolar.find(code) != std::string_view::npos) {
        return sideChain::nonPolar;
    }
    if (polar.find(code) != std::string_view::npos) {
        return sideChain::polar;
    }
    if (positive.find(code) != std::string_view::npos) {
        return sideChain::positive;
    }
    if (negative.find(code) != std::string_view::npos) {
        return sideChain::negative;
    }
    // Lower-case letters end here too, since the search is by exact character.
    return sideChain::unknown;
}

std::string sideChainName(sideChain kind) {
    switch (kind) {
    case sideChain::nonPolar: return "non-polar";
    case sideChain::polar: return "polar";
    case sideChain::positive: return "charged +";
    case sideChain::negative: return "charged -";
    case sideChain::stop: return "stop";
    // Leaves the switch for the shared return, which also serves a value outside the enumeration.
    case sideChain::unknown: break;
    }
    return "other";
}

}  // namespace picture
