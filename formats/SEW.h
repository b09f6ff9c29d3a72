// The Janome SEW reader.
//
// A SEW file is the colour count (uint16 little-endian), one Janome thread number per colour
// (uint16), padding up to offset 0x1D78, then the stitch stream of JanomePalette.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "formats/DesignIO.h"

namespace sew {
constexpr std::size_t kStitchStart = 0x1D78;
}

DesignRead readSEW(const uint8_t* data, std::size_t size);
