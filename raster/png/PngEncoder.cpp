#include "raster/png/PngEncoder.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstring>

namespace raster {

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void flushNothing(png_structp) {}

bool allOpaque(const PixelTarget& p) {
    for (int y = 0; y < p.height; ++y) {
        const uint8_t* row = p.pixels + std::ptrdiff_t(y) * p.stride;
        for (int x = 0; x < p.width; ++x)
            if (row[x * 4 + 3] != 255)
                return false;
    }
    return true;
}

}  // namespace

std::vector<uint8_t> encodePng(const PixelTarget& pixels, PngEffort effort) {
    std::vector<uint8_t> out;
    if (!pixels.pixels || pixels.width <= 0 || pixels.height <= 0 ||
        pixels.stride < std::ptrdiff_t(pixels.width) * 4)
        return out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return out;
    }
    // volatile: read again after a longjmp from libpng.
    const volatile bool opaque = allOpaque(pixels);
    // Declared before setjmp so that a longjmp back finds them in a defined state.
    std::vector<uint8_t> rgbRow(opaque ? std::size_t(pixels.width) * 3 : 0);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return std::vector<uint8_t>();
    }
    png_set_write_fn(png, &out, appendBytes, flushNothing);
    png_set_IHDR(png, info, png_uint_32(pixels.width), png_uint_32(pixels.height), 8,
                 opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (effort == PngEffort::Fast) {
        // Most of a stitch picture is background: runs that the fastest level still packs well,
        // while the row filters would cost more time than they save bytes.
        png_set_compression_level(png, Z_BEST_SPEED);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    } else {
        png_set_compression_level(png, Z_BEST_COMPRESSION);
    }
    png_write_info(png, info);
    for (int y = 0; y < pixels.height; ++y) {
        const uint8_t* row = pixels.pixels + std::ptrdiff_t(y) * pixels.stride;
        if (opaque) {
            for (int x = 0; x < pixels.width; ++x)
                std::memcpy(&rgbRow[std::size_t(x) * 3], row + x * 4, 3);
            png_write_row(png, rgbRow.data());
        } else {
            png_write_row(png, row);
        }
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace raster
