/*
 * Times five gene functions on a window of the reference strand, at lengths 9 and 27. Each
 * benchmark cuts its window before the timed loop, so that copy is not measured.
 */
#include "genes/gena.h"
#include "genes/genb.h"
#include "genes/genca.h"
#include "genes/gencb.h"
#include "genes/gencz.h"
#include "genes/reference_strand.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The window length is the benchmark's argument: 9 (a gene) or 27 (a long protein).
std::string window(const benchmark::State& state) {
    // Skips three bases, so 9 gives positions 3 to 11; substr cuts the window short without
    // complaint where the strand ends sooner.
    return std::string(genes::referenceStrand).substr(3, static_cast<std::size_t>(state.range(0)));
}

void gena(benchmark::State& state) {
    const std::string bases = window(state);
    for (auto _ : state) {
        // Handing over one field of the result keeps the compiler from dropping the call as
        // unused.
        benchmark::DoNotOptimize(genes::gena(bases).rna);
    }
}

void genb(benchmark::State& state) {
    const std::string bases = window(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(genes::genb(bases).protein);
    }
}

void genca(benchmark::State& state) {
    const std::string bases = window(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(genes::genca(bases, 'U', 'V', 'X').product);
    }
}

void gencb(benchmark::State& state) {
    const std::string bases = window(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(genes::gencb(bases, 'W', 'Y', 'Z').product2);
    }
}

void gencz(benchmark::State& state) {
    const std::string bases = window(state);
    // The whole strand goes in beside the window, so its length is the same for both arguments.
    const std::string strand = genes::referenceStrand;
    for (auto _ : state) {
        benchmark::DoNotOptimize(genes::gencz(bases, strand).complement);
    }
}

BENCHMARK(gena)->Arg(9)->Arg(27);
BENCHMARK(genb)->Arg(9)->Arg(27);
BENCHMARK(genca)->Arg(9)->Arg(27);
BENCHMARK(gencb)->Arg(9)->Arg(27);
BENCHMARK(gencz)->Arg(9)->Arg(27);

}  // namespace

BENCHMARK_MAIN();
