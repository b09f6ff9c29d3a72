// Pixels in memory: the picture the rasteriser draws, and the caller's buffer it draws into.
//
// Pixels are 4 bytes R, G, B, A in that order (SDL_PIXELFORMAT_RGBA32), with straight
// (not premultiplied) alpha, rows top to bottom.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace raster {

// A buffer the caller owns and keeps alive while it is drawn into. stride is the distance in
// bytes from one row to the next (at least 4 * width).
struct PixelTarget {
    uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;
};

// A picture that owns its pixels: width * height * 4 bytes, rows packed.
struct RasterImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    RasterImage() = default;
    RasterImage(int w, int h)
        : width(w), height(h), rgba(std::size_t(w) * std::size_t(h) * 4, uint8_t(0)) {}

    PixelTarget target() {
        return PixelTarget{rgba.data(), width, height, std::ptrdiff_t(width) * 4};
    }
    // The four bytes of pixel (x, y); the caller keeps x, y inside the picture.
    const uint8_t* at(int x, int y) const {
        return rgba.data() + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
    }
};

}  // namespace raster
