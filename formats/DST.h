// The Tajima DST reader.
//
// A DST file is a 512-byte text header ("LA:" label, "ST:" stitch count, "CO:" colour changes,
// "+X:", "-X:", "+Y:", "-Y:" extents in 0.1 mm, ...) followed by 3-byte records. Each record adds
// up balanced ternary steps of 1, 3, 9, 27 and 81 units (0.1 mm) per axis, at most 121 units, y
// pointing up; byte 2 carries the kind: 0x83 jump, 0xC3 colour change, 0xF3 end. DST stores no
// thread colours (see ColorFile.h for the files that other programs keep beside it).
//
// Trims: DST has no trim record. Machines cut the thread on a run of jump records; this program
// writes a trim as three small jumps that return to where they started (+2/+2, -4/-4, +2/+2) and
// reads the longest leading group of two or more jumps of a run that leads back to where it
// started as a trim. Plain runs of jumps (a long move) stay jumps.
#pragma once

#include <cstddef>
#include <cstdint>

#include "formats/DesignIO.h"

namespace dst {

constexpr std::size_t kHeaderSize = 512;
constexpr int kMaxStep = 121;  // one record's reach on each axis, 0.1 mm
constexpr uint8_t kJumpBits = 0x83;
constexpr uint8_t kColorChangeBits = 0xC3;
constexpr uint8_t kEndBits = 0xF3;

// The movement of a record, y up as stored.
void decodeRecord(const uint8_t* r, int& dx, int& dy);
// The three bytes of a movement (each axis -121..121, y up) with the kind bits of byte 2.
void encodeRecord(int dx, int dy, uint8_t kindBits, uint8_t* out);

}  // namespace dst

// Reads a DST file. Never reads past size; a file shorter than its header is refused.
DesignRead readDST(const uint8_t* data, std::size_t size);

// Reads a TAP file (Happy): the records of DST without its header.
DesignRead readTAP(const uint8_t* data, std::size_t size);
