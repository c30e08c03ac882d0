#pragma once

#include <string>

namespace picture {

// What an amino acid's side chain is like, as biology lessons group the twenty: the picture
// draws each group in a shape and colour of its own. A stop is no amino acid: it ends a chain.
enum class sideChain { nonPolar, polar, positive, negative, stop, unknown };

[[nodiscard]] sideChain sideChainOf(char code);

// The group's name as the picture's key writes it ("non-polar", "charged +", ...).
[[nodiscard]] std::string sideChainName(sideChain kind);

}  // namespace picture
