#pragma once

#include <cstddef>

namespace treegen {

// The loop test of the division driver, made before every division with the number of
// cells made so far. It is the one thing the capped and the endless program do
// differently: each links its own definition.
bool keepDividing(int cellsMade, std::size_t maximumQueued);

}  // namespace treegen
