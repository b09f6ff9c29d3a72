// The stitch rasteriser (raster/), on every core of the machine:
//  - BM_RasterLayer: a layer of 100,000 stitches (the one of render_bench, about 20 x 15 cm)
//    drawn into a 2048 x 2048 picture at 1 pixel per 0.1 mm, as the editor's layer textures
//    are; the aim is under 16 ms in the normal look and 30 ms in 3D on 2 cores.
//  - BM_RasterDesign1M: the synthetic design of 1,000,000 stitches (bench/SyntheticDesign.h)
//    drawn whole at 1 pixel per 0.1 mm on white, as mes-cli render draws it (without decoding
//    and PNG; bench/cli-render-timing.sh times the whole command).
// Arguments: the look (0 normal, 1 3D) and the worker threads (0 one per core; 1 shows the
// processor time of the whole work, as CPU time counts only the calling thread).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "bench/SyntheticDesign.h"
#include "formats/ThreadPalette.h"
#include "raster/StitchRaster.h"

namespace {

// A satin-like zigzag over about 20 x 15 cm in 10 colour runs of 10,000 stitches.
std::vector<StitchBlock> bigLayer() {
    std::vector<StitchBlock> blocks;
    for (int b = 0; b < 10; ++b) {
        StitchBlock block;
        block.colorIndex = static_cast<uint8_t>(b + 1);
        block.color = threadColor(b + 1);
        for (int i = 0; i < 10000; ++i) {
            Stitch s;
            const int n = b * 10000 + i;
            s.x = (n * 7) % 2000 - 1000 + ((i % 2) ? 30 : 0);
            s.y = (n / 140) % 1500 - 750;
            block.stitches.push_back(s);
        }
        blocks.push_back(block);
    }
    return blocks;
}

raster::Look lookOf(const benchmark::State& state) {
    return state.range(0) == 1 ? raster::Look::ThreeD : raster::Look::Normal;
}

void BM_RasterLayer(benchmark::State& state) {
    const std::vector<StitchBlock> blocks = bigLayer();
    raster::RasterOptions options;
    options.look = lookOf(state);
    options.threads = int(state.range(1));
    const raster::StitchRaster raster(options);
    raster::RasterImage image(2048, 2048);
    // As the editor places a layer in its texture: 2.5 units of margin.
    const raster::RasterView view{1.0, -1000 - 2.5, -750 - 2.5};
    for (auto _ : state) {
        raster.render({&blocks}, view, image.target());
        benchmark::DoNotOptimize(image.rgba.data());
    }
    state.counters["stitches/s"] =
        benchmark::Counter(100000.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RasterLayer)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_RasterDesign1M(benchmark::State& state) {
    const std::vector<StitchBlock> blocks = bench::satinColumns(1000000, 10);
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    for (const StitchBlock& b : blocks)
        for (const Stitch& s : b.stitches) {
            minX = std::min(minX, s.x);
            minY = std::min(minY, s.y);
            maxX = std::max(maxX, s.x);
            maxY = std::max(maxY, s.y);
        }
    raster::RasterOptions options;
    options.look = lookOf(state);
    options.threads = int(state.range(1));
    options.background = {255, 255, 255, 255};
    const raster::StitchRaster raster(options);
    raster::RasterImage image(maxX - minX + 20, maxY - minY + 20);
    const raster::RasterView view{1.0, minX - 10.0, minY - 10.0};
    for (auto _ : state) {
        raster.render({&blocks}, view, image.target());
        benchmark::DoNotOptimize(image.rgba.data());
    }
    state.counters["pixels"] = double(image.width) * image.height;
}
BENCHMARK(BM_RasterDesign1M)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
