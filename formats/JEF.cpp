// The JEF reader.

#include "formats/JEF.h"

#include <algorithm>

#include "formats/JanomePalette.h"
#include "formats/StitchRecords.h"
#include "formats/ThreadPalette.h"

DesignRead readJEF(const uint8_t* data, std::size_t size) {
    DesignRead out;
    if (!data || size < jef::kHeaderSize) {
        out.error = "not a JEF file: header too short";
        return out;
    }
    // The first field is the stitch data offset; it must not fall inside the 116-byte header or
    // past the end of the file.
    const std::size_t offset = records::u32le(data);
    if (offset < jef::kHeaderSize || offset > size) {
        out.error = "not a JEF file: the stitch data offset lies outside the file";
        return out;
    }
    // The colour list lies between the header and the stitches: never read more than fits.
    const std::size_t declared = records::u32le(data + 24);
    // Each colour takes 8 bytes before the stitches (a thread number and a thread type). An offset
    // of 132 therefore allows at most 2 colours, whatever the count field says.
    const std::size_t colors = std::min(declared, (offset - jef::kHeaderSize) / 8);
    for (std::size_t i = 0; i < colors; ++i)
        out.threads.push_back(janome::thread(int(records::u32le(data + 116 + 4 * i))));
    out.hasColors = !out.threads.empty();
    const std::vector<ThreadInfo>& threads = out.threads;
    // Block i takes the colour of thread i, or a default palette colour once past the list; its
    // colorIndex is the palette thread nearest to that colour.
    records::Builder b([&threads](std::size_t i, StitchBlock& block) {
        const Rgba c = i < threads.size() ? threads[i].color : threadColor(defaultThreadIndex(i));
        block.colorIndex = uint8_t(nearestThreadIndex(c));
        block.color = c;
    });
    if (!janome::readStream(data, size, offset, b))
        out.warning = "the stitch data ends without an end record";
    out.blocks = b.take();
    return out;
}
