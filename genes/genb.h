#pragma once

#include "genes/gena.h"

#include <string>

namespace genes {

// A protein gene: the transcript is translated codon by codon, through to its end.
class genb : public gena {
public:
    explicit genb(std::string window);

    std::string protein;
};

}  // namespace genes
