// The VP3 writer: the header with the design's extents, the thread table (one block per colour
// with its RGB colour, a catalogue number and name from the palette, the brand "MES"), and each
// block's stitches: two bytes per stitch (split into equal steps of at most 12.7 mm), moves
// without sewing as one 80 01 record (up to 3276.7 mm) closed by 80 02, trims 80 03. A block
// starts where the previous one ended; VP3 has no end record, the last block's length ends it.
#pragma once

#include <cstdint>
#include <vector>

#include "formats/DesignIO.h"

std::vector<uint8_t> writeVP3(const DesignWriteInput& in);
