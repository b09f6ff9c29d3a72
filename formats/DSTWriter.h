// The Tajima DST writer: the 512-byte header (label, record and colour-change counts, extents
// in 0.1 mm), the records, and the end record 00 00 F3.
//
// Moves longer than 12.1 mm on an axis are split into the fewest records of equal steps; a trim
// is three jumps that come back to where they started (+2/+2, -4/-4, +2/+2), the form machines
// obey as a thread cut; a colour change is a record with the colour-change bits and no move.
// The colours themselves are not stored: write a colour file beside it (ColorFile.h).
#pragma once

#include <cstdint>
#include <vector>

#include "formats/DesignIO.h"

std::vector<uint8_t> writeDST(const DesignWriteInput& in);

// A TAP file (Happy): the records of writeDST without the 512-byte header.
std::vector<uint8_t> writeTAP(const DesignWriteInput& in);
