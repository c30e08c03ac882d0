#pragma once

#include <array>
#include <string>

// What the genes make of a strand, worked out here from the rules of pairing, transcription
// and the genetic code, for the expected text of any first strand.
namespace testing_support {

struct strandProducts {
    std::string strand;
    std::string partner;
    std::string transcript0;  // of gene 0
    std::string transcript1;
    std::string protein2;  // of gene 2
    std::string protein3;
    std::string protein4;
    std::array<std::string, 3> longProteins;  // of the 27 bases from 3, 6 and 9
};

strandProducts productsOf(const std::string& strand);

// The products of the built-in strand, as the worked examples of the rules give them.
const strandProducts& referenceProducts();

}  // namespace testing_support
