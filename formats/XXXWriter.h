// The Singer XXX writer: the 256-byte header, two-byte stitches (split into equal steps of at
// most 12.4 mm), jumps as 0x7F 0x01 records or, when longer than 12.7 mm, one 0x7E long jump
// record, trims 0x7F 0x03, colour changes 0x7F 0x08, the end record 0x7F 0x7F 0x03 0x14, then
// the colour table (0, R, G, B per colour, padded to 22 entries).
#pragma once

#include <cstdint>
#include <vector>

#include "formats/DesignIO.h"

std::vector<uint8_t> writeXXX(const DesignWriteInput& in);
