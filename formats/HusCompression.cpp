// The HUS/VIP section decompressor.

#include "formats/HusCompression.h"

#include <algorithm>

namespace hus {

namespace {

// Reads a byte buffer as one bit stream, most significant bit of each byte first. pos_ counts bits
// from the start and may move past the end; there peek sees zero bits and atEnd turns true.
class Bits {
public:
    Bits(const uint8_t* d, std::size_t n) : d_(d), n_(n) {}
    // The next `count` (<= 16) bits without consuming them; bits past the end read as 0.
    uint32_t peek(int count) const {
        uint32_t v = 0;
        // The three bytes starting at the one that holds pos_ make a 24-bit window, which covers
        // shift + count <= 23 bits. For example, pos_ 13 gives byte 1 and shift 5, and peek(4)
        // returns (v >> 15) & 0xF.
        std::size_t byte = pos_ / 8;
        const int shift = int(pos_ % 8);
        for (int i = 0; i < 3; ++i)
            v = (v << 8) | (byte + std::size_t(i) < n_ ? d_[byte + std::size_t(i)] : 0u);
        return (v >> (24 - shift - count)) & ((1u << count) - 1);
    }
    // skip does no bounds check; a position past the end shows up only through atEnd.
    void skip(int count) { pos_ += std::size_t(count); }
    uint32_t take(int count) {
        const uint32_t v = peek(count);
        skip(count);
        return v;
    }
    bool atEnd() const { return pos_ >= n_ * 8; }

private:
    const uint8_t* d_;
    std::size_t n_;
    std::size_t pos_ = 0;
};

// A canonical Huffman code as a lookup table over its longest code length; a code of a single
// symbol (no lengths) always gives that symbol and consumes nothing.
class Code {
public:
    void single(uint32_t symbol) {
        lengths_.clear();
        table_.clear();
        width_ = 0;
        symbol_ = symbol;
    }
    // Returns false for lengths that do not form a code (too long, or more codes than fit).
    bool build(std::vector<uint8_t> lengths) {
        lengths_ = std::move(lengths);
        table_.clear();
        width_ = 0;
        for (uint8_t l : lengths_)
            width_ = std::max<int>(width_, l);
        if (width_ == 0 || width_ > 16)
            return false;
        // The table is filled shortest lengths first and, within a length, in symbol order, each
        // symbol taking 2^(width - length) entries. Lengths {1, 2, 2} give width 2 and the table
        // 0, 0, 1, 2, so index 00 or 01 means symbol 0 and 11 means symbol 2.
        const std::size_t full = std::size_t(1) << width_;
        for (int bits = 1; bits <= width_; ++bits) {
            const std::size_t span = full >> bits;
            for (std::size_t s = 0; s < lengths_.size(); ++s) {
                if (lengths_[s] == bits)
                    table_.insert(table_.end(), span, uint16_t(s));
            }
        }
        // More entries than 2^width means the lengths overfill the code. Fewer entries are
        // accepted, and next then rejects any index past the table's end.
        return table_.size() <= full;
    }
    // The next symbol; false when the bits name no symbol.
    bool next(Bits& in, uint32_t& symbol) const {
        if (width_ == 0) {
            symbol = symbol_;
            return true;
        }
        // The next width_ bits are used as a table index, but only the length of the symbol found
        // is consumed.
        const std::size_t i = in.peek(16) >> (16 - width_);
        if (i >= table_.size())
            return false;
        symbol = table_[i];
        in.skip(lengths_[symbol]);
        return true;
    }

private:
    std::vector<uint8_t> lengths_;
    std::vector<uint16_t> table_;
    int width_ = 0;
    uint32_t symbol_ = 0;
};

// 3 bits; 7 grows by one for every following 1 bit (at most 13 of them).
uint8_t lengthValue(Bits& in) {
    // Values 0..6 stand as read. A 7 followed by the bits 1, 1, 0 gives 9, so results run from 0
    // to 20.
    uint32_t m = in.take(3);
    if (m != 7)
        return uint8_t(m);
    for (int i = 0; i < 13 && in.take(1) == 1; ++i)
        ++m;
    return uint8_t(m);
}

bool readLengthCode(Bits& in, Code& code) {
    const uint32_t count = in.take(5);
    if (count == 0) {
        code.single(in.take(5));
        return true;
    }
    // Any symbol whose length is never read keeps length 0 and gets no code.
    std::vector<uint8_t> lengths(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        // Before the fourth length, a 2-bit count k of 0..3 is read; the lengths at indexes 3 up
        // to 3 + k - 1 stay zero and reading resumes at index 3 + k.
        if (i == 3) {
            i += in.take(2);
            if (i >= count)
                break;
        }
        lengths[i] = lengthValue(in);
    }
    return code.build(lengths);
}

bool readTokenCode(Bits& in, const Code& lengthCode, Code& code) {
    const uint32_t count = in.take(9);
    if (count == 0) {
        code.single(in.take(9));
        return true;
    }
    std::vector<uint8_t> lengths(count, 0);
    for (std::size_t i = 0; i < count;) {
        uint32_t c;
        if (!lengthCode.next(in, c))
            return false;
        // A c of 0 gives one zero length, 1 gives 3..18 zeros and 2 gives 20..531 zeros; any other
        // c is length c - 2, so length-code symbol 3 means length 1. A run that passes count
        // simply ends the loop.
        if (c == 0)
            i += 1;
        else if (c == 1)
            i += 3 + in.take(4);
        else if (c == 2)
            i += 20 + in.take(9);
        else
            lengths[i++] = uint8_t(c - 2);
    }
    return code.build(lengths);
}

// The distance code's lengths are all read directly, with no skip and no runs.
bool readDistanceCode(Bits& in, Code& code) {
    const uint32_t count = in.take(5);
    if (count == 0) {
        code.single(in.take(5));
        return true;
    }
    std::vector<uint8_t> lengths(count, 0);
    for (uint8_t& l : lengths)
        l = lengthValue(in);
    return code.build(lengths);
}

}  // namespace

std::vector<uint8_t> expand(const uint8_t* data, std::size_t size, std::size_t limit) {
    std::vector<uint8_t> out;
    if (!data)
        return out;
    // At most 1 MiB is reserved up front, whatever the limit.
    out.reserve(std::min<std::size_t>(limit, 1 << 20));
    Bits in(data, size);
    Code lengthCode, tokenCode, distanceCode;
    uint32_t left = 0;  // tokens left in the block
    while (out.size() < limit && !in.atEnd()) {
        if (left == 0) {
            // Each block starts with its 16-bit token count and three new tables; a count of zero
            // ends the expansion.
            left = in.take(16);
            if (left == 0 || !readLengthCode(in, lengthCode) ||
                !readTokenCode(in, lengthCode, tokenCode) || !readDistanceCode(in, distanceCode))
                break;
        }
        --left;
        uint32_t token;
        if (!tokenCode.next(in, token) || token == 510)
            break;
        if (token < 256) {
            out.push_back(uint8_t(token));
            continue;
        }
        // Tokens from 256 up copy token - 253 bytes: 256 copies 3 bytes and 509 copies 256.
        const std::size_t length = token - 253;
        uint32_t d;
        if (!distanceCode.next(in, d) || d > 17)
            break;
        // Distance symbol d picks a range: d = 0 gives back 1, d = 1 gives 2, and d = 3 reads 2
        // extra bits for 4 + (0..3) + 1, that is 5..8. The check d <= 17 keeps the extra bits at
        // 16 or fewer.
        const std::size_t back =
            (d == 0 ? 0 : (std::size_t(1) << (d - 1)) + in.take(int(d - 1))) + 1;
        // A reference before the start of the output ends the expansion.
        if (back > out.size())
            break;
        const std::size_t from = out.size() - back;
        // Copying byte by byte lets a copy overlap what it writes, so back 1 with length 5 repeats
        // the last byte five times. The limit can cut a copy short.
        for (std::size_t i = 0; i < length && out.size() < limit; ++i)
            out.push_back(out[from + i]);
    }
    return out;
}

}  // namespace hus
