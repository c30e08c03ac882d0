#pragma once

#include "genes/genb.h"

#include <string>

namespace genes {

// A protein gene that also pairs a whole strand base by base, which is how a double helix replicates.
// The complement depends on the strand alone, the protein on the window alone.
class gencz : public genb {
public:
    gencz(std::string window, std::string strand);

    std::string complement;
};

}  // namespace genes
