// PNG files of RGBA pixels, through libpng, without SDL: for mes-cli's pictures and the tests.
//
// Pixels are as in raster/RasterImage.h: 4 bytes R, G, B, A a pixel, straight alpha.
#pragma once

#include <cstdint>
#include <vector>

#include "raster/RasterImage.h"

namespace raster {

// How hard zlib works: Fast for large pictures written once (mes-cli render), Small for
// thumbnails and committed fixtures.
enum class PngEffort { Fast, Small };

// The PNG file of the pixels (8-bit RGBA, or RGB when every pixel is opaque). Empty when the
// target has no pixels or libpng fails.
std::vector<uint8_t> encodePng(const PixelTarget& pixels, PngEffort effort = PngEffort::Small);
inline std::vector<uint8_t> encodePng(RasterImage& image, PngEffort effort = PngEffort::Small) {
    return encodePng(image.target(), effort);
}

}  // namespace raster
