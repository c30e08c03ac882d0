#pragma once

#include "genes/genb.h"

#include <string>

namespace genes {

// A protein gene that also makes one marker molecule: the third character it is given.
class genca : public genb {
public:
    genca(std::string window, char first, char second, char third);

    char product;
};

}  // namespace genes
