#include "raster/StitchRaster.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <system_error>
#include <thread>

#include "raster/ThreadShader.h"
#include "raster/TileBins.h"

namespace raster {

namespace {

constexpr int kTileSize = 64;
constexpr float kThreadWidth = 4.0f;  // 0.4 mm, a 40 wt embroidery thread lying flat
constexpr float kLineWidth = 1.0f;    // the Lines look: 0.1 mm

uint8_t toByte(float v) {
    return uint8_t(std::clamp(v * 255.0f + 0.5f, 0.0f, 255.0f));
}

// Draws every tile whose number `next` hands out, into the target.
void drawTiles(const TileBins& bins, const ThreadShader& shader, Rgba background,
               const PixelTarget& target, std::atomic<int>& next) {
    const int T = bins.tileSize();
    std::vector<float> buffer(std::size_t(T) * std::size_t(T) * 4);
    const float a = background.a / 255.0f;
    const float bg[4] = {background.r / 255.0f * a, background.g / 255.0f * a,
                         background.b / 255.0f * a, a};
    for (int index; (index = next.fetch_add(1)) < bins.tileCount();) {
        TileBuffer tile;
        tile.rgba = buffer.data();
        tile.x = (index % bins.columns()) * T;
        tile.y = (index / bins.columns()) * T;
        tile.w = std::min(T, target.width - tile.x);
        tile.h = std::min(T, target.height - tile.y);
        const std::size_t n = std::size_t(tile.w) * std::size_t(tile.h);
        for (std::size_t i = 0; i < n; ++i)
            std::copy(bg, bg + 4, buffer.data() + i * 4);
        for (uint32_t s : bins.bin(index))
            shader.draw(bins.segments()[s], tile);
        for (int y = 0; y < tile.h; ++y) {
            const float* src = buffer.data() + std::size_t(y) * std::size_t(tile.w) * 4;
            uint8_t* dst = target.pixels + std::ptrdiff_t(tile.y + y) * target.stride +
                           std::ptrdiff_t(tile.x) * 4;
            for (int x = 0; x < tile.w; ++x, src += 4, dst += 4) {
                const float alpha = src[3];
                if (alpha <= 0.0f) {
                    dst[0] = dst[1] = dst[2] = dst[3] = 0;
                    continue;
                }
                const float unmul = 1.0f / alpha;
                dst[0] = toByte(src[0] * unmul);
                dst[1] = toByte(src[1] * unmul);
                dst[2] = toByte(src[2] * unmul);
                dst[3] = toByte(alpha);
            }
        }
    }
}

}  // namespace

float StitchRaster::halfWidthPixels(Look look, double scale) {
    const double width = (look == Look::Lines ? kLineWidth : kThreadWidth) * scale;
    return float(std::max(width, 1.0) * 0.5);
}

bool StitchRaster::render(const StitchLayers& layers, const RasterView& view,
                          PixelTarget target) const {
    if (!target.pixels || target.width <= 0 || target.height <= 0 ||
        target.stride < std::ptrdiff_t(target.width) * 4 || !std::isfinite(view.scale) ||
        view.scale <= 0.0 || !std::isfinite(view.originX) || !std::isfinite(view.originY))
        return false;
    const float half = halfWidthPixels(options_.look, view.scale);
    TileBins bins(target.width, target.height, kTileSize);
    bins.collect(layers, view, half);
    const ThreadShader shader(options_.look, half);

    int workers = options_.threads > 0 ? options_.threads
                                       : int(std::max(1u, std::thread::hardware_concurrency()));
    workers = std::min(workers, bins.tileCount());
    std::atomic<int> next{0};
    std::vector<std::thread> pool;
    for (int i = 1; i < workers; ++i) {
        try {
            pool.emplace_back([&] { drawTiles(bins, shader, options_.background, target, next); });
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the ones running share the tiles
        }
    }
    drawTiles(bins, shader, options_.background, target, next);
    for (std::thread& t : pool)
        t.join();
    return true;
}

RasterImage StitchRaster::renderImage(const StitchLayers& layers, const RasterView& view, int width,
                                      int height) const {
    if (width <= 0 || height <= 0)
        return RasterImage();
    RasterImage image(width, height);
    if (!render(layers, view, image.target()))
        return RasterImage();
    return image;
}

}  // namespace raster
