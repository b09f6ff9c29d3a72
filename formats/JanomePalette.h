// The Janome thread table that JEF and SEW files refer to by number (1..78), and the stitch
// stream both formats share.
//
// The stream: two bytes per stitch (dx, dy as signed bytes, 0.1 mm, y up) and four-byte commands
// starting with 0x80: 0x80 0x01 colour change (a stop: the machine waits for the next thread),
// 0x80 0x02 move without sewing, 0x80 0x10 end. A move of nothing (0x80 0x02 0x00 0x00) is this
// program's trim, the stop code its writers put in front of the move that follows a cut; moves
// of nothing are never written for any other reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "formats/DesignIO.h"
#include "formats/StitchRecords.h"

namespace janome {

constexpr int kThreadCount = 78;  // numbers 1..78
constexpr int kMaxStep = 127;     // 0.1 mm per record and axis

// The thread of a number; numbers outside 1..78 give thread 1 (black).
ThreadInfo thread(int number);
// The number of the thread nearest to a colour (squared RGB distance, lowest number on a tie).
int nearestThread(Rgba c);

// Decodes the stream from `start` up to the end record or the end of the bytes. Returns whether
// the end record was found.
bool readStream(const uint8_t* data, std::size_t size, std::size_t start, records::Builder& b);
// Appends the stream of the blocks, end record included; returns its length in 2-byte units.
std::size_t writeStream(const std::vector<StitchBlock>& blocks, std::vector<uint8_t>& out);

}  // namespace janome
