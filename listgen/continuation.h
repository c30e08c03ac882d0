#pragma once

#include <cstddef>

namespace listgen {

// The loop test of the division driver, made before every division with the number of
// cells queued. It is the one thing the capped and the endless program do differently:
// each links its own definition.
bool keepDividing(std::size_t queued, std::size_t maximumQueued);

// Whether the variant asks, before its first cell, that stop requests only be noted (see
// runtime::watchStopRequests): the endless programs do, so that they end on a whole cell; the
// capped ones leave Ctrl-C ending them at once, at the prompt too.
extern const bool watchesStopRequests;

}  // namespace listgen
