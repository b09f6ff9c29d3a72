// The Pfaff/Husqvarna VP3 reader.
//
// Big-endian throughout. "%vsm%" 0, the producer (uint16 byte length + UTF-16BE text), the design
// header (its extents in 1/1000 mm, counts and settings) up to the bytes "xxPP" 1 0, the producer
// again, the thread count (uint16), then one block per thread: 00 05 00, the block's length
// (uint32), its start (two int32 in 1/1000 mm, y up), the thread (colour count, transition, per
// colour R G B and three more bytes, type, weight, then catalogue number, name and brand as
// uint16-length texts), the block's displacement and the stitch length (15 bytes), 0A F6 00, and
// the stitches: two signed bytes (0.1 mm, y down) per stitch, or 80 01 and two int16 for a move
// without sewing (closed by 80 02), 80 03 for a trim.
#pragma once

#include <cstddef>
#include <cstdint>

#include "formats/DesignIO.h"

namespace vp3 {
constexpr int kMaxStitch = 127;  // 0.1 mm; a first byte of 0x80 starts a command
constexpr int kMaxJump = 32767;  // one 80 01 move
}  // namespace vp3

DesignRead readVP3(const uint8_t* data, std::size_t size);
