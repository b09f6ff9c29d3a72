// Colour files beside colourless designs.

#include "formats/ColorFile.h"

#include <cctype>

#include "formats/StitchRecords.h"
#include "formats/ThreadPalette.h"

namespace colorfile {

namespace {

// Lower-cases byte by byte, passing each char through unsigned char as std::tolower requires.
std::string lower(std::string s) {
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The extension of a name, lower case, with its dot; empty when there is none.
std::string extensionOf(const std::string& name) {
    const std::size_t dot = name.find_last_of('.');
    const std::size_t slash = name.find_last_of('/');
    // A dot before the last slash belongs to a directory, so the name has no extension:
    // "dir.v2/file" gives "", and "a/b.EDR" gives ".edr".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    return lower(name.substr(dot));
}

}  // namespace

// Strips the extension with the same dot-after-slash rule, then appends six candidates, each
// extension in lower then upper case: "designs/star.dst" gives "designs/star.edr", then
// "designs/star.EDR", and so on.
std::vector<std::string> siblingNames(const std::string& designPath) {
    std::string stem = designPath;
    const std::size_t dot = stem.find_last_of('.');
    const std::size_t slash = stem.find_last_of('/');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        stem.resize(dot);
    std::vector<std::string> out;
    for (const char* ext : {".edr", ".EDR", ".col", ".COL", ".inf", ".INF"})
        out.push_back(stem + ext);
    return out;
}

// The parser is chosen by the lower-cased extension, so both cases of each candidate parse; any
// other extension gives no colours.
std::vector<Rgba> parse(const std::string& fileName, const uint8_t* data, std::size_t size) {
    const std::string ext = extensionOf(fileName);
    if (ext == ".edr")
        return parseEdr(data, size);
    if (ext == ".col")
        return parseCol(data, size);
    if (ext == ".inf")
        return parseInf(data, size);
    return {};
}

std::vector<Rgba> parseEdr(const uint8_t* data, std::size_t size) {
    std::vector<Rgba> out;
    // Four bytes per colour: R, G and B, then a byte that is ignored. A trailing partial record is
    // dropped, and null data gives nothing.
    for (std::size_t p = 0; data && p + 4 <= size; p += 4)
        out.push_back(Rgba{data[p], data[p + 1], data[p + 2], 255});
    return out;
}

std::vector<Rgba> parseCol(const uint8_t* data, std::size_t size) {
    std::vector<Rgba> out;
    if (!data)
        return out;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t start = text.find('\n');  // the count line is not needed: every line says it
    // Each pass takes the text after the current newline up to the next one; start then moves to
    // that newline and becomes npos after the last line.
    while (start != std::string::npos && start < text.size()) {
        const std::size_t end = text.find('\n', start + 1);
        const std::string line =
            text.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
        start = end;
        // Four comma-separated numbers: index, R, G, B.
        long v[4];
        int n = 0;
        std::size_t i = 0;
        // Numbers are digit runs split by anything else, so "1,255,0,0" gives 1, 255, 0, 0. A run
        // stops growing once it reaches 100000, and its remaining digits start the next number.
        while (n < 4 && i < line.size()) {
            while (i < line.size() && !std::isdigit(static_cast<unsigned char>(line[i])))
                ++i;
            if (i >= line.size())
                break;
            long x = 0;
            while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])) &&
                   x < 100000)
                x = x * 10 + (line[i++] - '0');
            v[n++] = x;
        }
        // Lines with fewer than four numbers or a component above 255 are skipped; the index value
        // is not checked.
        if (n == 4 && v[1] <= 255 && v[2] <= 255 && v[3] <= 255)
            out.push_back(Rgba{uint8_t(v[1]), uint8_t(v[2]), uint8_t(v[3]), 255});
    }
    return out;
}

std::vector<Rgba> parseInf(const uint8_t* data, std::size_t size) {
    std::vector<Rgba> out;
    if (!data || size < 12)
        return out;
    // A big-endian count sits at offset 8 and the records start at 12; each record begins with its
    // own big-endian 16-bit length, followed by R, G and B.
    const std::size_t count = records::u32be(data + 8);
    std::size_t p = 12;
    // Stops after count records or when fewer than five bytes remain at p.
    for (std::size_t i = 0; i < count && p + 5 <= size; ++i) {
        const std::size_t length = records::u16be(data + p);
        out.push_back(Rgba{data[p + 2], data[p + 3], data[p + 4], 255});
        if (length < 5)
            break;  // a record that does not hold its own colour: stop rather than loop
        p += length;
    }
    return out;
}

std::vector<uint8_t> writeEdr(const std::vector<StitchBlock>& blocks) {
    std::vector<uint8_t> out;
    for (const StitchBlock& b : blocks)
        out.insert(out.end(), {b.color.r, b.color.g, b.color.b, 0});
    return out;
}

void apply(const std::vector<Rgba>& colors, DesignRead& design) {
    // An empty list leaves the design untouched, hasColors included.
    if (colors.empty())
        return;
    // The file's colours replace the thread list. Blocks take colours by position, and any blocks
    // beyond the list keep theirs. Each block's colour index is the nearest palette thread to its
    // new colour.
    design.threads.clear();
    for (const Rgba& c : colors)
        design.threads.push_back(ThreadInfo{c, {}, {}});
    for (std::size_t i = 0; i < design.blocks.size() && i < colors.size(); ++i) {
        design.blocks[i].color = colors[i];
        design.blocks[i].colorIndex = uint8_t(nearestThreadIndex(colors[i]));
    }
    design.hasColors = true;
}

}  // namespace colorfile
