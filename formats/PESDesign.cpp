// PES and PEC through the common design shape.

#include "formats/PESDesign.h"

#include <algorithm>

#include "formats/PECWriter.h"
#include "formats/PES.h"
#include "formats/PESWriter.h"
#include "formats/SewingCheck.h"
#include "formats/ThreadPalette.h"

namespace {

// Takes the PES writer input for the blocks and the hoop, then zeroes the centre, so positions are
// written relative to (0, 0) rather than to the design's centre.
PESWriteInput inputAtOrigin(const DesignWriteInput& in, const std::vector<StitchBlock>& blocks) {
    PESWriteInput w = pesWriteInputFor(blocks, in.hoopW, in.hoopH);
    // The start point stays the hoop centre, so every position is kept.
    w.centerX = 0;
    w.centerY = 0;
    return w;
}

// A null block pointer reads as no blocks; the static empty vector keeps the returned reference
// valid.
const std::vector<StitchBlock>& blocksOf(const DesignWriteInput& in) {
    static const std::vector<StitchBlock> kNone;
    return in.blocks ? *in.blocks : kNone;
}

}  // namespace

DesignRead readPESDesign(const uint8_t* data, std::size_t size) {
    DesignRead out;
    if (!data || !PES::hasDesignMagic(data, size)) {
        out.error = "not a PES or PEC file: it does not start with #PES or #PEC0001";
        return out;
    }
    // The magic check lets through only "#PES" or "#PEC", so the fourth byte tells the two apart.
    const bool pec = data[3] == 'C';
    PES reader;
    FormatLog log;
    if (!reader.loadBuffer(0, data, size, &log) || !reader.hasSections()) {
        out.error = pec ? "not a PEC file: the PEC block does not fit the file"
                        : "not a PES file: the PEC block does not fit the file";
        return out;
    }
    std::vector<StitchBlock> blocks = sewingBlocksOfStream(
        reader.stitchData().data(), reader.stitchData().size(), reader.colorIndexes());
    // Blocks without stitches are dropped, while the thread list below still gets one entry per
    // colour index in the file.
    for (StitchBlock& b : blocks) {
        if (!b.stitches.empty())
            out.blocks.push_back(std::move(b));
    }
    for (uint32_t c : reader.colorIndexes()) {
        const ThreadColor& t = threadEntry(int(c));
        out.threads.push_back(ThreadInfo{threadColor(int(c)), t.name, t.code});
    }
    // This is set whether or not any colour index was read.
    out.hasColors = true;
    if (log.hasError())
        out.warning = "the stitch data does not end where its header says";
    return out;
}

std::vector<uint8_t> writePESDesign(const DesignWriteInput& in) {
    const std::vector<StitchBlock>& blocks = blocksOf(in);
    return writePES(inputAtOrigin(in, blocks), 5);
}

std::vector<uint8_t> writePEC(const DesignWriteInput& in) {
    const std::vector<StitchBlock>& blocks = blocksOf(in);
    // The full PES file is written and only its PEC block is kept. Bytes 8..11 hold the block's
    // little-endian offset, so 0x00001000 means the bytes from 4096 on follow the 8 magic bytes.
    const std::vector<uint8_t> pes = writePES(inputAtOrigin(in, blocks), 1);
    static const char kMagic[] = "#PEC0001";
    std::size_t p = pes.size();
    // When the file is shorter than 12 bytes, or the offset lies past its end, nothing follows the
    // magic.
    if (pes.size() >= 12) {
        p = std::size_t(pes[8]) | std::size_t(pes[9]) << 8 | std::size_t(pes[10]) << 16 |
            std::size_t(pes[11]) << 24;
        p = std::min(p, pes.size());
    }
    std::vector<uint8_t> out;
    out.reserve(8 + pes.size() - p);
    // Only the 8 magic characters are copied, not the terminating null.
    out.assign(kMagic, kMagic + 8);
    out.resize(8 + pes.size() - p);
    std::copy(pes.begin() + long(p), pes.end(), out.begin() + 8);
    return out;
}
