// The SEW reader.

#include "formats/SEW.h"

#include <algorithm>

#include "formats/JanomePalette.h"
#include "formats/StitchRecords.h"
#include "formats/ThreadPalette.h"

DesignRead readSEW(const uint8_t* data, std::size_t size) {
    DesignRead out;
    // A null pointer or anything shorter than the whole header returns with only the error set,
    // and no threads or blocks.
    if (!data || size < sew::kStitchStart) {
        out.error = "not a SEW file: header too short";
        return out;
    }
    // The stored count is capped at (0x1D78 - 2) / 2 = 3771 entries, so every thread number read
    // below lies inside the header already checked.
    const std::size_t colors =
        std::min<std::size_t>(records::u16le(data), (sew::kStitchStart - 2) / 2);
    for (std::size_t i = 0; i < colors; ++i)
        out.threads.push_back(janome::thread(records::u16le(data + 2 + 2 * i)));
    out.hasColors = !out.threads.empty();
    const std::vector<ThreadInfo>& threads = out.threads;
    records::Builder b([&threads](std::size_t i, StitchBlock& block) {
        // Colour i beyond the stored threads takes the i-th default thread; either way the palette
        // index is the nearest real thread to the colour.
        const Rgba c = i < threads.size() ? threads[i].color : threadColor(defaultThreadIndex(i));
        block.colorIndex = uint8_t(nearestThreadIndex(c));
        block.color = c;
    });
    // Blocks decoded before a missing end record are still kept.
    if (!janome::readStream(data, size, sew::kStitchStart, b))
        out.warning = "the stitch data ends without an end record";
    out.blocks = b.take();
    return out;
}
