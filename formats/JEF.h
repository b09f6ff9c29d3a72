// The Janome JEF reader.
//
// Header (little-endian int32 fields): stitch data offset (116 + 8 per colour), flags, 14 ASCII
// digits of date and time and two zero bytes, colour count (24), stitch-data length in 2-byte
// units (28), hoop code (32: 0 = 110 x 110 mm, 1 = 50 x 50, 2 = 140 x 200, 3 = 126 x 110,
// 4 = 200 x 200), the design's extents from the centre (36: left, top, right, bottom, 0.1 mm),
// four sets of distances from the design to the edges of the 110 x 110, 50 x 50, 140 x 200 and
// 200 x 200 hoops (52, -1 where it does not fit), then one Janome thread number per colour and
// one thread type per colour (13). The stitch stream is described in JanomePalette.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "formats/DesignIO.h"

namespace jef {
constexpr std::size_t kHeaderSize = 116;
// Hoop codes and their sizes in mm.
struct Hoop {
    int code, width, height;
};
constexpr Hoop kHoops[] = {{1, 50, 50}, {0, 110, 110}, {3, 126, 110}, {2, 140, 200}, {4, 200, 200}};
}  // namespace jef

DesignRead readJEF(const uint8_t* data, std::size_t size);
