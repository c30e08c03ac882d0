#pragma once

#include "treegen/component.h"

#include "captured_output.h"

#include <string>

namespace testing_support {

// What a component prints on standard output.
inline std::string printed(const treegen::component& shown) {
    const capturedOutput output;
    shown.displayImage();
    return output.text();
}

}  // namespace testing_support
