/*
 * Hands the pool's region requests straight to the platform layer, keeping no state.
 */
#include "allocator/pooled_new.h"
#include "platform/platform.h"

namespace allocator {

void* mapPooledRegion(std::size_t bytes) {
    return platform::mapAlignedMemory(bytes);
}

}  // namespace allocator
