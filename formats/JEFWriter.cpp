// The JEF writer.

#include "formats/JEFWriter.h"

#include <algorithm>
#include <cstring>

#include "formats/JEF.h"
#include "formats/JanomePalette.h"
#include "formats/StitchRecords.h"

// The hoops are tried in kHoops order, 50 x 50 first, and the first one whose half width and half
// height cover all four distances wins. For example, right = 600 misses 110 x 110 (half width 550)
// but fits 126 x 110 (630), giving code 3 if the other distances stay within their limits.
int jef::hoopCodeFor(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    for (const Hoop& h : kHoops) {
        const int32_t hw = h.width * 5, hh = h.height * 5;  // half the hoop, 0.1 mm
        if (left <= hw && right <= hw && top <= hh && bottom <= hh)
            return h.code;
    }
    return 4;
}

std::vector<uint8_t> writeJEF(const DesignWriteInput& in) {
    static const std::vector<StitchBlock> kNone;
    const std::vector<StitchBlock>& blocks = in.blocks ? *in.blocks : kNone;
    std::vector<uint8_t> stream;
    const std::size_t units = janome::writeStream(blocks, stream);

    const records::Extents e = records::extentsOf(blocks);
    // Distances from the centre, kept within int32 for designs far beyond any hoop.
    auto distance = [](int64_t v) { return int32_t(std::min<int64_t>(v, INT32_MAX)); };
    // minX is negated in 64 bits because negating INT32_MIN in int32 would overflow; the clamp
    // brings the result back into int32.
    const int32_t left = distance(-int64_t(e.minX)), top = distance(-int64_t(e.minY));
    const int32_t right = e.maxX, bottom = e.maxY;
    const std::size_t colors = blocks.size();
    std::vector<uint8_t> out;
    out.reserve(jef::kHeaderSize + 8 * colors + stream.size());
    // Stitch data starts after the header and 8 bytes per colour, which is the same room the
    // reader allows for colours.
    records::put32le(out, uint32_t(jef::kHeaderSize + 8 * colors));
    records::put32le(out, 10);
    const char* date = "20000101000000";
    out.insert(out.end(), date, date + 14);
    out.push_back(0);
    out.push_back(0);
    records::put32le(out, uint32_t(colors));
    // This field counts the stream in 2-byte units, end record included.
    records::put32le(out, uint32_t(units));
    records::put32le(out, uint32_t(jef::hoopCodeFor(left, top, right, bottom)));
    for (int32_t v : {left, top, right, bottom})
        records::put32le(out, uint32_t(v));
    // Distances to the edges of the 110 x 110, 50 x 50, 140 x 200 and 200 x 200 hoops.
    const int sizes[4][2] = {{110, 110}, {50, 50}, {140, 200}, {200, 200}};
    for (const auto& s : sizes) {
        const int32_t hw = s[0] * 5, hh = s[1] * 5;
        // Each value is the signed room between a hoop edge and the design. If any of the four is
        // negative, all four are written as -1.
        const int64_t d[4] = {int64_t(hw) - left, int64_t(hh) - top, int64_t(hw) - right,
                              int64_t(hh) - bottom};
        const bool fits = *std::min_element(d, d + 4) >= 0;
        for (int64_t v : d)
            records::put32le(out, fits ? uint32_t(v) : 0xFFFFFFFFu);
    }
    // One thread number per block, the nearest Janome thread to that block's colour, followed by
    // one thread type of 13 per block.
    for (const StitchBlock& b : blocks)
        records::put32le(out, uint32_t(janome::nearestThread(b.color)));
    for (std::size_t i = 0; i < colors; ++i)
        records::put32le(out, 13);
    out.insert(out.end(), stream.begin(), stream.end());
    return out;
}
