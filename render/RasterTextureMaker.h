// The editor's layer textures drawn by the stitch rasteriser: the layer is drawn into a pixel
// buffer at its offScreenScale and uploaded into the top-left corner of its 2048 x 2048
// streaming texture, placed as the sprite renderer (renderStitches) placed it, so that the
// canvas and the layer list copy the same rectangles as before.
//
// Small layers are drawn at once. A layer of more stitches than asyncFromStitches would take
// longer than a frame: its blocks are copied into a job for the worker thread, the texture keeps
// its old picture meanwhile, and collectFinished (once a frame) uploads the result, unless the
// texture has been drawn again since (the result is then dropped).
//
// Pixels: the rasteriser writes R, G, B, A bytes with straight alpha, which is what
// SDL_BLENDMODE_BLEND expects. The textures are SDL_PIXELFORMAT_BGRA32 (ARGB8888 in a
// little-endian word, the renderers' own format, so copies need no conversion): the job swaps
// red and blue in its copy of the thread colours, and the bytes come out in the texture's order.
//
// The maker also owns the zoom detail (sharp pictures of zoomed-in layers) and its worker.
// Main thread only; destroy it while the renderer exists (it waits for the job being drawn).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "render/RasterWorker.h"
#include "render/RenderTexture.h"
#include "render/ZoomDetail.h"

class RasterTexture : public RenderTexture {
public:
    explicit RasterTexture(uint64_t id);
    const uint64_t id;
    uint64_t stamp = 0;  // the latest render asked for
    uint64_t shown = 0;  // the render whose picture the texture holds
};

class RasterTextureMaker : public LayerTextureMaker {
public:
    RasterTextureMaker();
    ~RasterTextureMaker() override;

    std::shared_ptr<LayerTexture> create() override;
    void draw(const PESData& layer, LayerTexture& texture, int displayMode) override;
    void collectFinished() override;
    void finishAll() override {
        worker_.waitIdle();
        collectFinished();
    }
    ZoomDetail* zoomDetail() override { return &detail_; }

    // The rasteriser's look for a display mode: 0 Normal, 1 ThreeD, 2 Lines.
    static raster::Look lookFor(int displayMode);
    // The job that draws the layer into its texture: the picture covers the layer's
    // (boundsWidth + 5) x (boundsHeight + 5) units at offScreenScale with the 2.5-unit margins,
    // design point (x, y) at texture units (x + round(2.5 - minX), y + round(2.5 - minY)), plus
    // two transparent pixels right and below (filtering may read just past the copied rectangle),
    // all within 2048 x 2048. Thread colours red and blue swapped (see above).
    static RasterJob jobFor(const PESData& layer, int displayMode);

    // Layers of more stitches than this are drawn by the worker.
    int64_t asyncFromStitches = 20000;
    bool failTextures = false;  // create gives null, as without graphics memory (tests)

    // Counters for tests and logs.
    int uploads = 0;
    int dropped = 0;
    RasterWorker& worker() { return worker_; }

private:
    void upload(RasterTexture& texture, const RasterResult& result);

    uint64_t nextId_ = 0;
    uint64_t nextStamp_ = 0;
    std::unordered_map<uint64_t, std::weak_ptr<RasterTexture>> textures_;
    ZoomDetail detail_;
    RasterWorker worker_{wakeMainLoop};  // last: stopped first, before what it reports to goes
};
