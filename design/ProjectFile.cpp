// Sections: constants and helpers; writing; parsing; loading into the document.

#include "design/ProjectFile.h"
#include "design/layers/LayerKind.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "design/Document.h"
#include "design/PESExport.h"
#include "design/commands/EditShapeCommand.h"
#include "design/commands/TextEffectCommand.h"
#include "formats/PES.h"

// Every PES layer gets this text on load in place of the text its file holds; the tests expect it
// to be 64 bytes long.
const char* const kDefaultGreetingText =
    "\xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB8\xB1\xE0\xB8\xAA\xE0\xB8\x94\xE0\xB8\xB5\xE0\xB8\x84\xE0"
    "\xB9\x88\xE0\xB8\xB0 \xE0\xB8\xA2\xE0\xB8\xB4\xE0\xB8\x99\xE0\xB8\x94\xE0\xB8\xB5\xE0\xB8"
    "\x95\xE0\xB9\x89\xE0\xB8\xAD\xE0\xB8\x99\xE0\xB8\xA3\xE0\xB8\xB1\xE0\xB8\x9A";

namespace {

// More layers than this in one file is damage, not a design; it would only eat memory.
constexpr int kMaxProjectLayers = 4096;
// A layer centre further out than this (1.6 km) is damage too; moving stitches there could
// overflow their coordinates.
constexpr int32_t kMaxCentre = 1 << 24;

// Ends the key=value part. The embedded PES files follow it, and it must match a whole line
// exactly for parseProject to see it.
const char kPesDataLine[] = "[PESDATA]";

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// vsnprintf cuts output off at 255 characters; every call in this file formats a single key with
// one number or a short literal.
std::string format(const char* fmt, ...) {
    char text[256];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    return text;
}

// The decimal number at the start of a value; no number gives 0.
int32_t readInt(const std::string& v) {
    errno = 0;
    char* end = nullptr;
    // strtoll skips leading blanks and stops at the first non-digit, so "12xyz" gives 12. The end
    // pointer stays at the start only when no digits were read.
    long long n = std::strtoll(v.c_str(), &end, 10);
    if (end == v.c_str())
        return 0;
    // Saturates rather than wraps. For example, 99999999999 becomes 2147483647, and callers such
    // as the centre keys then clamp it further.
    n = std::clamp<long long>(n, std::numeric_limits<int32_t>::min(),
                              std::numeric_limits<int32_t>::max());
    return static_cast<int32_t>(n);
}

float readFloat(const std::string& v) {
    char* end = nullptr;
    double d = std::strtod(v.c_str(), &end);
    // strtod accepts "nan" and "inf", and those give 0 just like no number at all. Finite values
    // beyond ±1e30 are clamped so the float conversion stays finite.
    if (end == v.c_str() || !std::isfinite(d))
        return 0.0f;
    d = std::clamp(d, -1e30, 1e30);
    return static_cast<float>(d);
}

// Splits at every '=', so "text=a=b" gives {"text", "a", "b"} and the reader uses only "a". A line
// without '=' gives a single field, which the caller skips.
std::vector<std::string> splitFields(const std::string& line) {
    std::vector<std::string> f;
    std::size_t start = 0;
    for (;;) {
        const std::size_t eq = line.find('=', start);
        if (eq == std::string::npos) {
            f.push_back(line.substr(start));
            return f;
        }
        f.push_back(line.substr(start, eq - start));
        start = eq + 1;
    }
}

// A text kept on one line: a line break inside it would start a line of its own in the file.
std::string oneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    return text;
}

}  // namespace

// ---- Writing ----------------------------------------------------------------------------------

std::string projectPath(const std::string& path) {
    // The last five characters are compared case-insensitively. A path shorter than five
    // characters is compared whole and so always gains the extension; for example, "" becomes
    // ".mpes".
    std::string tail = path.size() >= 5 ? path.substr(path.size() - 5) : path;
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return tail == ".mpes" ? path : path + ".mpes";
}

