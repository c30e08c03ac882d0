// The endless programs' block pool beside the C library's allocator, on the patterns the
// programs have: list nodes made and kept (the tree), and generations of mixed blocks freed
// and made again (the list).
#include "allocator/block_pool.h"
#include "platform/platform.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

struct poolAllocator {
    std::unique_ptr<allocator::blockPool> pool = std::make_unique<allocator::blockPool>(platform::mapAlignedMemory);
    void* allocate(std::size_t bytes) { return pool->allocate(bytes); }
    // Every block released here came from the pool, which must take it back.
    void release(void* block) {
        if (!pool->release(block)) {
            std::abort();
        }
    }
};

struct libraryAllocator {
    static void* allocate(std::size_t bytes) { return std::malloc(bytes); }
    static void release(void* block) { std::free(block); }
};

// 24-byte blocks made and kept, as the tree's list nodes are; the memory grows as it runs.
template <typename Allocator>
void keptListNodes(benchmark::State& state) {
    Allocator allocator;
    std::vector<void*> kept;
    for (auto _ : state) {
        void* node = allocator.allocate(24);
        benchmark::DoNotOptimize(node);
        kept.push_back(node);
    }
    for (void* node : kept) {
        allocator.release(node);
    }
}

// A generation of 1000 blocks of 8 to 800 bytes freed and made again, as each list division
// frees the mother's lists and makes the daughters'.
template <typename Allocator>
void generationsOfMixedBlocks(benchmark::State& state) {
    Allocator allocator;
    std::vector<void*> generation(1000);
    const auto sizeOf = [](std::size_t index) { return 8 + (index * 67) % 793; };
    for (std::size_t i = 0; i < generation.size(); ++i) {
        generation[i] = allocator.allocate(sizeOf(i));
    }
    for (auto _ : state) {
        for (std::size_t i = 0; i < generation.size(); ++i) {
            allocator.release(generation[i]);
            generation[i] = allocator.allocate(sizeOf(i + 1));
            benchmark::DoNotOptimize(generation[i]);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(generation.size()));
    for (void* block : generation) {
        allocator.release(block);
    }
}

}  // namespace

BENCHMARK_TEMPLATE(keptListNodes, poolAllocator);
BENCHMARK_TEMPLATE(keptListNodes, libraryAllocator);
BENCHMARK_TEMPLATE(generationsOfMixedBlocks, poolAllocator);
BENCHMARK_TEMPLATE(generationsOfMixedBlocks, libraryAllocator);

BENCHMARK_MAIN();
