#pragma once

#include <string>

namespace genes {

// A gene that is transcribed: its window of DNA becomes a strand of RNA.
class gena {
public:
    explicit gena(std::string window);

    std::string rna;
};

}  // namespace genes
