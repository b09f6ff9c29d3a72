// The VP3 writer.

#include "formats/VP3Writer.h"

#include <cstdint>
#include <string>

#include "formats/StitchRecords.h"
#include "formats/ThreadPalette.h"
#include "formats/VP3.h"

namespace {

using records::put16be;
using records::put32be;

// Writes value big-endian over four bytes reserved earlier, once the data it measures has been
// written.
void patch32(std::vector<uint8_t>& out, std::size_t at, std::size_t value) {
    out[at] = uint8_t(value >> 24);
    out[at + 1] = uint8_t(value >> 16);
    out[at + 2] = uint8_t(value >> 8);
    out[at + 3] = uint8_t(value);
}

// A uint16 byte length and the ASCII text as UTF-16BE.
void text16(std::vector<uint8_t>& out, const std::string& s) {
    // The length counts bytes, two per character: "MES" gives 6.
    put16be(out, uint32_t(s.size() * 2));
    for (char ch : s) {
        out.push_back(0);
        out.push_back(uint8_t(ch));
    }
}

// A position or length of 0.1 mm in the file's 1/1000 mm, saturating at the int32 range (designs
// read from other files may lie far beyond any hoop).
uint32_t um(int64_t v) {
    // Example: v = 123 (12.3 mm) gives 12300.
    const int64_t m = v * 100;
    return uint32_t(int32_t(m < INT32_MIN ? INT32_MIN : (m > INT32_MAX ? INT32_MAX : m)));
}

void text8(std::vector<uint8_t>& out, const std::string& s) {
    put16be(out, uint32_t(s.size()));
    out.insert(out.end(), s.begin(), s.end());
}

// Collects the records of one block at a time: the writer starts a new block at every colour
// change.
class Vp3Sink : public records::Sink {
public:
    // It starts with one block, so the records before any colour change have a place; each
    // colorChange opens the next.
    std::vector<std::vector<uint8_t>> blocks{1};
    void stitch(int dx, int dy) override {
        // kMaxStitch is 127, so a byte is never 0x80, which would start a command.
        blocks.back().push_back(uint8_t(dx));
        blocks.back().push_back(uint8_t(dy));
    }
    void jump(int dx, int dy) override {
        auto& b = blocks.back();
        b.insert(b.end(), {0x80, 0x01});
        // Two's complement through int16: -100 becomes FF 9C; kMaxJump keeps each move within
        // 32767.
        put16be(b, uint32_t(uint16_t(int16_t(dx))));
        put16be(b, uint32_t(uint16_t(int16_t(dy))));
        b.insert(b.end(), {0x80, 0x02});
    }
    void trim() override { blocks.back().insert(blocks.back().end(), {0x80, 0x03}); }
    void colorChange() override { blocks.emplace_back(); }
    void end() override {}
};

}  // namespace

std::vector<uint8_t> writeVP3(const DesignWriteInput& in) {
    static const std::vector<StitchBlock> kNone;
    const std::vector<StitchBlock>& blocks = in.blocks ? *in.blocks : kNone;
    Vp3Sink sink;
    records::writeRecords(blocks, vp3::kMaxStitch, sink, vp3::kMaxJump);
    const records::Extents e = records::extentsOf(blocks);
    std::size_t stitches = 0;
    for (const StitchBlock& b : blocks)
        stitches += b.stitches.size();

    std::vector<uint8_t> out = {'%', 'v', 's', 'm', '%', 0};
    const std::string producer = "Produced by MES";
    text16(out, producer);
    out.insert(out.end(), {0, 2, 0});
    // Marks a length that is patched at the end to count every byte after it; rest2 works the same
    // way.
    const std::size_t rest = out.size();
    put32be(out, 0);
    text16(out, in.label);
    // Extents, 1/1000 mm, y up: right, top, left, bottom.
    for (int64_t v : {int64_t(e.maxX), -int64_t(e.minY), int64_t(e.minX), -int64_t(e.maxY)})
        put32be(out, um(v));
    put32be(out, uint32_t(stitches));
    // With no blocks, the sink still holds one empty block, so the file declares and writes one
    // thread block.
    put16be(out, uint32_t(sink.blocks.size()));
    out.insert(out.end(), {0x0C, 0x00, 0x01, 0x00, 0x03, 0x00});
    const std::size_t rest2 = out.size();
    put32be(out, 0);
    out.insert(out.end(), 11, 0);  // centre offsets and settings
    for (int32_t v : {e.minX, e.maxX, e.minY, e.maxY})
        put32be(out, um(v));
    put32be(out, um(int64_t(e.maxX) - e.minX));
    put32be(out, um(int64_t(e.maxY) - e.minY));
    out.insert(out.end(), {0, 0, 0x64, 0x64, 0, 0, 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x10, 0});
    out.insert(out.end(), {'x', 'x', 'P', 'P', 1, 0});
    text16(out, producer);
    put16be(out, uint32_t(sink.blocks.size()));

    int64_t x = 0, y = 0;  // each block starts where the previous one ended
    for (std::size_t i = 0; i < sink.blocks.size(); ++i) {
        const std::vector<uint8_t>& records = sink.blocks[i];
        // Only that single sink block of an empty design has no model block, so it takes entry 0's
        // colour.
        const Rgba color = i < blocks.size() ? blocks[i].color : threadColor(0);
        const int index = nearestThreadIndex(color);
        out.insert(out.end(), {0, 5, 0});
        const std::size_t length = out.size();
        put32be(out, 0);
        put32be(out, um(x));
        put32be(out, um(-y));
        // Colour count 1, transition 0, the RGB, three zero bytes, then thread type and weight.
        out.insert(out.end(), {1, 0, color.r, color.g, color.b, 0, 0, 0, 5, 0x28});
        text8(out, threadEntry(index).code);
        text8(out, threadEntry(index).name);
        text8(out, "MES");
        // The block's displacement: sum its records.
        int64_t dx = 0, dy = 0;
        // Walks the records as the reader does: two bytes for a stitch, six for an 80 01 move, two
        // for any other command.
        for (std::size_t p = 0; p + 2 <= records.size();) {
            if (records[p] != 0x80) {
                dx += int8_t(records[p]);
                dy += int8_t(records[p + 1]);
                p += 2;
            } else if (records[p + 1] == 0x01) {
                dx += int16_t(records::u16be(records.data() + p + 2));
                dy += int16_t(records::u16be(records.data() + p + 4));
                p += 6;
            } else {
                p += 2;
            }
        }
        put32be(out, um(dx));
        // y is negated because the file's y axis points up.
        put32be(out, um(-dy));
        out.insert(out.end(), {0, 1, 0});
        // The record bytes plus the three bytes 0A F6 00.
        put32be(out, uint32_t(records.size() + 3));
        out.insert(out.end(), {0x0A, 0xF6, 0x00});
        out.insert(out.end(), records.begin(), records.end());
        // Counts from just after its own four bytes to the end of the records, which is how the
        // reader computes end.
        patch32(out, length, out.size() - length - 4);
        // Summing the records gives where this block ends, and the next block's start is written
        // from that.
        x += dx;
        y += dy;
    }
    // Both header lengths are patched last, so they cover every thread block.
    patch32(out, rest, out.size() - rest - 4);
    patch32(out, rest2, out.size() - rest2 - 4);
    return out;
}
