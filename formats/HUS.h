// The Husqvarna Viking HUS and Pfaff VIP readers (read only).
//
// Both: a magic (HUS 5B AF or 5D FC, then C8 00; VIP 5D FC 90 01), the stitch count (uint32
// little-endian, 0x04), the colour count (0x08), the extents (four int16, 0x0C), the offsets of
// three compressed sections (0x14, 0x18, 0x1C: the stitch kinds, the x moves and the y moves, one
// byte per stitch each, see HusCompression.h). Kinds: 0x80 stitch, 0x81 jump, 0x84 colour change,
// 0x88 trim (after its move), 0x90 end. Moves are signed bytes of 0.1 mm, y up.
// HUS lists its colours as uint16 numbers of a 29-thread table at 0x2A; VIP stores R, G, B, 0
// per colour at 0x2E, hidden by a fixed XOR table.
#pragma once

#include <cstddef>
#include <cstdint>

#include "formats/DesignIO.h"

namespace hus {
bool isHUS(const uint8_t* data, std::size_t size);
bool isVIP(const uint8_t* data, std::size_t size);
}  // namespace hus

DesignRead readHUS(const uint8_t* data, std::size_t size);
DesignRead readVIP(const uint8_t* data, std::size_t size);
