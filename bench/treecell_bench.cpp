#include "genes/helix.h"
#include "genes/reference_strand.h"
#include "runtime/standard_output.h"
#include "treegen/cell.h"
#include "treegen/compositor.h"

#include <benchmark/benchmark.h>

#include <iostream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

// Pictures are kept until the program ends, so these benchmarks grow memory as they run.

void composeComposite1(benchmark::State& state) {
    treegen::compositor maker;
    const std::string strand = genes::referenceStrand;
    for (auto _ : state) {
        benchmark::DoNotOptimize(maker.composeComposite1(strand));
    }
}

void composeComposite2(benchmark::State& state) {
    treegen::compositor maker;
    const std::string strand = genes::referenceStrand;
    for (auto _ : state) {
        benchmark::DoNotOptimize(maker.composeComposite2(strand));
    }
}

// Accepts and forgets everything written to it.
class nullBuffer : public std::streambuf {
protected:
    int_type overflow(int_type character) override { return traits_type::not_eof(character); }
    std::streamsize xsputn(const char* /*text*/, std::streamsize count) override { return count; }
};

// One tree cell made and printed, its output sent nowhere.
void treeCellConstruction(benchmark::State& state) {
    nullBuffer nowhere;
    const runtime::standardOutputTo redirect(nowhere);
    treegen::compositor maker;
    const std::string reference = genes::referenceStrand;
    const std::vector<std::string> strands = {reference, genes::partnerStrand(reference)};
    for (auto _ : state) {
        const treegen::cell made(strands, maker.composeComposite1(strands[0]));
        benchmark::DoNotOptimize(made.daughterImage2);
    }
}

BENCHMARK(composeComposite1);
BENCHMARK(composeComposite2);
BENCHMARK(treeCellConstruction);

}  // namespace

BENCHMARK_MAIN();
