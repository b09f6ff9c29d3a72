// The XXX reader.

#include "formats/XXX.h"

#include "formats/StitchRecords.h"
#include "formats/ThreadPalette.h"

namespace {
// Reinterprets a byte as two's complement, so 0xFB gives -5 and 0x05 gives 5.
int s8(uint8_t b) {
    return int(int8_t(b));
}
int s16(const uint8_t* p) {
    return int(int16_t(records::u16le(p)));
}
}  // namespace

// Decodes the records from 0x100 into blocks through a records::Builder, then reads the colour
// table that follows the end record and paints each block from it. A record cut short by the end
// of the data stops decoding without an error; only a missing end record adds a warning, and then
// no table is read.
DesignRead readXXX(const uint8_t* data, std::size_t size) {
    DesignRead out;
    if (!data || size < xxx::kHeaderSize) {
        out.error = "not a XXX file: header too short";
        return out;
    }
    const std::size_t colors = records::u16le(data + 0x27);
    // The colours follow the stitches: decode them first into a list the blocks are painted from.
    std::size_t endAt = 0;
    std::vector<std::size_t> blockColors;  // the colour number of each block, in order
    // The callback stores the number the builder hands over for each block it opens; blocks and
    // numbers are matched by position afterwards.
    records::Builder b([&blockColors](std::size_t i, StitchBlock&) { blockColors.push_back(i); });
    std::size_t p = xxx::kHeaderSize;
    while (p + 2 <= size) {
        const uint8_t c0 = data[p];
        if (c0 == 0x7D || c0 == 0x7E) {
            if (p + 5 > size)
                break;
            // Long jump: two little-endian int16 values, with y negated because the file's y
            // points up while blocks use y down.
            b.jump(s16(data + p + 1), -s16(data + p + 3));
            p += 5;
        } else if (c0 == 0x7F) {
            if (p + 4 > size)
                break;
            const uint8_t c = data[p + 1];
            const int dx = s8(data[p + 2]), dy = -s8(data[p + 3]);
            // The end record stops the loop before p advances, so endAt holds its own offset;
            // records start at 0x100, so zero can mean that none was found.
            if (c == 0x7F) {
                endAt = p;
                break;
            }
            p += 4;
            if (c == 0x01) {
                b.jump(dx, dy);
            } else if (c == 0x03) {
                b.trim();
                if (dx != 0 || dy != 0)
                    b.jump(dx, dy);
            } else if (c == 0x08 || (c >= 0x0A && c <= 0x17)) {
                b.colorChange();
                if (dx != 0 || dy != 0)
                    b.jump(dx, dy);
            }
            // Other commands (0x18 and the like) carry nothing this program uses.
        } else {
            // A plain stitch, e.g. bytes 05 FB give dx = 5, dy = 5 after the y flip.
            b.stitch(s8(c0), -s8(data[p + 1]));
            p += 2;
        }
    }
    out.blocks = b.take();
    if (endAt == 0) {
        out.warning = "the stitch data ends without an end record";
    } else {
        // Skips the 4-byte end record and the two zero bytes; each entry is (0, R, G, B), so e[0]
        // is not read.
        const std::size_t table = endAt + 4 + 2;
        for (std::size_t i = 0; i < colors && table + 4 * i + 4 <= size; ++i) {
            const uint8_t* e = data + table + 4 * i;
            out.threads.push_back(ThreadInfo{Rgba{e[1], e[2], e[3], 255}, {}, {}});
        }
    }
    out.hasColors = !out.threads.empty();
    for (std::size_t k = 0; k < out.blocks.size() && k < blockColors.size(); ++k) {
        StitchBlock& block = out.blocks[k];
        const std::size_t i = blockColors[k];
        // A block numbered past the table, e.g. the fourth block when only three entries were
        // read, gets a default thread colour instead.
        block.color =
            i < out.threads.size() ? out.threads[i].color : threadColor(defaultThreadIndex(i));
        block.colorIndex = uint8_t(nearestThreadIndex(block.color));
    }
    return out;
}
