// The Singer XXX reader.
//
// A 256-byte header (little-endian: record count at 0x17, colour count at 0x27 as uint16, width
// and height at 0x2B and 0x2D in 0.1 mm, offset of the end record at 0xFC), then the records
// from 0x100: two bytes per stitch (dx, dy signed, y up); 0x7F c dx dy commands (c = 0x01 jump,
// 0x03 trim, 0x08 colour change, 0x7F end); 0x7D or 0x7E followed by a long jump as two int16.
// After the end record come two zero bytes and one 4-byte entry (0, R, G, B) per colour.
#pragma once

#include <cstddef>
#include <cstdint>

#include "formats/DesignIO.h"

namespace xxx {
constexpr std::size_t kHeaderSize = 0x100;
constexpr int kMaxStitch = 124;  // a first byte of 0x7D..0x7F starts a command
constexpr int kMaxJump = 32767;  // one long jump record
}  // namespace xxx

DesignRead readXXX(const uint8_t* data, std::size_t size);
