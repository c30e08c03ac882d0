#pragma once

#include <cstddef>

namespace listgen {

// The loop test of the division driver, made before every division with the number of
// cells queued. It is the one thing the capped and the endless program do differently:
// each links its own definition.
bool keepDividing(std::size_t queued, std::size_t maximumQueued);

}  // namespace listgen
