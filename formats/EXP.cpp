// The EXP reader.

#include "formats/EXP.h"

#include "formats/StitchRecords.h"
#include "formats/ThreadPalette.h"

namespace {
// Reads the byte as two's complement: 0xFF gives -1, 0x80 gives -128.
int s8(uint8_t b) {
    return int(int8_t(b));
}
}  // namespace

DesignRead readEXP(const uint8_t* data, std::size_t size) {
    DesignRead out;
    if (!data || size < 2) {
        out.error = "not an EXP file: no stitch records";
        return out;
    }
    records::Builder b([](std::size_t i, StitchBlock& block) {
        block.colorIndex = uint8_t(defaultThreadIndex(i));
        block.color = threadColor(block.colorIndex);
    });
    std::size_t p = 0;
    // A first byte of 0x80 always starts a command, so a stitch moving -128 on x cannot be stored.
    // A trailing odd byte is ignored.
    while (p + 2 <= size) {
        if (data[p] != 0x80) {
            // The file's y points up and the model's down, hence the negation.
            b.stitch(s8(data[p]), -s8(data[p + 1]));
            p += 2;
            continue;
        }
        const uint8_t command = data[p + 1];
        // The warning keeps everything decoded so far; error stays empty, so the read still counts
        // as ok.
        if (p + 4 > size) {
            out.warning = "the stitch data ends inside a command";
            break;
        }
        const int dx = s8(data[p + 2]), dy = -s8(data[p + 3]);
        p += 4;
        // Any odd command byte is tested first, so 0x81 or 0x83 is a colour change. Its move
        // becomes a jump only when it is not zero.
        if (command & 0x01) {
            b.colorChange();
            if (dx != 0 || dy != 0)
                b.jump(dx, dy);
        } else if (command == 0x04) {
            b.jump(dx, dy);
        } else if (command == 0x80) {
            // The trim's two move bytes are read past but never applied.
            b.trim();
        } else {
            // Every other command, 0x02 included, is sewn as a stitch.
            b.stitch(dx, dy);
        }
    }
    out.blocks = b.take();
    return out;
}
