#pragma once

#include "runtime/standard_output.h"

namespace testing_support {

// Collects what is written to std::cout while it exists.
using capturedOutput = runtime::standardOutputCaught;

}  // namespace testing_support
