// Text composition: a UTF-8 line becomes one stitch path glued from the glyphs of a pack, with
// Thai vowels and tone marks moved around the consonants they sit on: by the placement rules,
// plus the pack's own mark shifts where it has them. The composer itself is
// StitchPack::createPES(text, ...); this header exposes its steps for tests and tools.
//
// Character codes: ASCII for plain Latin, TIS-620 (0xA1..0xFB) for Thai, two glyph variants
// (0x9E YO YING without its lower tail, 0x9F THO THAN without its lower tail), and for every
// other character (accented Latin letters, typographic quotes and dashes) its Unicode code point
// shifted up by 8 bits, which is the key of its record in a pack (see StitchPack.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "stitchfont/FontMetrics.h"

namespace stitchfont {

// A malformed byte or sequence. It is never a glyph, so the composer skips it like any character
// the pack lacks.
constexpr int kNoCode = 0x100;

// The code of a character outside ASCII and the Thai block (code point 0x80..0x10FFFF), and back.
// These codes are 0x8000 and above, apart from every single-byte code and from kNoCode.
constexpr int unicodeCode(uint32_t codePoint) {
    return int(codePoint << 8);
}
constexpr bool isUnicodeCode(int code) {
    return code >= 0x8000 && code <= 0x10FFFF00 && (code & 0xFF) == 0;
}
// The character a code stands for: ASCII as it is, TIS-620 as its Thai letter, a Unicode code
// as its code point; 0 for the tailless variants and kNoCode.
uint32_t codePointOf(int code);
// UTF-8 of codePointOf(code) ("" for 0).
std::string codeUtf8(int code);
// The code buffer holds at most this many codes; longer text is cut at a character boundary.
constexpr std::size_t kMaxCodes = 255;

constexpr int kYoYingTailless = 0x9E;
constexpr int kThoThanTailless = 0x9F;

// Converts UTF-8 text to codes with the Thai rewrites (a no-break space counts as a space): SARA AM
// becomes NIKHAHIT + SARA AA (a tone mark before it moves behind the NIKHAHIT), and YO YING / THO
// THAN before a lower vowel take their tailless variants when hasGlyph says the pack has that
// vowel. truncated (when given) tells whether the text was cut to kMaxCodes.
std::vector<int> textToCodes(const std::string& text, const std::function<bool(int)>& hasGlyph,
                             bool* truncated = nullptr);

// Movement of a mark glyph ch that follows f (and pp before f), from the placement table.
// Returns false when the combination leaves the glyph where it is.
bool placement(int pp, int f, int ch, const FontMetrics& m, int& dx, int& dy);

// The pack's own correction of that placement (FontMetrics::markShifts, stackShifts): for a
// mark on a letter the mark shift of (f, ch); for a tone mark on an upper vowel the vowel's
// mark shift on its letter (pp, f), the stack shift of (pp, f) and the mark shift of (f, ch);
// for a tone mark after a lower vowel the tone's mark shift on the letter (pp, ch), the stack
// shift of (pp, f) and the mark shift of (f, ch). Returns false when the sum is (0, 0).
bool markCorrection(int pp, int f, int ch, const FontMetrics& m, int& dx, int& dy);

// The code of the glyph drawn for the mark ch after f (and pp before f): the pack's form of the
// mark for that place (FontMetrics::markForms) or ch itself. The place is the one the mark
// shifts go by: a tone mark on an upper vowel by (vowel, tone); a tone mark after a lower vowel
// by (letter, tone), as above the letter alone; any other mark by (letter, mark).
int glyphCode(int pp, int f, int ch, const FontMetrics& m);

// Codes that advance the pen by nothing when joined (vowels above and below, tone marks).
bool isSpacingFree(int code);

// The letter classes the placement rules go by, for the tools that measure a font against them.
// Upper vowels: MAI HAN-AKAT, SARA I to SARA UEE and NIKHAHIT (0xD1, 0xD4..0xD7, 0xED).
bool isUpperVowel(int code);
// Lower vowels: SARA U, SARA UU and PHINTHU (0xD8..0xDA).
bool isLowerVowel(int code);
// Marks that stack on a vowel: the four tone marks and THANTHAKHAT (0xE8..0xEC).
bool isStackable(int code);

}  // namespace stitchfont
