// Loading a pack and building single-glyph readers. The text composer is in TextComposer.cpp.

#include "stitchfont/StitchPack.h"

#include <utility>

#include "stitchfont/GlyphTemplates.h"
#include "stitchfont/TextComposer.h"

namespace {

// Module names for the log lines of loadPack/loadRecords and of createPES.
const char* const kLoadModule = "StitchPack::loadPack";
const char* const kCreateModule = "StitchPack::createPES";

// Writes v as 16-bit little-endian and skips a field that would pass the end of b, so templates
// cut short simply leave those fields unwritten. A negative v keeps its low 16 bits: -200 becomes
// 0x38, 0xFF.
void put16(std::vector<uint8_t>& b, std::size_t at, int v) {
    if (at + 2 > b.size())
        return;
    b[at] = uint8_t(v & 0xFF);
    b[at + 1] = uint8_t((v >> 8) & 0xFF);
}

// Like put16 for a 24-bit little-endian field, with the same skip when it does not fit.
void put24(std::vector<uint8_t>& b, std::size_t at, uint32_t v) {
    if (at + 3 > b.size())
        return;
    b[at] = uint8_t(v & 0xFF);
    b[at + 1] = uint8_t((v >> 8) & 0xFF);
    b[at + 2] = uint8_t((v >> 16) & 0xFF);
}

// The origin offset form of the PEC header: high byte with 0x90, then the low byte.
void putOrigin(std::vector<uint8_t>& b, std::size_t at, int v) {
    if (at + 2 > b.size())
        return;
    // For v = 200 this gives 0x90, 0xC8. For v = -16 the sign bits of v >> 8 fill the first byte,
    // giving 0xFF, 0xF0.
    b[at] = uint8_t(((v >> 8) | 0x90) & 0xFF);
    b[at + 1] = uint8_t(v & 0xFF);
}

}  // namespace

int StitchPack::trailerValue(uint8_t lo, uint8_t hi) {
    if (hi & 0x80) {
        // Example: lo 0x38, hi 0x8F gives 0xF38 = 3896; bit 11 is set, so the value is 3896 - 4096
        // = -200. 0xFF, 0x87 gives 0x7FF = 2047, the largest positive value.
        const int v = ((hi & 0x0F) << 8) | lo;
        return (v & 0x800) ? v - 4096 : v;
    }
    // Without bit 7, hi is ignored entirely: (0x40, 0x01) gives 64 and (0xFF, 0x00) gives 127.
    return lo & 0x7F;
}

void StitchPack::loadPack(const std::string& path, const FontEnv& env) {
    // Same path: nothing is read again and the glyphs, paths and metrics stay as they are.
    if (!packFilePath_.empty() && path == packFilePath_) {
        env.emit(kFontVerbose, kLoadModule, "this pack is already loaded!");
        return;
    }
    // The glyphs are cleared before reading, so after a failed walk only the records before the
    // bad one remain.
    glyphs_.clear();
    std::string folder = env.files.resolve(enclosingFolder(path));
    // The folder gets a trailing separator so that folder + "config.plist" in FontMetrics::load
    // names a file inside it.
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
        folder += '/';
    env.emit(kFontPrint, "", "PackFolderPath: " + folder);
    env.emit(kFontPrint, "", "packFilePath: " + path);

    std::vector<uint8_t> bytes;
    env.files.readFile(path, bytes);
    if (!loadRecords(bytes.data(), bytes.size(), env))
        return;
    env.emit(kFontNotice, kLoadModule, "found " + std::to_string(glyphs_.size()) + " stitches");
    // The paths and metrics are set only after loadRecords returns true. A walk that stops on a
    // bad record leaves them unset, together with the metrics.
    packFilePath_ = path;
    packFolderPath_ = folder;
    metrics_ = FontMetrics::load(folder, env);
}

bool StitchPack::loadRecords(const uint8_t* bytes, std::size_t size, const FontEnv& env) {
    // Six bytes or fewer hold no full record header. This counts as success with no glyphs, which
    // is also what an empty buffer gives.
    if (size <= 6 || bytes == nullptr)
        return true;
    std::size_t pos = 0;
    // On entry pos + 6 < size, so the six header bytes are in range. The first pass holds this
    // through size > 6, later passes through the loop condition.
    do {
        const uint32_t key = uint32_t(bytes[pos]) | uint32_t(bytes[pos + 1]) << 8 |
                             uint32_t(bytes[pos + 2]) << 16 | uint32_t(bytes[pos + 3]) << 24;
        const std::size_t n = std::size_t(bytes[pos + 4]) | std::size_t(bytes[pos + 5]) << 8;
        // n is at most 0xFFFF, so the sum cannot overflow. A record whose data runs past the end
        // stops the whole walk.
        if (pos + 6 + n > size) {
            env.emit(kFontError, kLoadModule, "Error out of length!");
            return false;
        }
        // A zero first byte marks a record of a character beyond the single-byte codes: the
        // whole key is its code. Packs written before such records existed never use it (code
        // 0 ends a text and is never composed), so their records keep their first-byte codes.
        int code = bytes[pos];
        // The bound keeps int(key) non-negative: 0x80E90000 stays code 0. A key such as 0x0000E900
        // becomes code 0xE900 when isUnicodeCode accepts it.
        if (code == 0 && key <= 0x7FFFFFFFu && stitchfont::isUnicodeCode(int(key)))
            code = int(key);
        // A later record with the same code replaces the earlier one, so 0xA1 and 0x0EA1 share
        // code 0xA1 and the second wins.
        glyphs_[code].assign(bytes + pos + 6, bytes + pos + 6 + n);
        // The trace shows the whole key, not the code: 0x0EA1 logs "stitch 3745".
        env.emit(kFontVerbose, "", "stitch " + std::to_string(int32_t(key)));
        pos += 6 + n;
    } while (pos + 6 < size);
    return true;
}

