#pragma once

#include "genes/genb.h"

#include <string>

namespace genes {

// A protein gene that also makes two marker molecules: the second and third characters it is given.
class gencb : public genb {
public:
    gencb(std::string window, char first, char second, char third);

    char product1;
    char product2;
};

}  // namespace genes
