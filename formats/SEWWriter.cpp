// The SEW writer.

#include "formats/SEWWriter.h"

#include "formats/JanomePalette.h"
#include "formats/SEW.h"
#include "formats/StitchRecords.h"

std::vector<uint8_t> writeSEW(const DesignWriteInput& in) {
    static const std::vector<StitchBlock> kNone;
    // A null block list gives a header with a colour count of zero.
    const std::vector<StitchBlock>& blocks = in.blocks ? *in.blocks : kNone;
    constexpr std::size_t kMaxColors = (sew::kStitchStart - 2) / 2;
    std::vector<uint8_t> out;
    const std::size_t colors = std::min(blocks.size(), kMaxColors);
    records::put16le(out, uint32_t(colors));
    for (std::size_t i = 0; i < colors; ++i)
        records::put16le(out, uint32_t(janome::nearestThread(blocks[i].color)));
    // The header is at most 2 + 2 * 3771 = 7544 = 0x1D78 bytes, so this only pads with zeros and
    // never cuts an entry.
    out.resize(sew::kStitchStart, 0);
    janome::writeStream(blocks, out);
    return out;
}
