// The Janome SEW writer: colour count and Janome thread numbers, zero padding to 0x1D78, then
// the stitch stream of JanomePalette.h (colour changes and trims as its stop codes, 0x80 0x10 at
// the end). At most 3771 colours fit the header; blocks beyond them have no entry, and a reader
// gives them colours of its own.
#pragma once

#include <cstdint>
#include <vector>

#include "formats/DesignIO.h"

std::vector<uint8_t> writeSEW(const DesignWriteInput& in);
