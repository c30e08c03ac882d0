/*
 * Gets a pooled region's memory straight from the platform layer's aligned mapping.
 */
#include "console/platform.h"
#include "console/pooled_new.h"

namespace console {

void* mapPooledRegion(std::size_t bytes) {
    return platform::mapAlignedMemory(bytes);
}

}  // namespace console
