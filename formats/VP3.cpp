// The VP3 reader.

#include "formats/VP3.h"

#include <algorithm>
#include <cstring>

#include "formats/StitchRecords.h"
#include "formats/ThreadPalette.h"

namespace {

// Reads fields in order and remembers whether one fell off the end of the bytes.
class Cursor {
public:
    Cursor(const uint8_t* d, std::size_t n, std::size_t at) : d_(d), n_(n), at_(at) {}
    // Compares k with the bytes left rather than adding to at_, so it can't overflow; once any
    // read has failed, it stays false.
    bool fits(std::size_t k) const { return ok_ && at_ <= n_ && k <= n_ - at_; }
    void skip(std::size_t k) {
        if (!fits(k))
            ok_ = false;
        else
            at_ += k;
    }
    // A failed read returns 0 and clears ok_, so callers can check ok() once after a group of
    // reads.
    uint32_t u8() { return fits(1) ? d_[at_++] : fail(); }
    uint32_t u16() {
        if (!fits(2))
            return fail();
        at_ += 2;
        return records::u16be(d_ + at_ - 2);
    }
    uint32_t u32() {
        if (!fits(4))
            return fail();
        at_ += 4;
        return records::u32be(d_ + at_ - 4);
    }
    // Reads a uint16 byte length, then that many raw bytes; a length that runs past the end fails
    // and gives an empty string.
    std::string text8() {
        const std::size_t k = u16();
        if (!fits(k))
            return fail(), std::string();
        at_ += k;
        return std::string(reinterpret_cast<const char*>(d_ + at_ - k), k);
    }
    bool ok() const { return ok_; }
    std::size_t at() const { return at_; }

private:
    uint32_t fail() {
        ok_ = false;
        return 0;
    }
    const uint8_t* d_;
    std::size_t n_;
    std::size_t at_;
    bool ok_ = true;
};

}  // namespace

DesignRead readVP3(const uint8_t* data, std::size_t size) {
    DesignRead out;
    if (!data || size < 6 || std::memcmp(data, "%vsm%", 5) != 0) {
        out.error = "not a VP3 file: it does not start with %vsm%";
        return out;
    }
    static const uint8_t kDesign[] = {'x', 'x', 'P', 'P', 1, 0};
    // The design header is found by its closing marker rather than by parsing the fields before
    // it; the first match wins.
    const uint8_t* found = std::search(data, data + size, kDesign, kDesign + sizeof kDesign);
    if (found == data + size) {
        out.error = "not a VP3 file: no design header";
        return out;
    }
    Cursor c(data, size, std::size_t(found - data) + sizeof kDesign);
    // If the producer length is cut short, ok() turns false, and that is caught together with the
    // thread count.
    c.skip(c.u16());  // the producer
    const std::size_t threads = c.u16();
    if (!c.ok()) {
        out.error = "not a VP3 file: the design header is cut short";
        return out;
    }
    // out is captured by reference, so blocks opened later in the loop see the threads pushed by
    // then.
    records::Builder b([&out](std::size_t i, StitchBlock& block) {
        block.color =
            i < out.threads.size() ? out.threads[i].color : threadColor(defaultThreadIndex(i));
        block.colorIndex = uint8_t(nearestThreadIndex(block.color));
    });
    int64_t x = 0, y = 0;  // where the needle is, 0.1 mm
    bool complete = true;
    for (std::size_t t = 0; t < threads; ++t) {
        // A block that does not open with 00 05 00 ends reading; the threads and stitches read so
        // far are kept.
        if (!c.fits(3) || c.u8() != 0 || c.u8() != 5 || c.u8() != 0) {
            complete = false;
            break;
        }
        const std::size_t length = c.u32();
        // The length counts from just after itself, and end is clamped to the file size so the
        // stitch loop stays inside the data.
        const std::size_t end = std::min(size, c.at() + length);
        // Converts 1/1000 mm to 0.1 mm, with y negated to point down; division truncates toward
        // zero, so 12345 gives 123 and -12345 gives -123.
        const int64_t startX = int32_t(c.u32()) / 100;
        const int64_t startY = -int64_t(int32_t(c.u32())) / 100;
        ThreadInfo thread;
        const uint32_t colors = c.u8();
        c.skip(1);  // transition
        // Only the first colour of a thread is kept; each colour takes six bytes, R G B and three
        // skipped.
        for (uint32_t k = 0; k < colors && c.ok(); ++k) {
            const uint8_t r = uint8_t(c.u8()), g = uint8_t(c.u8()), bl = uint8_t(c.u8());
            if (k == 0)
                thread.color = Rgba{r, g, bl, 255};
            c.skip(3);  // parts, colour length
        }
        c.skip(2);  // thread type, weight
        thread.code = c.text8();
        thread.name = c.text8();
        c.text8();       // brand
        c.skip(15 + 3);  // displacement, stitch length, 0A F6 00
        if (!c.ok()) {
            complete = false;
            break;
        }
        out.threads.push_back(thread);
        if (t > 0)
            b.colorChange();
        // The jump from where the previous block ended to this block's start is added only when
        // they differ.
        if (startX != x || startY != y)
            b.jump(startX - x, startY - y);
        x = startX;
        y = startY;
        std::size_t p = c.at();
        // A record needs two bytes, so a single byte left before end is ignored.
        while (p + 2 <= end) {
            if (data[p] != 0x80) {
                const int dx = int8_t(data[p]), dy = int8_t(data[p + 1]);
                b.stitch(dx, dy);
                x += dx;
                y += dy;
                p += 2;
                continue;
            }
            const uint8_t command = data[p + 1];
            p += 2;
            if (command == 0x01) {
                // A move cut short by end stops this block's stitches.
                if (p + 4 > end)
                    break;
                const int dx = int16_t(records::u16be(data + p));
                const int dy = int16_t(records::u16be(data + p + 2));
                p += 4;
                b.jump(dx, dy);
                x += dx;
                y += dy;
            } else if (command == 0x03) {
                b.trim();
            }
            // 80 02 closes a move; other commands carry nothing this program uses.
        }
        // The cursor moves on to the end of the block, where the next thread's 00 05 00 is read.
        c.skip(end - c.at());
    }
    out.hasColors = !out.threads.empty();
    out.blocks = b.take();
    // The blocks and threads read before the break are still returned.
    if (!complete)
        out.warning = "the file ends before its last thread block";
    return out;
}