// Returns nothing for a design without layers, and saveProject treats that as a failure. The PES
// files are written first because their sizes go into each layer's byteLength key. They are then
// appended in layer order, the order in which parseProject takes them back. A layer that stores no
// stitches keeps an empty entry and adds no bytes.
std::vector<uint8_t> projectBytes(Document& doc, int hoopW, int hoopH) {
    std::vector<uint8_t> out;
    if (doc.layers.empty())
        return out;

    const int n = doc.layerCount();
    std::vector<std::vector<uint8_t>> pes(doc.layers.size());
    for (int i = 0; i < n; ++i) {
        if (layerKindOf(doc.layers[i]).storesStitches())
            pes[i] = writePES1(doc.layers[i], hoopW, hoopH);
    }

    std::string t;
    t += "#MPES\n";
    t += "Appname=MES - Mivo Embroidery System\n";
    t += "Codename=0230_MivoEMB\n";
    t += format("Version=%s\n", "1.00");
    t += format("numLayer=%i\n\n", doc.layerCount());
    for (int i = 0; i < doc.layerCount(); ++i) {
        const PESData& l = doc.layers[i];
        const LayerProperties& p = l.properties;
        const LayerKind& kind = layerKindOf(l);
        const bool isPES = kind.storesStitches();
        t += format("LayerId=%i\n", i);
        t += format("type=%i\n", kind.projectType());
        t += "text=" + oneLine(p.text) + "\n";
        t += format("fontIndex=%i\n", p.fontIndex);
        t += format("fontSizeIndex=%i\n", p.fontSizeIndex);
        t += format("colorIndex=%i\n", p.colorIndex);
        // PES layers always write baseline 0, whatever their properties hold.
        t += format("baselineIndex=%i\n", isPES ? 0 : p.baselineIndex);
        t += format("radiusValue=%.2f\n", p.radiusValue);
        t += format("angleValue=%.2f\n", p.angleValue);
        t += format("extraLetterSpace=%i\n", p.extraLetterSpace);
        t += format("extraSpace=%i\n", p.extraSpace);
        t += format("centerx=%i\n", l.centerX);
        t += format("centery=%i\n", l.centerY);
        if (isPES) {
            // For stitch layers a fixed 0.50 comes first and the layer's real rotateValue follows
            // it. The reader keeps the last value of a key, so it ends up with the real one.
            t += format("rotateValue=%.2f\n", 0.5);
            t += format("numColorChange=%i\n", l.numColorChange);
            // Tells the reader how many bytes of the binary part belong to this layer.
            t += format("byteLength=%i\n", static_cast<int>(pes[i].size()));
        }
        t += format("rotateValue=%.2f\n", p.rotateValue);
        // Adds the keys only this layer kind has, such as shapeIndex, width, height, lineWidth and
        // density for shapes.
        kind.writeProjectKeys(p, t);
        t += "\n";
    }
    t += kPesDataLine;
    t += "\n";
    out.assign(t.begin(), t.end());
    for (const auto& b : pes)
        out.insert(out.end(), b.begin(), b.end());
    return out;
}

// ---- Parsing ----------------------------------------------------------------------------------

