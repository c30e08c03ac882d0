#pragma once

#include "allocator/block_pool.h"

#include <cstddef>

// The endless programs' operator new and delete (pooled_new.cpp), and the two things a reader
// or a test may want of them.
namespace allocator {

// Where the pool behind operator new takes its regions: the system's memory in the programs
// (pooled_regions.cpp). A test program links a source of its own in its place.
void* mapPooledRegion(std::size_t bytes);

// The pool behind operator new, for its figures.
const blockPool& pooledBlocks();

}  // namespace allocator
