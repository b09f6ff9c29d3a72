// PES and stand-alone PEC files in the common reader and writer shape of DesignIO.h, built on
// the PES reader and writer.
//
// Reading keeps the PES reader's typing of every stitch (long form, jump and trim flags) and the
// thread of each colour from the PEC palette. Writing keeps every position: the stream starts at
// (0, 0), the hoop centre, instead of the design's centre. Consecutive blocks of one palette
// index are one thread in PES, so they read back as one block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "formats/DesignIO.h"

// Reads a PES ("#PES") or PEC ("#PEC0001") file.
DesignRead readPESDesign(const uint8_t* data, std::size_t size);

// A version 5 PES file of the blocks.
std::vector<uint8_t> writePESDesign(const DesignWriteInput& in);
