// Every embroidery file format the program reads or writes, one entry each, and the look-ups
// callers use instead of knowing formats: by name, by file extension, and from a file's bytes.
//
// Reading a file:
//     DesignRead d = readDesign(bytes.data(), bytes.size(), path);  // detects the format
//     if (!d.ok()) -> show d.error (unknown format, format not read, or the reader's reason)
//     const FormatEntry* f = detectFormat(bytes.data(), bytes.size(), path);
//     if (f->colorFile) for each colorfile::siblingNames(path) that can be read:
//         colorfile::apply(colorfile::parse(name, its bytes), d), then stop
// Writing one:
//     const FormatEntry* f = findFormatByExtension(path);   // or findFormatByName("DST")
//     if (f && f->write) bytes = f->write(DesignWriteInput{&blocks, hoopW, hoopH, label});
//
// The registry is static data, built once; entries never change. Pure code: no disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/DesignIO.h"

struct FormatEntry {
    const char* name;         // short upper-case name, e.g. "DST"
    const char* description;  // e.g. "Tajima"
    // Lower-case extensions without the dot, the first being the one files are written with.
    std::vector<std::string> extensions;
    // Whether the bytes are certainly this format (a magic at the start); null when the format
    // has none and is known only by its extension.
    bool (*detect)(const uint8_t* data, std::size_t size);
    DesignRead (*read)(const uint8_t* data, std::size_t size);  // null: not read
    std::vector<uint8_t> (*write)(const DesignWriteInput& in);  // null: not written
    bool colorFile;     // stores no colours: a colour file beside it gives them
    int32_t maxStitch;  // longest stitch one record carries on each axis, 0.1 mm
    // Largest |x| or |y| from the start point that the format keeps, 0.1 mm (header fields);
    // 99999 (10 m) for formats whose records alone carry positions.
    int32_t maxCoordinate;
    const char* limits;  // one line for people: coordinate range, longest record, colours
};

// Every entry, PES first.
const std::vector<FormatEntry>& formatRegistry();

// By name, case-insensitive ("dst", "DST"); null when unknown.
const FormatEntry* findFormatByName(std::string_view name);

// By the extension of a file name or path, or an extension alone with or without its dot,
// case-insensitive ("x/design.DST", ".dst", "dst"); null when unknown.
const FormatEntry* findFormatByExtension(std::string_view pathOrExtension);

// The format of a file: the first entry whose magic matches the bytes, else the one of the file
// name's extension; null when neither tells.
const FormatEntry* detectFormat(const uint8_t* data, std::size_t size, std::string_view fileName);

// Reads a file of any readable format, detected as detectFormat does. On failure the result's
// error says why (unknown format, format not read, or the reader's reason).
DesignRead readDesign(const uint8_t* data, std::size_t size, std::string_view fileName);

// The extensions of all readable (or writable) formats, as "*.pes *.pec ..." for file choosers.
std::string formatPatterns(bool writable);
