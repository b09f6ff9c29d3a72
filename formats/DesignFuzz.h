// The body every format fuzz target shares: read arbitrary bytes, check what a reader promises,
// and write what it read with the format's own writer and read that again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "formats/DesignIO.h"

namespace fuzz {

inline std::size_t stitchCount(const DesignRead& d) {
    std::size_t n = 0;
    for (const StitchBlock& b : d.blocks)
        n += b.stitches.size();
    return n;
}

// Whether every position lies within 1 km of the start: writers split longer moves into
// records, and a move across the whole int32 range would take tens of millions of them.
inline bool withinReach(const DesignRead& d) {
    for (const StitchBlock& b : d.blocks) {
        for (const Stitch& s : b.stitches) {
            if (s.x < -10000000 || s.x > 10000000 || s.y < -10000000 || s.y > 10000000)
                return false;
        }
    }
    return true;
}

inline void readWriteRead(const uint8_t* data, std::size_t size,
                          DesignRead (*read)(const uint8_t*, std::size_t),
                          std::vector<uint8_t> (*write)(const DesignWriteInput&)) {
    const DesignRead d = read(data, size);
    // A refused file has no stitches; a read one has no empty block.
    if (!d.ok() && !d.blocks.empty())
        std::abort();
    for (const StitchBlock& b : d.blocks) {
        if (b.stitches.empty())
            std::abort();
    }
    // A design without stitches may have no file of its own (EXP has no header).
    if (!d.ok() || !write || stitchCount(d) == 0 || stitchCount(d) > 100000 || !withinReach(d))
        return;
    const std::vector<uint8_t> again = write(DesignWriteInput{&d.blocks, 100, 100, d.label});
    const DesignRead e = read(again.data(), again.size());
    if (!e.ok())
        std::abort();
}

}  // namespace fuzz
