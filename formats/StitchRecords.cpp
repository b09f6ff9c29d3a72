// The record encoder and decoder shared by the record-based formats.

#include "formats/StitchRecords.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace records {

namespace {

bool isWritten(const Stitch& s) {
    // Types with bit 0x04 or 0x10 set are left out by writeRecords and extentsOf; every other
    // type, 0 included, is kept.
    return (s.type & 0x14) == 0;
}

// Keeps the builder's 64-bit running position inside int32, so a long run of moves can't wrap the
// stored coordinates.
int32_t saturate(int64_t v) {
    return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

// Sends (dx, dy) as n equal records: record i ends at round(i * d / n), so no record is longer
// than the limit and the last one ends exactly on the target.
template <typename F>
void split(int64_t dx, int64_t dy, int maxStep, F&& emit) {
    const int64_t n = stepsFor(dx, dy, maxStep);
    int64_t px = 0, py = 0;
    for (int64_t i = 1; i <= n; ++i) {
        // Rounded half away from zero, in integers.
        auto at = [&](int64_t d) {
            const int64_t num = d * i;
            // Example with d = 250 and n = 3: i = 1 gives (500 + 3) / 6 = 83, i = 2 gives 167, i =
            // 3 gives 250, so the steps are 83, 84, 83; a negative d gives the mirrored steps.
            return num >= 0 ? (2 * num + n) / (2 * n) : -((-2 * num + n) / (2 * n));
        };
        const int64_t x = at(dx), y = at(dy);
        emit(int(x - px), int(y - py));
        px = x;
        py = y;
    }
}

}  // namespace

Move moveOf(const Stitch& s, bool blockStart, bool designStart, bool atStart) {
    if (s.type == pec::kTrim)
        return Move::Trim;
    if (s.type == pec::kJump)
        return Move::Jump;
    if ((s.longForm && blockStart) || (designStart && !atStart))
        return Move::Jump;
    return Move::Stitch;
}

int64_t stepsFor(int64_t dx, int64_t dy, int maxStep) {
    const int64_t m = std::max(std::llabs(dx), std::llabs(dy));
    // This is the ceiling of the longer axis over maxStep, and never below 1: with maxStep 121, a
    // 300 move needs (300 + 120) / 121 = 3 records.
    return std::max<int64_t>(1, (m + maxStep - 1) / maxStep);
}

void writeRecords(const std::vector<StitchBlock>& blocks, int maxStep, Sink& sink, int maxJump) {
    // With the default of 0, or any value below maxStep, jumps use the stitch limit.
    maxJump = std::max(maxJump, maxStep);
    int64_t x = 0, y = 0;
    bool designStart = true;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        if (b > 0)
            sink.colorChange();
        bool blockStart = true;
        for (const Stitch& s : blocks[b].stitches) {
            if (!isWritten(s))
                continue;
            // The difference is taken in 64 bits, so two far-apart int32 positions can't overflow.
            const int64_t dx = int64_t(s.x) - x, dy = int64_t(s.y) - y;
            const Move m = moveOf(s, blockStart, designStart, dx == 0 && dy == 0);
            if (m == Move::Trim) {
                sink.trim();
                // A trim where the needle stands sends only the trim; a trim elsewhere is followed
                // by the jumps that reach it.
                if (dx != 0 || dy != 0)
                    split(dx, dy, maxJump, [&](int sx, int sy) { sink.jump(sx, sy); });
            } else if (m == Move::Jump) {
                split(dx, dy, maxJump, [&](int sx, int sy) { sink.jump(sx, sy); });
            } else {
                split(dx, dy, maxStep, [&](int sx, int sy) { sink.stitch(sx, sy); });
            }
            // Only written stitches move the position; left-out ones are measured from the last
            // written stitch.
            x = s.x;
            y = s.y;
            blockStart = false;
            designStart = false;
        }
    }
    sink.end();
}

Extents extentsOf(const std::vector<StitchBlock>& blocks) {
    Extents e;
    for (const StitchBlock& b : blocks) {
        for (const Stitch& s : b.stitches) {
            if (!isWritten(s))
                continue;
            e.minX = std::min(e.minX, s.x);
            e.minY = std::min(e.minY, s.y);
            e.maxX = std::max(e.maxX, s.x);
            e.maxY = std::max(e.maxY, s.y);
        }
    }
    return e;
}

Builder::Builder(std::function<void(std::size_t, StitchBlock&)> colorOf)
    : colorOf_(std::move(colorOf)) {}

void Builder::add(int64_t dx, int64_t dy, uint8_t type) {
    // A block opens only with the first record of a colour. A colour without records makes no
    // block, but it still uses up its index.
    if (blocks_.empty() || blockColor_ != color_) {
        blocks_.emplace_back();
        colorOf_(color_, blocks_.back());
        blockColor_ = color_;
    }
    x_ = saturate(x_ + dx);
    y_ = saturate(y_ + dy);
    Stitch s;
    s.x = int32_t(x_);
    s.y = int32_t(y_);
    s.type = type;
    // Jumps and trims are stored as long-form stitches, with the same flag on both axes.
    if (type != pec::kNormal) {
        s.longForm = 1;
        s.xFlags = s.yFlags = type == pec::kJump ? pec::kJumpFlag : pec::kTrimFlag;
    }
    blocks_.back().stitches.push_back(s);
    ++records_;
}

void Builder::flushTrim() {
    if (pendingTrim_) {
        pendingTrim_ = false;
        add(0, 0, pec::kTrim);
    }
}

void Builder::stitch(int64_t dx, int64_t dy) {
    flushTrim();
    sewn_ = true;
    add(dx, dy, pec::kNormal);
}

void Builder::jump(int64_t dx, int64_t dy) {
    // A pending trim turns this jump into a trim stitch at the jump's end, which is the trimmed
    // move.
    const bool trimmed = pendingTrim_;
    pendingTrim_ = false;
    add(dx, dy, trimmed ? pec::kTrim : pec::kJump);
}

void Builder::trim() {
    flushTrim();
    // Before anything is sewn, a trim is dropped. flushTrim runs first, so two trims in a row give
    // one trim in place and one pending.
    pendingTrim_ = sewn_;
}

void Builder::colorChange() {
    // A pending trim belongs to the old colour, so it is recorded before the index moves on.
    flushTrim();
    ++color_;
}

std::vector<StitchBlock> Builder::take() {
    // A trim still pending at the end becomes a trim stitch where the needle stands.
    flushTrim();
    std::vector<StitchBlock> out = std::move(blocks_);
    // Only the blocks are handed over; the position, colour index and trim state stay as they
    // were.
    blocks_.clear();
    return out;
}

}  // namespace records
