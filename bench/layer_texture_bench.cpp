// Drawing one layer's texture again after an edit, on SDL's dummy video driver (the software
// renderer): a layer of 100,000 stitches (the raster_bench layer, about 20 x 15 cm, so scale 1
// in its 2048 x 2048 texture), by the rasteriser's maker (RasterTextureMaker, drawn at once on
// the calling thread and its workers, then uploaded) and, for comparison, by the sprite
// renderer (RenderTextureMaker). The aim: under 16 ms in the normal look, 30 ms in 3D.
// Argument: the display mode (0 normal, 1 3D, 2 underlay). Real time, and the CPU time of the
// whole process (the rasteriser's workers included).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "design/PESData.h"
#include "formats/ThreadPalette.h"
#include "gui/Globals.h"
#include "render/LayerTextures.h"
#include "render/RasterTextureMaker.h"
#include "render/StitchRenderer.h"

namespace {

PESData bigLayer() {
    PESData l;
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
        l.appendBlock(block);
    }
    l.computeBounds();
    return l;
}

bool startRenderer() {
    if (GUI_renderer)
        return true;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return false;
    SDL_Window* w = SDL_CreateWindow("bench", 0, 0, 1024, 673, SDL_WINDOW_HIDDEN);
    GUI_renderer =
        w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE) : nullptr;
    return GUI_renderer != nullptr;
}

template <class Maker>
void drawLayerTexture(benchmark::State& state, Maker& maker) {
    if (!startRenderer()) {
        state.SkipWithError("no renderer");
        return;
    }
    const int mode = int(state.range(0));
    PESData layer = bigLayer();
    layer.offScreenScale =
        LayerTextures::offScreenScaleFor(layer.boundsWidth, layer.boundsHeight, mode);
    std::shared_ptr<LayerTexture> texture = maker.create();
    if (!texture) {
        state.SkipWithError("no texture");
        return;
    }
    for (auto _ : state)
        maker.draw(layer, *texture, mode);
    state.counters["stitches"] = double(layer.stitchCount);
    state.counters["scale"] = layer.offScreenScale;
}

void BM_RasterTextureMaker(benchmark::State& state) {
    RasterTextureMaker maker;
    maker.asyncFromStitches = 1 << 30;  // at once, to be timed
    drawLayerTexture(state, maker);
}
BENCHMARK(BM_RasterTextureMaker)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

void BM_SpriteTextureMaker(benchmark::State& state) {
    RenderTextureMaker maker;
    drawLayerTexture(state, maker);
}
BENCHMARK(BM_SpriteTextureMaker)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace
