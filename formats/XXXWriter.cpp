// The XXX writer.

#include "formats/XXXWriter.h"

#include <algorithm>

#include "formats/StitchRecords.h"
#include "formats/XXX.h"

namespace {

// Encodes each record as writeRecords hands it over, counting records (the end record included)
// for the header and noting where the end record starts; dy is negated because the file's y points
// up.
class XxxSink : public records::Sink {
public:
    explicit XxxSink(std::vector<uint8_t>& out) : out_(out) {}
    void stitch(int dx, int dy) override {
        out_.push_back(uint8_t(dx));
        out_.push_back(uint8_t(-dy));
        ++count;
    }
    void jump(int dx, int dy) override {
        // Offsets within ±127 fit one 0x7F 0x01 record; larger ones go as a 0x7E record with two
        // int16 values, e.g. dx = -300 is written as D4 FE.
        if (dx >= -127 && dx <= 127 && dy >= -127 && dy <= 127) {
            command(0x01, dx, dy);
            return;
        }
        out_.push_back(0x7E);
        records::put16le(out_, uint32_t(uint16_t(int16_t(dx))));
        records::put16le(out_, uint32_t(uint16_t(int16_t(-dy))));
        ++count;
    }
    void trim() override { command(0x03, 0, 0); }
    void colorChange() override { command(0x08, 0, 0); }
    void end() override {
        // An absolute offset in out, header included, the same offset the reader gets from its
        // loop position.
        endAt = out_.size();
        out_.insert(out_.end(), {0x7F, 0x7F, 0x03, 0x14});
        ++count;
    }

    std::size_t count = 0;
    std::size_t endAt = 0;

private:
    void command(uint8_t c, int dx, int dy) {
        out_.insert(out_.end(), {0x7F, c, uint8_t(dx), uint8_t(-dy)});
        ++count;
    }
    std::vector<uint8_t>& out_;
};

// Overwrites two header bytes little-endian; the vector already holds the 256-byte header, so at +
// 1 must stay below its size.
void put16At(std::vector<uint8_t>& out, std::size_t at, uint32_t v) {
    out[at] = uint8_t(v);
    out[at + 1] = uint8_t(v >> 8);
}

}  // namespace

std::vector<uint8_t> writeXXX(const DesignWriteInput& in) {
    static const std::vector<StitchBlock> kNone;
    const std::vector<StitchBlock>& blocks = in.blocks ? *in.blocks : kNone;
    std::vector<uint8_t> out(xxx::kHeaderSize, 0);
    XxxSink sink(out);
    // Records follow the zeroed header, which is filled in only afterwards because count and endAt
    // are known once every record is written.
    records::writeRecords(blocks, xxx::kMaxStitch, sink, xxx::kMaxJump);

    const records::Extents e = records::extentsOf(blocks);
    // The record count is split into its low 16 bits at 0x17 and high 16 bits at 0x19; the end
    // offset is split the same way at 0xFC and 0xFE.
    put16At(out, 0x17, uint32_t(sink.count));
    put16At(out, 0x19, uint32_t(sink.count >> 16));
    put16At(out, 0x27, uint32_t(std::min<std::size_t>(blocks.size(), 0xFFFF)));
    put16At(out, 0x2B, uint32_t(std::min<int64_t>(int64_t(e.maxX) - e.minX, 0xFFFF)));
    put16At(out, 0x2D, uint32_t(std::min<int64_t>(int64_t(e.maxY) - e.minY, 0xFFFF)));
    put16At(out, 0xFC, uint32_t(sink.endAt));
    put16At(out, 0xFE, uint32_t(sink.endAt >> 16));
    out.push_back(0);
    out.push_back(0);
    for (const StitchBlock& b : blocks)
        out.insert(out.end(), {0, b.color.r, b.color.g, b.color.b});
    // Pads the table to at least 22 entries: three blocks add nineteen zero entries, 88 bytes in
    // all; with more than 22 blocks each still gets one entry.
    for (std::size_t i = blocks.size(); i < 22; ++i)
        out.insert(out.end(), {0, 0, 0, 0});
    return out;
}
