#include "genes/reference_strand.h"
#include "listgen/cell.h"
#include "listgen/first_cell.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// One daughter as the driver makes it: two strands and ten of each molecule, to which the
// cell adds ten more of each and two strands.
void listCellConstruction(benchmark::State& state) {
    const listgen::cell mother = listgen::firstCell();
    const auto firstHalf = [](const auto& list) {
        return std::vector<typename std::decay_t<decltype(list)>::value_type>(
            list.begin(), list.begin() + static_cast<std::ptrdiff_t>(list.size() / 2));
    };
    for (auto _ : state) {
        listgen::cell daughter(firstHalf(mother.dna), firstHalf(mother.rnaA), firstHalf(mother.rnaB),
                               firstHalf(mother.proteinA), firstHalf(mother.proteinB), firstHalf(mother.proteinC),
                               firstHalf(mother.moleculeX), firstHalf(mother.moleculeY), firstHalf(mother.moleculeZ));
        benchmark::DoNotOptimize(daughter.dna.data());
    }
}

BENCHMARK(listCellConstruction);

}  // namespace

BENCHMARK_MAIN();
