// The DST writer.

#include "formats/DSTWriter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "formats/DST.h"
#include "formats/StitchRecords.h"

namespace {

// Receives the records that records::writeRecords produces and appends each one as three DST bytes
// to the borrowed vector, which must outlive the sink. It also counts records and colour changes
// for the header's ST: and CO: fields.
class DstSink : public records::Sink {
public:
    explicit DstSink(std::vector<uint8_t>& out) : out_(out) {}
    void stitch(int dx, int dy) override { put(dx, dy, 0x03); }
    void jump(int dx, int dy) override { put(dx, dy, dst::kJumpBits); }
    void trim() override {
        // As stored (y up): +2/+2, -4/-4, +2/+2.
        put(2, -2, dst::kJumpBits);
        put(-4, 4, dst::kJumpBits);
        put(2, -2, dst::kJumpBits);
    }
    void colorChange() override {
        put(0, 0, dst::kColorChangeBits);
        ++colorChanges;
    }
    void end() override {
        put(0, 0, dst::kEndBits);
        // put has already counted this record; taking it back keeps the end record out of ST:.
        --count;  // the end record is not counted
    }

    std::size_t count = 0;
    std::size_t colorChanges = 0;

private:
    // y down in the model, up in the file.
    void put(int dx, int dy, uint8_t kind) {
        uint8_t r[3];
        // The model's y points down and the file's points up, so a model move of dy = 5 (down) is
        // stored as -5.
        dst::encodeRecord(dx, -dy, kind, r);
        out_.insert(out_.end(), r, r + 3);
        ++count;
    }
    std::vector<uint8_t>& out_;
};

// Keeps a header number within the five digits of %5d, so the field keeps its width. For example,
// 123456 becomes 99999 and -200000 becomes -99999.
int clampField(long v, long limit) {
    return int(std::clamp<long>(v, -limit, limit));
}

}  // namespace

std::vector<uint8_t> writeDST(const DesignWriteInput& in) {
    static const std::vector<StitchBlock> kNone;
    // A null blocks pointer is written as a design with no blocks, through the same path.
    const std::vector<StitchBlock>& blocks = in.blocks ? *in.blocks : kNone;
    std::vector<uint8_t> body;
    DstSink sink(body);
    records::writeRecords(blocks, dst::kMaxStep, sink);

    // The label: 16 printable ASCII characters; anything else becomes a space.
    char label[17];
    std::memset(label, ' ', 16);
    label[16] = 0;
    for (std::size_t i = 0; i < 16 && i < in.label.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(in.label[i]);
        label[i] = (c >= 0x20 && c < 0x7F) ? char(c) : ' ';
    }
    // +X is maxX and -X is -minX. Because y is flipped, +Y comes from -minY: a design reaching
    // minY = -300 (30 mm above the start) gives +Y: 300.
    const records::Extents e = records::extentsOf(blocks);
    // The last position, y up, relative to the start.
    long lastX = 0, lastY = 0;
    // The last stitch of the last non-empty block wins; empty blocks leave the previous value.
    for (const StitchBlock& b : blocks) {
        if (!b.stitches.empty()) {
            lastX = b.stitches.back().x;
            lastY = -long(b.stitches.back().y);
        }
    }
    char text[dst::kHeaderSize + 1];
    // snprintf returns the length it would have written, which can exceed the buffer or be
    // negative on error. That is why the result is clamped before use.
    const int n = std::snprintf(
        text, sizeof text,
        "LA:%s\rST:%7lu\rCO:%3lu\r+X:%5d\r-X:%5d\r+Y:%5d\r-Y:%5d\rAX:%+6d\rAY:%+6d\rMX:+    0\r"
        "MY:+    0\rPD:******\r\x1A",
        label, static_cast<unsigned long>(std::min<std::size_t>(sink.count, 9999999)),
        static_cast<unsigned long>(std::min<std::size_t>(sink.colorChanges, 999)),
        clampField(e.maxX, 99999), clampField(-long(e.minX), 99999),
        clampField(-long(e.minY), 99999), clampField(e.maxY, 99999), clampField(lastX, 99999),
        clampField(lastY, 99999));
    std::vector<uint8_t> out;
    out.reserve(dst::kHeaderSize + body.size());
    // The header is always exactly kHeaderSize bytes. Text beyond that is cut off, and a shorter
    // text is padded with spaces after its 0x1A.
    out.assign(text, text + std::clamp<int>(n, 0, int(dst::kHeaderSize)));
    out.resize(dst::kHeaderSize, ' ');
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// The same records as writeDST, with no header, no label and no extents; the sink's counts go
// unused.
std::vector<uint8_t> writeTAP(const DesignWriteInput& in) {
    static const std::vector<StitchBlock> kNone;
    std::vector<uint8_t> out;
    DstSink sink(out);
    records::writeRecords(in.blocks ? *in.blocks : kNone, dst::kMaxStep, sink);
    return out;
}
