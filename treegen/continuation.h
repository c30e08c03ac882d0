#pragma once

#include <cstddef>

namespace treegen {

// The loop test of the division driver, made before every division with the number of
// cells made so far. It is the one thing the capped and the endless program do
// differently: each links its own definition.
bool keepDividing(int cellsMade, std::size_t maximumQueued);

// Whether the variant asks, before its first cell, that stop requests only be noted (see
// runtime::watchStopRequests): the endless programs do, so that they end on a whole cell; the
// capped ones leave Ctrl-C ending them at once, at the prompt too.
extern const bool watchesStopRequests;

}  // namespace treegen
