// The Melco EXP writer: two bytes per stitch, 0x80 0x04 jumps, 0x80 0x01 0 0 colour changes and
// 0x80 0x80 0x07 0x00 trims. Moves longer than 12.7 mm are split into the fewest records of equal
// steps. EXP has no end record and no colours (write a colour file beside it, ColorFile.h).
#pragma once

#include <cstdint>
#include <vector>

#include "formats/DesignIO.h"

std::vector<uint8_t> writeEXP(const DesignWriteInput& in);
