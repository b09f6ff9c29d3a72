// The letters beyond ASCII that every stitch font carries (Latin-1 Supplement, Latin
// Extended-A, typographic quotes and dashes, the euro sign), as the source font draws them: the
// font's own glyph where it has one, else put together from the font's own pieces.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "OutlineFont.h"

// U+00A1..U+00FF without the soft hyphen, U+0100..U+017F without the long s, ‘ ’ ‚ “ ” „ – —
// … and €, in code point order.
std::vector<uint32_t> latinCodePoints();

// How a letter was made, for the builder's report.
enum class LatinSource { Missing, Font, Composed };

struct LatinGlyph {
    std::vector<ShapedGlyph> parts;    // glyphs with their offsets from the pen, font units
    std::vector<digitizer::Ring> ink;  // further outlines in place (font units, y up)
    double advance = 0;                // font units
    LatinSource source = LatinSource::Missing;
};

// The glyphs of one character in font f:
// 1. HarfBuzz sets the character as Latin text; when every glyph is in the font (the letter
//    itself, or the base and a combining accent HarfBuzz put together and placed), that is it.
// 2. Otherwise a letter with an accent (its canonical decomposition, base + combining mark) is
//    put together from the font's base letter and its spacing form of the accent (´ ˇ ˘ ...),
//    placed as HarfBuzz places a combining mark the font has no anchors for: centred over the
//    base's ink, above its top or below its bottom with a gap of 1/16 em (cedilla and ogonek
//    touch the base). Ĳ ĳ Ŀ ŀ ŉ are their two letters side by side, Đ is the font's Ð.
//    Where the font has no spacing form of the accent, the accents font's is taken (scaled to
//    the font's em), so that a letter is not lost for want of a breve or an ogonek.
// 3. Ł ł đ ħ Ŧ ŧ: the font's L l d h T t with a bar across the stem, 0.6 as thick as the stem
//    (measured on the letter) and wound as the letter's own outline.
// 4. Otherwise the letter is missing.
LatinGlyph latinGlyph(const OutlineFont& f, uint32_t codePoint, const OutlineFont* accents);

// UTF-8 of a code point.
std::string utf8Of(uint32_t codePoint);
