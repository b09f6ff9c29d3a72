// Reading and writing 1,000,000 stitches (10 colour runs of satin columns with a jump every 200
// stitches, bench/SyntheticDesign.h) in every format of the registry; compare with
// pes_write_bench and pes_decode_bench for PES through the editor's own path.
//
// Run: build/bin/formats_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only
// and read the medians.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/SyntheticDesign.h"
#include "formats/FormatRegistry.h"

namespace {

const std::vector<StitchBlock>& design() {
    static const std::vector<StitchBlock> blocks = bench::satinColumns(1000000, 10);
    return blocks;
}

void BM_Write(benchmark::State& state, const FormatEntry* f) {
    const DesignWriteInput in{&design(), 300, 300, "bench"};
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::vector<uint8_t> file = f->write(in);
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
    state.counters["file_bytes"] = static_cast<double>(bytes);
}

void BM_Read(benchmark::State& state, const FormatEntry* f) {
    const std::vector<uint8_t> file = f->write(DesignWriteInput{&design(), 300, 300, "bench"});
    std::size_t stitches = 0;
    for (auto _ : state) {
        DesignRead d = f->read(file.data(), file.size());
        stitches = 0;
        for (const StitchBlock& b : d.blocks)
            stitches += b.stitches.size();
        benchmark::DoNotOptimize(d.blocks.data());
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
    state.counters["stitches_read"] = static_cast<double>(stitches);
}

// One pair of benchmarks per format that is both read and written.
const bool kRegistered = [] {
    for (const FormatEntry& f : formatRegistry()) {
        if (!f.read || !f.write)
            continue;
        benchmark::RegisterBenchmark((std::string("BM_Write/") + f.name).c_str(), BM_Write, &f)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("BM_Read/") + f.name).c_str(), BM_Read, &f)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
