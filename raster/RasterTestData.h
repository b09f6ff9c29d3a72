// Fixtures of the rasteriser's tests: synthetic stitches, corpus designs decoded with the
// formats library, and PNG files read back through libpng. Nothing here is used by the program.
#pragma once

#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "formats/PES.h"
#include "formats/SewingCheck.h"
#include "formats/Stitch.h"
#include "formats/ThreadPalette.h"
#include "raster/RasterImage.h"

namespace rastertest {

// Zigzag columns 3 mm wide over about 26 x 20 mm (0.1 mm units), a new colour every 500
// stitches and a jump to the next column every 60: `count` stitches.
inline std::vector<StitchBlock> zigzags(int count) {
    std::vector<StitchBlock> blocks;
    int x = 0, y = 0;
    for (int i = 0; i < count; ++i) {
        if (i % 500 == 0) {
            blocks.emplace_back();
            blocks.back().colorIndex = uint8_t(1 + blocks.size() * 7 % 64);
            blocks.back().color = threadColor(blocks.back().colorIndex);
        }
        Stitch s;
        if (i % 60 == 0) {
            x = (i * 37) % 230;
            y = (i * 53) % 170;
            s.type = pec::kJump;
            s.longForm = 1;
        } else {
            x += (i % 2) ? 30 : -27;
            y += (i / 60) % 3 == 0 ? 3 : -2;
        }
        s.x = x;
        s.y = y;
        blocks.back().stitches.push_back(s);
    }
    return blocks;
}

inline std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
}

// The stitches of a corpus design as a machine meets them (empty when it does not read).
inline std::vector<StitchBlock> corpusBlocks(const std::string& name) {
    const std::vector<uint8_t> bytes = readFile(std::string(MES_CORPUS_DIR) + "/" + name);
    PES pes;
    if (!pes.loadBuffer(0, bytes.data(), bytes.size()) || !pes.hasSections())
        return {};
    const std::vector<uint8_t>& data = pes.stitchData();
    return sewingBlocksOfStream(data.data(), data.size(), pes.colorIndexes());
}

// A PNG file as 8-bit RGBA (an empty picture when libpng cannot read it).
inline raster::RasterImage decodePng(const std::vector<uint8_t>& bytes) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (bytes.empty() || !png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return {};
    image.format = PNG_FORMAT_RGBA;
    raster::RasterImage out(int(image.width), int(image.height));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr))
        return {};
    return out;
}

}  // namespace rastertest
