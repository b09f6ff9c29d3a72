// What every embroidery format reader returns and every writer takes, whatever the format.
//
// The stitch model is the one of the PES reader (Stitch.h): blocks of one thread each, in
// stitching order, of stitches at absolute positions in 0.1 mm, x right, y down, the machine's
// start point (the hoop centre) at (0, 0). A stitch's type says how the needle gets there:
//   pec::kNormal  sewn from the previous position (longForm 0),
//   pec::kJump    moved to without sewing (longForm 1, flags 0x10),
//   pec::kTrim    the thread is cut, then moved to without sewing (longForm 1, flags 0x20).
// A new block is a colour change. Formats that split long moves into several records give one
// stitch per record, as the PES reader does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/Stitch.h"

// A thread as a format names it. Formats without names leave name and code empty.
struct ThreadInfo {
    Rgba color;
    std::string name;  // e.g. "Red"
    std::string code;  // catalogue number, e.g. "225"
};

// The result of every reader. On failure blocks are empty and error says why, in words that can
// be shown to a person ("not a DST file: header too short"); a design that was cut short keeps
// what was decoded and has an empty error but a warning.
struct DesignRead {
    std::vector<StitchBlock> blocks;
    // One entry per colour of the file in stitching order (a block is one colour, so
    // threads[i] is the thread of blocks[i] when no colour was left empty). Empty when the format
    // stores no colours: the blocks then carry the default sequence of ThreadPalette.
    std::vector<ThreadInfo> threads;
    bool hasColors = false;  // whether the colours came from the file
    std::string label;       // the design's name when the format stores one
    std::string error;       // empty on success
    std::string warning;     // e.g. "the stitch data ends without an end record"

    bool ok() const { return error.empty(); }
};

// What every writer takes. The blocks are borrowed for the call only.
struct DesignWriteInput {
    const std::vector<StitchBlock>* blocks = nullptr;  // stitching order; null means none
    int hoopW = 100, hoopH = 100;                      // millimetres
    std::string label;                                 // design name, where the format has one
};
