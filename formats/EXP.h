// The Melco EXP reader.
//
// EXP has no header and no colours: two bytes per stitch (dx, dy as signed bytes, y up), and
// four-byte commands that start with 0x80: 0x80 0x01 colour change (any odd second byte),
// 0x80 0x02 stitch, 0x80 0x04 jump and 0x80 0x80 trim, each followed by a move. The design ends
// with the file; there is no end record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "formats/DesignIO.h"

namespace exp_format {
constexpr int kMaxStep = 127;  // 0.1 mm; -128 is the command byte
}

DesignRead readEXP(const uint8_t* data, std::size_t size);
