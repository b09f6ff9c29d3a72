// Saving and loading a project of 16 PES layers of 5,000 stitches each (the bytes only, no disk),
// with a headless layer list.
#include <benchmark/benchmark.h>

#include "design/Document.h"
#include "design/ProjectFile.h"
#include "formats/ThreadPalette.h"

namespace {

PESData layer(int k) {
    PESData l;
    for (int b = 0; b < 5; ++b) {
        StitchBlock block;
        // Cycles through colour indices 1 to 64: k = 63 with b = 1 gives 64 % 64 + 1 = 1.
        block.colorIndex = static_cast<uint8_t>((k + b) % 64 + 1);
        block.color = threadColor(block.colorIndex);
        for (int i = 0; i < 1000; ++i) {
            Stitch s;
            s.x = (i * 13 + k * 50) % 1200 - 600;
            s.y = (i / 20) * 8 + b * 100 - 400;
            block.stitches.push_back(s);
        }
        l.blocks.push_back(block);
    }
    l.computeBounds();
    l.prepareImportedPES();
    // Each layer is shifted by its own offset (k = 3 moves it by 30, -30), and its bounds are then
    // computed again for the moved stitches.
    l.translate(k * 10, -k * 10);
    l.computeBounds();
    return l;
}

void BM_SaveLoad16(benchmark::State& state) {
    Document doc, loaded;
    for (int k = 0; k < 16; ++k)
        doc.appendLayer(layer(k), "l");
    std::size_t size = 0;
    for (auto _ : state) {
        const std::vector<uint8_t> bytes = projectBytes(doc, 130, 180);
        size = bytes.size();
        // Every iteration loads into the same Document, and DoNotOptimize keeps the load's result
        // from being discarded.
        benchmark::DoNotOptimize(loadProject(loaded, bytes));
    }
    // The size reported is that of the last saved project.
    state.counters["bytes"] = double(size);
}
BENCHMARK(BM_SaveLoad16)->Unit(benchmark::kMillisecond);

}  // namespace
