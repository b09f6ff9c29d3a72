// The DST reader and the record coding that its writer shares.

#include "formats/DST.h"

#include <cstring>
#include <string>

#include "formats/StitchRecords.h"
#include "formats/ThreadPalette.h"

namespace dst {

namespace {

// Bit positions of each ternary weight, per byte: {byte, plus bit, minus bit}.
struct Digit {
    int weight;
    int byte;
    uint8_t xPlus, xMinus, yPlus, yMinus;
};
constexpr Digit kDigits[] = {
    {1, 0, 0x01, 0x02, 0x80, 0x40},  {3, 1, 0x01, 0x02, 0x80, 0x40},
    {9, 0, 0x04, 0x08, 0x20, 0x10},  {27, 1, 0x04, 0x08, 0x20, 0x10},
    {81, 2, 0x04, 0x08, 0x20, 0x10},
};

// Balanced ternary digits (-1, 0, 1) of v, lowest weight first.
void ternary(int v, int digits[5]) {
    for (int i = 0; i < 5; ++i) {
        int r = ((v % 3) + 3) % 3;
        digits[i] = r == 2 ? -1 : r;
        v = (v - digits[i]) / 3;
    }
}

}  // namespace

void decodeRecord(const uint8_t* r, int& dx, int& dy) {
    dx = dy = 0;
    for (const Digit& d : kDigits) {
        const uint8_t b = r[d.byte];
        if (b & d.xPlus)
            dx += d.weight;
        if (b & d.xMinus)
            dx -= d.weight;
        if (b & d.yPlus)
            dy += d.weight;
        if (b & d.yMinus)
            dy -= d.weight;
    }
}

namespace {

// The bits of one axis value, per byte, for every value of one record.
struct AxisBits {
    uint8_t x[2 * kMaxStep + 1][3];
    uint8_t y[2 * kMaxStep + 1][3];
};

const AxisBits& axisBits() {
    static const AxisBits table = [] {
        AxisBits t{};
        for (int v = -kMaxStep; v <= kMaxStep; ++v) {
            int digits[5];
            ternary(v, digits);
            for (int i = 0; i < 5; ++i) {
                const Digit& d = kDigits[i];
                uint8_t* x = t.x[v + kMaxStep];
                uint8_t* y = t.y[v + kMaxStep];
                if (digits[i] > 0) {
                    x[d.byte] |= d.xPlus;
                    y[d.byte] |= d.yPlus;
                } else if (digits[i] < 0) {
                    x[d.byte] |= d.xMinus;
                    y[d.byte] |= d.yMinus;
                }
            }
        }
        return t;
    }();
    return table;
}

}  // namespace

void encodeRecord(int dx, int dy, uint8_t kindBits, uint8_t* out) {
    // Values beyond one record's reach are never passed; clamp so the table lookup stays inside.
    dx = dx < -kMaxStep ? -kMaxStep : (dx > kMaxStep ? kMaxStep : dx);
    dy = dy < -kMaxStep ? -kMaxStep : (dy > kMaxStep ? kMaxStep : dy);
    const AxisBits& t = axisBits();
    const uint8_t* x = t.x[dx + kMaxStep];
    const uint8_t* y = t.y[dy + kMaxStep];
    out[0] = x[0] | y[0];
    out[1] = x[1] | y[1];
    out[2] = uint8_t(x[2] | y[2] | kindBits);
}

}  // namespace dst

namespace {

// Feeds a run of jump records (y already down) to the builder. The longest leading group of two
// or more records that returns to its start, first record not empty, is a trim (other programs
// wiggle back and forth more than once); the records after it are the move.
void flushJumps(std::vector<std::pair<int, int>>& run, records::Builder& b) {
    std::size_t from = 0;
    if (run.size() >= 2 && (run[0].first != 0 || run[0].second != 0)) {
        long sx = 0, sy = 0;
        for (std::size_t i = 0; i < run.size(); ++i) {
            sx += run[i].first;
            sy += run[i].second;
            if (i >= 1 && sx == 0 && sy == 0)
                from = i + 1;
        }
    }
    if (from > 0)
        b.trim();
    for (std::size_t i = from; i < run.size(); ++i)
        b.jump(run[i].first, run[i].second);
    run.clear();
}

std::string headerField(const uint8_t* h, const char* key, std::size_t width) {
    const std::size_t k = std::strlen(key);
    for (std::size_t i = 0; i + k + width <= dst::kHeaderSize; ++i) {
        if (std::memcmp(h + i, key, k) == 0) {
            std::string v(reinterpret_cast<const char*>(h + i + k), width);
            const std::size_t cut = v.find_first_of("\r\n\x1A");
            if (cut != std::string::npos)
                v.resize(cut);
            while (!v.empty() && (v.back() == ' ' || v.back() == '\0'))
                v.pop_back();
            return v;
        }
    }
    return {};
}

}  // namespace

namespace {

// The records from `start` to the end record or the end of the bytes.
void readRecords(const uint8_t* data, std::size_t size, std::size_t start, DesignRead& out) {
    records::Builder b([](std::size_t i, StitchBlock& block) {
        block.colorIndex = uint8_t(defaultThreadIndex(i));
        block.color = threadColor(block.colorIndex);
    });
    std::vector<std::pair<int, int>> jumps;
    bool ended = false;
    for (std::size_t p = start; p + 3 <= size; p += 3) {
        const uint8_t* r = data + p;
        int dx, dy;
        dst::decodeRecord(r, dx, dy);
        dy = -dy;
        if ((r[2] & dst::kEndBits) == dst::kEndBits) {
            ended = true;
            break;
        }
        if ((r[2] & dst::kColorChangeBits) == dst::kColorChangeBits) {
            flushJumps(jumps, b);
            b.colorChange();
            if (dx != 0 || dy != 0)
                b.jump(dx, dy);
        } else if ((r[2] & dst::kJumpBits) == dst::kJumpBits) {
            jumps.emplace_back(dx, dy);
        } else {
            flushJumps(jumps, b);
            b.stitch(dx, dy);
        }
    }
    flushJumps(jumps, b);
    out.blocks = b.take();
    if (!ended)
        out.warning = "the stitch data ends without an end record";
}

}  // namespace

DesignRead readDST(const uint8_t* data, std::size_t size) {
    DesignRead out;
    if (!data || size < dst::kHeaderSize) {
        out.error = "not a DST file: header too short";
        return out;
    }
    out.label = headerField(data, "LA:", 16);
    readRecords(data, size, dst::kHeaderSize, out);
    return out;
}

DesignRead readTAP(const uint8_t* data, std::size_t size) {
    DesignRead out;
    if (!data || size < 3) {
        out.error = "not a TAP file: no stitch records";
        return out;
    }
    readRecords(data, size, 0, out);
    return out;
}
