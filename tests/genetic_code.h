#pragma once

#include <map>
#include <string>
#include <vector>

namespace testing_support {

// The standard genetic code written by amino acid, as a textbook lists it: all 64 codons,
// the three stop codons under '-'.
extern const std::map<char, std::vector<std::string>> codonsByAminoAcid;

}  // namespace testing_support