bool parseProject(const uint8_t* bytes, std::size_t size, std::vector<PESData>& layers,
                  FormatLog* log) {
    // Cleared first, so a false return always leaves the vector empty.
    layers.clear();
    if (!bytes || size == 0)
        return false;
    int numLayer = 0;
    int id = -1;
    bool hasBinary = false;
    std::size_t binaryFrom = size;  // first byte behind the "[PESDATA]" line
    bool sawPesData = false;

    std::size_t pos = 0;
    // A line ends at '\n' or '\r', and a "\r\n" pair counts as one break, so CRLF files read like
    // LF ones. A "\n\r" pair yields an empty line, which is skipped.
    while (pos < size && !sawPesData) {
        std::size_t end = pos;
        while (end < size && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        std::size_t next = end;
        if (next < size) {
            if (bytes[next] == '\r' && next + 1 < size && bytes[next + 1] == '\n')
                next += 2;
            else
                next += 1;
        }
        std::size_t lineEnd = end;
        // Only the last line of the buffer can reach size, so only a trailing zero at the very end
        // is dropped.
        if (lineEnd == size && lineEnd > pos && bytes[lineEnd - 1] == 0)
            --lineEnd;  // a zero byte closing the file is not text
        const std::string line(reinterpret_cast<const char*>(bytes) + pos, lineEnd - pos);
        pos = next;
        if (line.empty())
            continue;
        if (line == kPesDataLine) {
            sawPesData = true;
            binaryFrom = pos;
            break;
        }
        const std::vector<std::string> f = splitFields(line);
        // A line with no '=' is neither a key nor "[PESDATA]", so it is ignored.
        if (f.size() < 2)
            continue;
        const std::string& key = f[0];
        const std::string& v = f[1];
        if (key == "numLayer") {
            // The layer count is kept between 0 and 4096. resize only grows the vector, so a
            // later, smaller numLayer keeps the existing layers but narrows the ids accepted
            // below.
            numLayer = std::clamp(readInt(v), 0, kMaxProjectLayers);
            if (layers.size() < static_cast<std::size_t>(numLayer))
                layers.resize(numLayer);
            continue;
        }
        if (key == "LayerId") {
            id = readInt(v);
            continue;
        }
        // Keys come before any valid LayerId, or after an out-of-range one, are dropped until the
        // next valid LayerId. numLayer starts at 0, so every layer key before it is dropped.
        if (id < 0 || id >= numLayer || static_cast<std::size_t>(id) >= layers.size())
            continue;
        PESData& l = layers[id];
        LayerProperties& p = l.properties;
        if (key == "type") {
            p.type = readInt(v);
        } else if (key == "text") {
            // The text depends on type, so type must come first in the layer's lines. hasBinary is
            // set only here: the binary part is read only if some PES layer has a text line after
            // its type line.
            if (p.type == kLayerPES) {
                p.text = kDefaultGreetingText;
                hasBinary = true;
            } else {
                p.text = v;
            }
        } else if (key == "fontIndex") {
            p.fontIndex = readInt(v);
        } else if (key == "fontSizeIndex") {
            p.fontSizeIndex = readInt(v);
        } else if (key == "colorIndex") {
            p.colorIndex = readInt(v);
        } else if (key == "baselineIndex") {
            p.baselineIndex = readInt(v);
        } else if (key == "radiusValue") {
            p.radiusValue = readFloat(v);
        } else if (key == "angleValue") {
            p.angleValue = readFloat(v);
        } else if (key == "rotateValue") {
            p.rotateValue = readFloat(v);
        } else if (key == "centerx") {
            // Kept within ±2^24, so a damaged centre cannot push stitches out of range when the
            // layer is moved there later.
            l.centerX = std::clamp(readInt(v), -kMaxCentre, kMaxCentre);
        } else if (key == "centery") {
            l.centerY = std::clamp(readInt(v), -kMaxCentre, kMaxCentre);
        } else if (key == "numColorChange") {
            l.numColorChange = readInt(v);
        } else if (key == "byteLength") {
            l.byteLength = readInt(v);
        } else if (key == "shapeIndex") {
            p.shapeIndex = readInt(v);
            // Index 3 is read as 8; every other index is kept as written.
            if (p.shapeIndex == 3)
                p.shapeIndex = 8;
        } else if (key == "width") {
            p.width = readFloat(v);
        } else if (key == "height") {
            p.height = readFloat(v);
        } else if (key == "lineWidth") {
            p.lineWidth = readFloat(v);
        } else if (key == "density") {
            p.density = readFloat(v);
        } else if (key == "extraLetterSpace") {
            p.extraLetterSpace = readInt(v);
        } else if (key == "extraSpace") {
            p.extraSpace = readInt(v);
        }
    }

    // Text layers keep the name they were saved with; the others take their kind's.
    for (PESData& l : layers) {
        if (l.properties.type != kLayerText)
            l.properties.typeName = layerKindOf(l).typeName();
    }

    if (!hasBinary)
        return true;
    // The binary part begins at the first "#" behind the "[PESDATA]" line; without that line or
    // that "#" there is nothing to read and the PES layers stay without stitches.
    std::size_t at = size;
    if (sawPesData) {
        // Starts at the first byte after the "[PESDATA]" line. The min keeps the length from
        // wrapping when binaryFrom equals size.
        const uint8_t* hash = static_cast<const uint8_t*>(
            std::memchr(bytes + binaryFrom, '#', size - std::min(binaryFrom, size)));
        if (hash)
            at = static_cast<std::size_t>(hash - bytes);
    }
    // Embedded files are taken in layer order, each one byteLength bytes after the previous. A
    // layer whose bytes fail to load still advances by its length, so later layers stay aligned.
    for (std::size_t i = 0; i < layers.size(); ++i) {
        PESData& l = layers[i];
        // Type 1 is what the file says carries an embedded PES file.
        if (l.properties.type != kLayerPES)
            continue;
        // A negative length is taken as 0.
        const std::size_t length = static_cast<std::size_t>(std::max(l.byteLength, 0));
        // Written as length <= size - at so that at + length cannot overflow.
        if (at < size && length <= size - at) {
            PES reader;
            if (reader.loadBuffer(0, bytes + at, length, log) && reader.hasSections()) {
                // The saved centre is kept because createFromPES sets the centre from the embedded
                // file.
                const int32_t cx = l.centerX, cy = l.centerY;
                if (l.createFromPES(&reader, log)) {
                    l.sourceBlocks = l.blocks;
                    // The embedded file is stored around its own centre: the layer goes back to
                    // where it was when saved.
                    if (l.stitchCount > 0 && (l.centerX != cx || l.centerY != cy)) {
                        // Moves by the difference between the two centres. For example, with a
                        // saved centre of (123, -45) and a loaded centre of (0, 0), the layer
                        // moves by (123, -45).
                        l.translate(cx - l.centerX, cy - l.centerY);
                        l.computeBounds();
                    }
                }
            }
        } else if (log) {
            log->add(2, "loadProject", "PES data of layer " + std::to_string(i) + " cut short");
        }
        // When a length runs past the end, at becomes size, so every later PES layer is also
        // reported as cut short and stays empty.
        at = length <= size - std::min(at, size) ? at + length : size;
    }
    return true;
}

// ---- Loading into the document ------------------------------------------------------------

bool loadProject(Document& doc, const std::vector<uint8_t>& bytes) {
    std::vector<PESData> layers;
    FormatLog log;
    // Log lines reach the document even when parsing fails.
    const bool ok = parseProject(bytes.data(), bytes.size(), layers, &log);
    for (const auto& l : log.lines)
        doc.log(l.level, l.module, l.text);
    // On failure the current design and its history are left untouched.
    if (!ok)
        return false;

    // History is cleared both before the layers are replaced and after, so neither the removal nor
    // the appends can be undone.
    doc.history.clear();
    doc.removeAllLayers();
    for (std::size_t n = 0; n < layers.size(); ++n) {
        const int i = static_cast<int>(n);
        PESData& l = layers[n];
        const LayerProperties p = l.properties;
        const LayerKind& kind = layerKind(p.type);
        // A stitch layer whose numColorChange key is 0 takes its colour from colorIndex.
        if (kind.storesStitches() && l.numColorChange == 0)
            l.setColor(p.colorIndex);
        doc.appendLayer(l, p.text);
        // The new layer is selected before its kind rebuilds it at index i.
        doc.select(i);
        kind.rebuild(doc, i);
    }
    if (!layers.empty())
        doc.select(0);
    doc.history.clear();
    doc.statusDirty = true;
    return true;
}
