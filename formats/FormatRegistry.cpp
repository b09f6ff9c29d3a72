// The format registry: one entry per format, and the look-ups.

#include "formats/FormatRegistry.h"

#include <cctype>
#include <cstring>

#include "formats/DST.h"
#include "formats/DSTWriter.h"
#include "formats/EXP.h"
#include "formats/EXPWriter.h"
#include "formats/HUS.h"
#include "formats/JEF.h"
#include "formats/JEFWriter.h"
#include "formats/PECWriter.h"
#include "formats/PESDesign.h"
#include "formats/SEW.h"
#include "formats/SEWWriter.h"
#include "formats/VP3.h"
#include "formats/VP3Writer.h"
#include "formats/XXX.h"
#include "formats/XXXWriter.h"

namespace {

// True only when the pointer is non-null and at least the magic's length in bytes is present,
// compared byte for byte without the terminating zero; "#PES" needs n >= 4, so a null pointer or a
// 3-byte buffer gives false before memcmp reads anything.
bool startsWith(const uint8_t* d, std::size_t n, const char* magic) {
    const std::size_t k = std::strlen(magic);
    return d && n >= k && std::memcmp(d, magic, k) == 0;
}

bool isPES(const uint8_t* d, std::size_t n) {
    return startsWith(d, n, "#PES");
}
bool isPEC(const uint8_t* d, std::size_t n) {
    return startsWith(d, n, "#PEC");
}
bool isVP3(const uint8_t* d, std::size_t n) {
    return startsWith(d, n, "%vsm%");
}

// Order matters: detectFormat and both finders return the first match, and formatPatterns lists
// extensions in this order, so PES is entry 0 and PES, PEC, DST lead the chooser patterns. Each
// entry's fields follow FormatEntry: name, description, extensions, detect, read, write,
// colorFile, maxStitch, maxCoordinate, limits.
std::vector<FormatEntry> buildRegistry() {
    std::vector<FormatEntry> r;
    r.push_back({"PES",
                 "Brother embroidery (written as version 5)",
                 {"pes"},
                 isPES,
                 readPESDesign,
                 writePESDesign,
                 false,
                 2047,
                 16000,
                 "records of +-204.7 mm; 255 colours from the 64-thread palette; jump and trim "
                 "flags; end 0xFF"});
    // PEC shares readPESDesign with PES; only its magic and its writer differ, and the PEC magic
    // is checked after the PES one.
    r.push_back({"PEC",
                 "Brother stitch block",
                 {"pec"},
                 isPEC,
                 readPESDesign,
                 writePEC,
                 false,
                 2047,
                 16000,
                 "as PES: records of +-204.7 mm; 255 colours of the palette; end 0xFF"});
    // DST, TAP and EXP have a null detector, so they are found only by extension, and colorFile is
    // true for them, so callers look for a colour file beside them.
    r.push_back({"DST",
                 "Tajima",
                 {"dst"},
                 nullptr,
                 readDST,
                 writeDST,
                 true,
                 121,
                 99999,
                 "records of +-12.1 mm; extents +-9999.9 mm in the header; no colours (colour "
                 "file); trim = 3 jumps; end 00 00 F3"});
    r.push_back({"TAP",
                 "Happy",
                 {"tap"},
                 nullptr,
                 readTAP,
                 writeTAP,
                 true,
                 121,
                 99999,
                 "the records of DST without its header: +-12.1 mm; no colours (colour file); "
                 "trim = 3 jumps; end 00 00 F3"});
    r.push_back({"EXP",
                 "Melco",
                 {"exp"},
                 nullptr,
                 readEXP,
                 writeEXP,
                 true,
                 127,
                 99999,
                 "records of +-12.7 mm; no colours (colour file); trim 80 80; no end record"});
    r.push_back({"JEF",
                 "Janome",
                 {"jef"},
                 nullptr,
                 readJEF,
                 writeJEF,
                 false,
                 127,
                 99999,
                 "records of +-12.7 mm; 78 Janome threads; hoop code from the extent; trim = "
                 "move of nothing; end 80 10"});
    r.push_back({"SEW",
                 "Janome (older machines)",
                 {"sew"},
                 nullptr,
                 readSEW,
                 writeSEW,
                 false,
                 127,
                 99999,
                 "records of +-12.7 mm; 78 Janome threads; trim = move of nothing; end 80 10"});
    r.push_back({"XXX",
                 "Singer",
                 {"xxx"},
                 nullptr,
                 readXXX,
                 writeXXX,
                 false,
                 124,
                 32767,
                 "stitches of +-12.4 mm, jumps of +-3276.7 mm; RGB colours; trim 7F 03; end "
                 "7F 7F"});
    r.push_back({"VP3",
                 "Pfaff, Husqvarna Viking",
                 {"vp3"},
                 isVP3,
                 readVP3,
                 writeVP3,
                 false,
                 127,
                 99999,
                 "stitches of +-12.7 mm, moves of +-3276.7 mm; RGB thread table; trim 80 03; "
                 "no end record"});
    // HUS and VIP have a null writer: formatPatterns(true) leaves them out and the tests that need
    // a writer skip them. Their detectors are tried before any extension, like the PES, PEC and
    // VP3 magics.
    r.push_back({"HUS",
                 "Husqvarna Viking (compressed)",
                 {"hus"},
                 hus::isHUS,
                 readHUS,
                 nullptr,
                 false,
                 127,
                 3276,
                 "read only; moves of +-12.7 mm; 29 named threads; trim 0x88; end 0x90"});
    r.push_back({"VIP",
                 "Pfaff (compressed)",
                 {"vip"},
                 hus::isVIP,
                 readVIP,
                 nullptr,
                 false,
                 127,
                 3276,
                 "read only; moves of +-12.7 mm; RGB colours; trim 0x88; end 0x90"});
    return r;
}

// The cast to unsigned char keeps std::tolower's argument in its defined range for bytes above
// 0x7F, which would be negative as plain char.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// The function-local static is built on the first call only, with initialisation the language
// makes thread-safe, so pointers returned by the finders stay valid for the rest of the program.
const std::vector<FormatEntry>& formatRegistry() {
    static const std::vector<FormatEntry> registry = buildRegistry();
    return registry;
}

// Both sides are lowered, so "Pec" and "pec" find "PEC". A linear scan returns the first match,
// and the empty string matches no entry because every name in the registry has letters.
const FormatEntry* findFormatByName(std::string_view name) {
    const std::string n = lower(name);
    for (const FormatEntry& f : formatRegistry()) {
        if (lower(f.name) == n)
            return &f;
    }
    return nullptr;
}

// The directory is cut first, at the last slash or backslash, so a dot in "/a.b/DESIGN.JEF" is not
// taken for the extension, then everything up to the last dot. With no dot the whole remaining
// name is the extension: "dst" works, but "a.dst/readme" gives "readme" and finds nothing. Stored
// extensions are lower case and compared exactly.
const FormatEntry* findFormatByExtension(std::string_view pathOrExtension) {
    std::string_view ext = pathOrExtension;
    const std::size_t slash = ext.find_last_of("/\\");
    if (slash != std::string_view::npos)
        ext.remove_prefix(slash + 1);
    const std::size_t dot = ext.find_last_of('.');
    if (dot != std::string_view::npos)
        ext.remove_prefix(dot + 1);
    const std::string e = lower(ext);
    // A path ending in a slash or a dot leaves nothing, which matches no format.
    if (e.empty())
        return nullptr;
    for (const FormatEntry& f : formatRegistry()) {
        for (const std::string& x : f.extensions) {
            if (x == e)
                return &f;
        }
    }
    return nullptr;
}

// Magic first: every entry with a detector is tried in registry order, so PES bytes named
// "misnamed.dst" are still PES. Entries without one are skipped, not called, and only when no
// magic matches does the extension decide.
const FormatEntry* detectFormat(const uint8_t* data, std::size_t size, std::string_view fileName) {
    for (const FormatEntry& f : formatRegistry()) {
        if (f.detect && f.detect(data, size))
            return &f;
    }
    // A file name with no dot is no extension: "dst" alone names no format here.
    if (fileName.find('.') == std::string_view::npos)
        return nullptr;
    // This runs even for empty data, so an empty ".jef" file is reported as JEF and its reader
    // gives the refusal.
    return findFormatByExtension(fileName);
}

// Only two refusals are made here, an undetected format and an entry without a reader. Every other
// error text comes from the format's own reader, called with the same bytes.
DesignRead readDesign(const uint8_t* data, std::size_t size, std::string_view fileName) {
    const FormatEntry* f = detectFormat(data, size, fileName);
    if (!f) {
        DesignRead out;
        out.error =
            "unknown embroidery format: neither the file's start nor its extension "
            "names one (see mes-cli formats)";
        return out;
    }
    if (!f->read) {
        DesignRead out;
        out.error = std::string(f->name) + " files are not read by this program";
        return out;
    }
    return f->read(data, size);
}

std::string formatPatterns(bool writable) {
    std::string out;
    for (const FormatEntry& f : formatRegistry()) {
        if (writable ? !f.write : !f.read)
            continue;
        for (const std::string& x : f.extensions)
            out += (out.empty() ? "*." : " *.") + x;
    }
    return out;
}
