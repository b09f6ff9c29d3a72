// The colour files that other embroidery programs keep beside a design whose format stores no
// colours (DST, EXP): "NAME.edr", "NAME.col" or "NAME.inf" next to "NAME.dst". Pure code: the
// caller reads the sibling file and hands over its bytes.
//
//   .edr  4 bytes per colour: R, G, B, 0.
//   .col  text: the number of colours on the first line, then one "index,R,G,B" line each.
//   .inf  big-endian: three uint32 (version, length, colour count), then per colour a uint16
//         record length (counting itself) followed by R, G, B and the rest of the record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/DesignIO.h"

namespace colorfile {

// The sibling names to try for a design file, in order of preference: .edr, .col, .inf, each in
// lower then upper case. The design's own extension is replaced.
std::vector<std::string> siblingNames(const std::string& designPath);

// The colours of a colour file, by the extension of its name; empty for an unknown extension or
// a file without a colour. Never reads past size.
std::vector<Rgba> parse(const std::string& fileName, const uint8_t* data, std::size_t size);
std::vector<Rgba> parseEdr(const uint8_t* data, std::size_t size);
std::vector<Rgba> parseCol(const uint8_t* data, std::size_t size);
std::vector<Rgba> parseInf(const uint8_t* data, std::size_t size);

// The .edr bytes of the blocks' colours, one entry per block.
std::vector<uint8_t> writeEdr(const std::vector<StitchBlock>& blocks);

// Gives block i the colour i of the list (the nearest palette index as colorIndex) and fills
// threads; blocks beyond the list keep their colours. Does nothing for an empty list.
void apply(const std::vector<Rgba>& colors, DesignRead& design);

}  // namespace colorfile