std::unique_ptr<PES> StitchPack::createPES(int code, const FontEnv& env) const {
    if (glyphs_.empty()) {
        env.emit(kFontError, kCreateModule, "Pack have not load yet!");
        return nullptr;
    }
    auto it = glyphs_.find(code);
    if (it == glyphs_.end()) {
        std::string text = "Pack not contain a character ";
        // Single-byte codes are shown as that character, e.g. 0x44 as "D"; other codes are shown
        // as UTF-8 from codeUtf8.
        if (code > 0 && code < 0x100)
            text += char(code);
        else
            text += stitchfont::codeUtf8(code);
        env.emit(kFontError, kCreateModule, text);
        return nullptr;
    }
    const std::vector<uint8_t>& glyph = it->second;
    // The last 8 bytes are the bounds trailer. A glyph of exactly 8 bytes still builds a reader,
    // with no stitches.
    if (glyph.size() < 8) {
        env.emit(kFontError, kCreateModule,
                 "glyph " + std::to_string(code) + " is shorter than its 8-byte trailer");
        return nullptr;
    }

    const GlyphTemplates::Buffers& t = env.glyphTemplates().get(env);
    // header and pecHeader are copies of the template vectors, so the per-glyph fields below never
    // reach the shared templates.
    std::vector<uint8_t> header = t.header;
    std::vector<uint8_t> pecHeader = t.pecHeader;

    const std::size_t n = glyph.size();
    const uint8_t* tr = glyph.data() + n - 8;
    const int minX = trailerValue(tr[0], tr[1]);
    const int minY = trailerValue(tr[2], tr[3]);
    const int maxX = trailerValue(tr[4], tr[5]);
    const int maxY = trailerValue(tr[6], tr[7]);
    // The trailer bounds -200, 16, 200, 64 give width 400 and height 48.
    const int width = maxX - minX;
    const int height = maxY - minY;
    const std::size_t stitchLength = n - 8;

    // Every field goes through the bounds-checked writers, so a pecHeader cut short keeps whatever
    // part of these fields fits.
    put24(pecHeader, 514, uint32_t(stitchLength + 19));
    put16(pecHeader, 520, width);
    put16(pecHeader, 522, height);
    // The origin offsets are the negated minima: minX -200 is written as 200 (0x90, 0xC8).
    putOrigin(pecHeader, 528, -minX);
    putOrigin(pecHeader, 530, -minY);

    const int box[4] = {minX, minY, maxX, maxY};
    // The bounding box is written twice, at 31..37 and 39..45, each value as a little-endian
    // 16-bit field.
    for (int i = 0; i < 4; ++i) {
        put16(header, 31 + 2 * i, box[i]);
        put16(header, 39 + 2 * i, box[i]);
    }
    put16(header, 73, minX);
    put16(header, 75, maxY);
    put16(header, 77, width);
    put16(header, 79, height);

    std::vector<uint8_t> bytes;
    bytes.reserve(header.size() + pecHeader.size() + stitchLength + t.graphics.size());
    bytes.insert(bytes.end(), header.begin(), header.end());
    bytes.insert(bytes.end(), pecHeader.begin(), pecHeader.end());
    // Only the stitch stream is copied; the 8-byte trailer is left out.
    bytes.insert(bytes.end(), glyph.begin(), glyph.begin() + stitchLength);
    bytes.insert(bytes.end(), t.graphics.begin(), t.graphics.end());

    auto reader = std::make_unique<PES>();
    FormatLog log;
    // The reader logs into a local FormatLog, which is then passed on to env in one step.
    reader->loadBuffer(code, std::move(bytes), &log);
    env.forward(log);
    reader->setBounds(PESBounds{float(minX), float(minY), float(maxX), float(maxY)});
    // The line list is not built here: callers call createLineList when they need it, as the fuzz
    // target does.
    reader->setLineListPending(true);
    return reader;
}
