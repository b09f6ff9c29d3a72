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

constexpr int kTileSize = ThreadShader::kMaxTileWidth;
constexpr float kThreadWidth = 4.0f;        // 0.4 mm, a 40 wt embroidery thread lying flat
constexpr float kLineWidth = 1.0f;          // the Lines look: 0.1 mm
constexpr double kWidestThread = 200000.0;  // pixels
// Beyond a million pixels per 0.1 mm the int32 plane spans more than 2^52 pixels, and a double
// no longer places a thread to the pixel.
constexpr double kLargestScale = 1e6;

// A value 0..255 (a little beyond, from rounding) to its byte.
uint8_t toByte(float v) {
    return uint8_t(std::min(v, 255.0f) + 0.5f);
}

// One row of a tile to bytes with straight alpha, with the background under it; the floats are
// cleared on the way, ready for the next tile.
void finishRow(float* src, uint8_t* dst, int w, const float bg[4]) {
    for (int x = 0; x < w; ++x, src += 4, dst += 4) {
        const float show = 1.0f - src[3];
        const float alpha = src[3] + bg[3] * show;
        // Mostly covered or clear: no division then.
        const float k = alpha >= ThreadShader::kCovered ? 255.0f
                        : alpha > 1e-6f                 ? 255.0f / alpha
                                                        : 0.0f;
        for (int c = 0; c < 3; ++c)
            dst[c] = toByte((src[c] + bg[c] * show) * k);
        dst[3] = toByte(alpha * 255.0f);
        src[0] = src[1] = src[2] = src[3] = 0.0f;
    }
}

// Draws every tile whose number `next` hands out, into the target.
void drawTiles(const TileBins& bins, const ThreadShader& shader, Rgba background,
               const PixelTarget& target, std::atomic<int>& next) {
    const int T = bins.tileSize();
    // Kept clear between tiles: only the rows a thread touched are cleared after use.
    std::vector<float> buffer(std::size_t(T) * std::size_t(T) * 4, 0.0f);
    std::vector<uint64_t> rowsCovered(std::size_t(T), 0);
    std::vector<uint8_t> rowsTouched(std::size_t(T), uint8_t(0));
    const float a = background.a / 255.0f;
    const float bg[4] = {background.r / 255.0f * a, background.g / 255.0f * a,
                         background.b / 255.0f * a, a};
    const uint8_t bgBytes[4] = {a > 0 ? background.r : uint8_t(0),
                                a > 0 ? background.g : uint8_t(0),
                                a > 0 ? background.b : uint8_t(0), background.a};
    for (int index; (index = next.fetch_add(1)) < bins.tileCount();) {
        TileBuffer tile;
        tile.rgba = buffer.data();
        tile.rowsCovered = rowsCovered.data();
        tile.rowsTouched = rowsTouched.data();
        tile.x = (index % bins.columns()) * T;
        tile.y = (index / bins.columns()) * T;
        tile.w = std::min(T, target.width - tile.x);
        tile.h = std::min(T, target.height - tile.y);
        tile.fullRow = tile.w >= 64 ? ~uint64_t(0) : (uint64_t(1) << tile.w) - 1;
        const int n = tile.w * tile.h;
        std::fill(rowsCovered.begin(), rowsCovered.end(), uint64_t(0));
        std::fill(rowsTouched.begin(), rowsTouched.end(), uint8_t(0));
        // From the last thread to the first, each under the ones before, until every pixel of
        // the tile is covered.
        const std::vector<uint32_t>& bin = bins.bin(index);
        int covered = 0;
        for (auto it = bin.rbegin(); it != bin.rend() && covered < n; ++it)
            covered += shader.drawUnder(bins.segments()[*it], tile);
        for (int y = 0; y < tile.h; ++y) {
            uint8_t* dst = target.pixels + std::ptrdiff_t(tile.y + y) * target.stride +
                           std::ptrdiff_t(tile.x) * 4;
            if (rowsTouched[std::size_t(y)]) {
                finishRow(buffer.data() + std::size_t(y) * std::size_t(tile.w) * 4, dst, tile.w,
                          bg);
            } else {
                for (int x = 0; x < tile.w; ++x)
                    std::copy(bgBytes, bgBytes + 4, dst + x * 4);
            }
        }
    }
}

}  // namespace

float StitchRaster::halfWidthPixels(Look look, double scale) {
    const double width = (look == Look::Lines ? kLineWidth : kThreadWidth) * scale;
    // A thread wider than any picture covers it whole whatever its width: the cap keeps the
    // arithmetic finite at absurd scales.
    return float(std::clamp(width, 1.0, kWidestThread) * 0.5);
}

bool StitchRaster::render(const StitchLayers& layers, const RasterView& view,
                          PixelTarget target) const {
    if (!target.pixels || target.width <= 0 || target.height <= 0 ||
        target.stride < std::ptrdiff_t(target.width) * 4 || !std::isfinite(view.scale) ||
        view.scale <= 0.0 || view.scale > kLargestScale || !std::isfinite(view.originX) ||
        !std::isfinite(view.originY))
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
