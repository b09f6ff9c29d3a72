/*
 * Makes streaming SDL textures for layers and fills them with pixels from the stitch rasterizer.
 * Layers above asyncFromStitches stitches go to a background worker, and the rest are drawn at
 * once. Each draw request gives the texture a new stamp, and each result carries the stamp it was
 * made for. upload writes a result only when its stamp matches the texture's latest, and drops
 * older ones. textures_ maps ids to weak pointers, so collectFinished can find a finished job's
 * texture, drop results whose texture is gone and prune dead entries.
 */
#include "render/RasterTextureMaker.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/Log.h"
#include "design/PESData.h"

namespace {

constexpr int kTextureSize = 2048;

}  // namespace

RasterTexture::RasterTexture(uint64_t i)
    : RenderTexture(SDL_PIXELFORMAT_BGRA32, SDL_TEXTUREACCESS_STREAMING), id(i) {}

RasterTextureMaker::RasterTextureMaker() = default;

RasterTextureMaker::~RasterTextureMaker() = default;

raster::Look RasterTextureMaker::lookFor(int displayMode) {
    switch (displayMode) {
        case 1:
            return raster::Look::ThreeD;
        case 2:
            return raster::Look::Lines;
        default:
            return raster::Look::Normal;
    }
}

RasterJob RasterTextureMaker::jobFor(const PESData& layer, int displayMode) {
    RasterJob job;
    job.look = lookFor(displayMode);
    // A scale of zero or below falls back to 1.
    const double s = layer.offScreenScale > 0.0f ? double(layer.offScreenScale) : 1.0;
    job.view.scale = s;
    // The origin lies about 2.5 units before the layer's minimum: for minX 10, round(-7.5) is -8,
    // so originX is 8 and minX lands at 2 * s pixels.
    job.view.originX = -std::round(2.5 - double(layer.minX));
    job.view.originY = -std::round(2.5 - double(layer.minY));
    // Bounds plus 5 units of margin at scale s, plus 2 pixels, clamped to 1..2048: 100 units at
    // scale 3 give ceil(315) + 2 = 317.
    const double w = (double(std::max(layer.boundsWidth, 0)) + 5.0) * s;
    const double h = (double(std::max(layer.boundsHeight, 0)) + 5.0) * s;
    job.width = int(std::clamp(std::ceil(w) + 2.0, 1.0, double(kTextureSize)));
    job.height = int(std::clamp(std::ceil(h) + 2.0, 1.0, double(kTextureSize)));
    job.blocks = layer.blocks;
    // Red and blue are swapped in each block's colour for the texture's BGRA32 format.
    for (StitchBlock& b : job.blocks)
        std::swap(b.color.r, b.color.b);
    return job;
}

std::shared_ptr<LayerTexture> RasterTextureMaker::create() {
    if (failTextures)
        return nullptr;
    auto t = std::make_shared<RasterTexture>(++nextId_);
    if (!t->isValid()) {
        GUI_LogError("SDLSmartTexture") << "SDL_CreateTexture fail";
        return nullptr;
    }
    // Kept by id as a weak pointer, so a finished job can find its texture without keeping it
    // alive.
    textures_[t->id] = t;
    return t;
}

void RasterTextureMaker::draw(const PESData& layer, LayerTexture& texture, int displayMode) {
    auto* t = dynamic_cast<RasterTexture*>(&texture);
    if (!t)
        return;
    // The new stamp makes any result still pending for this texture stale, so upload will drop it.
    t->stamp = ++nextStamp_;
    // A layer without stitches shows nothing (the canvas skips it); a pending picture of what it
    // held before must not arrive later.
    if (layer.stitchCount <= 0 || layer.blocks.empty())
        return;
    RasterJob job = jobFor(layer, displayMode);
    job.key = t->id;
    job.stamp = t->stamp;
    if (layer.stitchCount > asyncFromStitches) {
        // A new texture's pixels are undefined until written: transparent while it waits.
        if (t->shown == 0) {
            // A zero-filled buffer is fully transparent, and it is written only while nothing has
            // been shown yet (shown 0).
            const std::vector<uint8_t> clear(std::size_t(job.width) * std::size_t(job.height) * 4);
            const SDL_Rect rect = {0, 0, job.width, job.height};
            SDL_UpdateTexture(t->texture, &rect, clear.data(), job.width * 4);
        }
        worker_.submit(std::move(job));
        return;
    }
    upload(*t, renderRasterJob(job));
}

void RasterTextureMaker::upload(RasterTexture& t, const RasterResult& r) {
    // Stale stamps and empty pixel buffers count as dropped; a failed SDL update is only logged
    // and leaves shown as it was.
    if (r.stamp != t.stamp || r.pixels.empty()) {
        ++dropped;
        return;
    }
    const SDL_Rect rect = {0, 0, r.width, r.height};
    if (SDL_UpdateTexture(t.texture, &rect, r.pixels.data(), r.width * 4) != 0) {
        GUI_LogError("layer texture") << SDL_GetError();
        return;
    }
    t.shown = r.stamp;
    ++uploads;
}

void RasterTextureMaker::collectFinished() {
    for (const RasterResult& r : worker_.takeFinished()) {
        auto it = textures_.find(r.key);
        // The weak pointer fails to lock once the texture is destroyed.
        std::shared_ptr<RasterTexture> t = it != textures_.end() ? it->second.lock() : nullptr;
        if (!t) {
            ++dropped;  // the texture is gone
            continue;
        }
        upload(*t, r);
    }
    // Forget textures that are gone.
    for (auto it = textures_.begin(); it != textures_.end();)
        it = it->second.expired() ? textures_.erase(it) : std::next(it);
}
