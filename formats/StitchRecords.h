// The two halves every record-based format shares: turning the stitch model into movements that
// fit one record each (writers), and building blocks back from decoded records (readers).
//
// Units: 0.1 mm, y down. Formats whose y axis points up negate dy in their own code.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "formats/DesignIO.h"

namespace records {

// What a writer receives, in stitching order. Moves are relative, each within the limit given
// to writeRecords on both axes. trim() is followed by the jumps (if any) that reach the trimmed
// stitch; colorChange() comes before the first record of every block after the first; end()
// comes once, last.
struct Sink {
    virtual ~Sink() = default;
    virtual void stitch(int dx, int dy) = 0;
    virtual void jump(int dx, int dy) = 0;
    virtual void trim() = 0;
    virtual void colorChange() = 0;
    virtual void end() = 0;
};

// How a stitch of the model is made. A long-form first stitch of a block is the movement to the
// block's start (as the PES writer treats it), and so is the first stitch of the design when it
// lies away from the start point: both are jumps.
enum class Move : uint8_t { Stitch, Jump, Trim };
Move moveOf(const Stitch& s, bool blockStart, bool designStart, bool atStart);

// The number of records of at most maxStep on each axis that carry (dx, dy): 1 for no move.
int64_t stepsFor(int64_t dx, int64_t dy, int maxStep);

// Sends the blocks to the sink, from the start point (0, 0). Every move longer than maxStep
// (0.1 mm) on an axis is split into the fewest records of equal steps (stitches stay stitches,
// moves become jumps), so every stitch keeps its position. Stitches whose type has bit 0x04 or
// 0x10 set (never written by any writer of the program) are left out.
// maxJump, when larger than maxStep, is the reach of one jump record (formats with a long jump).
void writeRecords(const std::vector<StitchBlock>& blocks, int maxStep, Sink& sink, int maxJump = 0);

// Extents over every position the records reach (the start point included), 0.1 mm, y down.
struct Extents {
    int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
};
Extents extentsOf(const std::vector<StitchBlock>& blocks);

// Builds blocks from decoded records. Positions start at (0, 0) and saturate at the int32
// range. A trim marks the next movement as the trimmed one; a trim followed directly by a stitch,
// a colour change or the end becomes a trim stitch where the needle stands; a trim before the
// first sewn stitch has no thread to cut and is dropped. Blocks that end up without stitches are
// dropped, but still use up their colour.
class Builder {
public:
    // colorOf(i) gives the palette index and colour of the i-th colour of the file.
    explicit Builder(std::function<void(std::size_t, StitchBlock&)> colorOf);

    void stitch(int64_t dx, int64_t dy);
    void jump(int64_t dx, int64_t dy);
    void trim();
    void colorChange();
    // The blocks built so far; the builder is left empty.
    std::vector<StitchBlock> take();
    std::size_t recordCount() const { return records_; }

private:
    void add(int64_t dx, int64_t dy, uint8_t type);
    void flushTrim();

    std::function<void(std::size_t, StitchBlock&)> colorOf_;
    std::vector<StitchBlock> blocks_;
    std::size_t color_ = 0;
    std::size_t blockColor_ = 0;
    int64_t x_ = 0, y_ = 0;
    bool pendingTrim_ = false;
    bool sewn_ = false;
    std::size_t records_ = 0;
};

// Little- and big-endian fields of a byte span; every reader checks the size first.
inline uint16_t u16le(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}
inline uint32_t u32le(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline uint16_t u16be(const uint8_t* p) {
    return uint16_t(p[0] << 8 | p[1]);
}
inline uint32_t u32be(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}
inline void put16le(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
inline void put32le(std::vector<uint8_t>& out, uint32_t v) {
    put16le(out, v & 0xFFFF);
    put16le(out, v >> 16);
}
inline void put16be(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}
inline void put32be(std::vector<uint8_t>& out, uint32_t v) {
    put16be(out, v >> 16);
    put16be(out, v & 0xFFFF);
}

}  // namespace records
