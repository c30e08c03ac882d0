#pragma once

#include <string>

namespace lab {

// The name of the amino acid a protein's one-letter code stands for ("histidine" for 'H'),
// or, for '-', what a dash in a protein means; empty for any other character.
std::string aminoAcidName(char code);

}  // namespace lab
