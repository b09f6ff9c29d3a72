// The text form of StitchPack::createPES: text to codes, glyph placement, joining, centring.
//
// Sections: character classes; text to codes; placement; composition.

#include "stitchfont/TextComposer.h"

#include <cmath>
#include <limits>
#include <memory>

#include "formats/PES.h"
#include "stitchfont/StitchPack.h"

namespace stitchfont {

// ---- Character classes (TIS-620 codes) ------------------------------------------------------

namespace {

// kSpace is also the code a no-break space maps to, and the only code that moves the pen by
// SpaceGap when the pack has no glyph for it.
constexpr int kSpace = 0x20;
constexpr int kMaiHanAkat = 0xD1;
constexpr int kSaraAa = 0xD2;
constexpr int kSaraAm = 0xD3;
constexpr int kNikhahit = 0xED;
constexpr int kYoYing = 0xAD;
constexpr int kThoThan = 0xB0;

// Saturates a 64-bit value into int range, so sums and negations of shifts read from a pack cannot
// wrap; 2147483647 + 2147483647 becomes 2147483647.
int clampInt(long long v) {
    if (v > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(v);
}

bool in(int c, int lo, int hi) {
    return c >= lo && c <= hi;
}
// Everything drawn above a letter: MAI HAN-AKAT, the upper vowels and 0xE7..0xEE, which includes
// the tone marks; unlike isUpperVowel it also takes in the marks that stack on a vowel.
bool isAboveMark(int c) {
    return c == kMaiHanAkat || in(c, 0xD4, 0xD7) || in(c, 0xE7, 0xEE);
}
bool isToneMark(int c) {
    return in(c, 0xE8, 0xEB);
}
bool isFishTail(int c) {
    return c == 0xBB || c == 0xBD || c == 0xBF;
}
bool isElephantTail(int c) {
    return c == 0xAA || c == 0xAB || c == 0xC8 || c == 0xCA;
}
bool isOwl(int c) {
    return c == 0xCE;
}
bool isKite(int c) {
    return c == 0xCC;
}
bool isLongTail(int c) {
    return c == 0xC4 || c == 0xC6;
}
// These are the letters whose lower vowel is pushed down by BaseGap instead of being drawn under
// the letter.
bool isBaseConsonant(int c) {
    return in(c, 0xAD, 0xB0);
}

}  // namespace

bool isUpperVowel(int c) {
    return c == kMaiHanAkat || in(c, 0xD4, 0xD7) || c == kNikhahit;
}
bool isStackable(int c) {
    return in(c, 0xE8, 0xEC);
}
bool isLowerVowel(int c) {
    return in(c, 0xD8, 0xDA);
}

// Upper and lower vowels and the tone marks join with no gap; MAI HAN-AKAT (0xD1) is left out and
// joins with the letter gap.
bool isSpacingFree(int c) {
    return in(c, 0xD4, 0xDA) || in(c, 0xE7, 0xEE);
}

// ---- Text to codes --------------------------------------------------------------------------

namespace {

// Decodes one character at text[i]; advances i. Returns the code point, or -1 for a malformed
// byte (which is consumed alone).
long decodeOne(const std::string& text, std::size_t& i) {
    // Bytes are read as unsigned so that lead bytes of 0x80 and above compare against the ranges
    // below as intended.
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    int extra = 0;
    long cp = 0;
    // ASCII passes through unchanged, including 0, which textToCodes takes as the end of the text.
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        // Continuation bytes 0x80..0xBF and the lead bytes C0, C1 and F5..FF cannot start a
        // sequence here.
        ++i;
        return -1;
    }
    // The last continuation byte sits at i + extra, so that index must be below text.size(). Only
    // the lead byte is consumed, so in a trailing "\xE0\xB8" each byte becomes its own malformed
    // character.
    if (i + extra >= text.size()) {
        // The sequence is cut off by the end of the text.
        ++i;
        return -1;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            // Only the lead byte is dropped, so the byte that broke the sequence is decoded again
            // on the next call.
            ++i;
            return -1;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += extra + 1;
    return cp;
}

constexpr long kNoBreakSpace = 0xA0;

// The -1 from decodeOne falls through every branch to kNoCode.
int codeOf(long cp) {
    if (cp >= 0 && cp < 0x80)
        return int(cp);
    if (cp == kNoBreakSpace)
        return kSpace;
    // The Thai block maps onto TIS-620 by a fixed offset: U+0E01 minus 0x0D60 gives 0xA1.
    if (cp >= 0x0E01 && cp <= 0x0E5B)
        return int(cp - 0x0D60);
    // Surrogates are refused, so ED A0 80 decodes to 0xD800 and ends as kNoCode.
    if (cp >= 0x80 && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF))
        return unicodeCode(uint32_t(cp));
    return kNoCode;
}

}  // namespace

// Reverses codeOf. Code 0 and the tailless variants 0x9E and 0x9F fall in no range and give 0.
uint32_t codePointOf(int code) {
    if (code > 0 && code < 0x80)
        return uint32_t(code);
    if (code >= 0xA1 && code <= 0xFB)
        return uint32_t(code + 0x0D60);
    if (isUnicodeCode(code))
        return uint32_t(code) >> 8;
    return 0;
}

std::string codeUtf8(int code) {
    const uint32_t cp = codePointOf(code);
    std::string s;
    // A zero code point yields "", so codes with no character behind them print as nothing.
    if (cp == 0) {
        return s;
    } else if (cp < 0x80) {
        s += char(cp);
    } else if (cp < 0x800) {
        s += char(0xC0 | (cp >> 6));
        s += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += char(0xE0 | (cp >> 12));
        s += char(0x80 | ((cp >> 6) & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    } else {
        s += char(0xF0 | (cp >> 18));
        s += char(0x80 | ((cp >> 12) & 0x3F));
        s += char(0x80 | ((cp >> 6) & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    }
    return s;
}

std::vector<int> textToCodes(const std::string& text, const std::function<bool(int)>& hasGlyph,
                             bool* truncated) {
    std::vector<int> codes;
    codes.reserve(kMaxCodes);
    if (truncated)
        *truncated = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const int code = codeOf(decodeOne(text, i));
        if (code == 0)
            break;  // an embedded NUL ends the text, as it would a C string
        // SARA AM expands to two codes. If only one place is left, it is dropped whole instead of
        // being half written, and the loop stops.
        const std::size_t needed = code == kSaraAm ? 2 : 1;
        if (codes.size() + needed > kMaxCodes) {
            if (truncated)
                *truncated = true;
            break;
        }
        int ch = code;
        if (ch == kSaraAm) {
            // A tone typed before SARA AM is moved behind the NIKHAHIT: "ก่ำ" goes from A1 E8 to
            // A1 ED E8 D2, so the tone stacks on NIKHAHIT.
            if (!codes.empty() && isToneMark(codes.back())) {
                const int tone = codes.back();
                codes.back() = kNikhahit;
                codes.push_back(tone);
            } else {
                codes.push_back(kNikhahit);
            }
            ch = kSaraAa;
        }
        // Only the code just before the vowel is rewritten. An empty hasGlyph skips the rewrite,
        // and a pack without the vowel keeps the letter's tail.
        if (isLowerVowel(ch) && !codes.empty() && hasGlyph && hasGlyph(ch)) {
            if (codes.back() == kYoYing)
                codes.back() = kYoYingTailless;
            else if (codes.back() == kThoThan)
                codes.back() = kThoThanTailless;
        }
        codes.push_back(ch);
    }
    return codes;
}

// ---- Placement ------------------------------------------------------------------------------

bool placement(int pp, int f, int ch, const FontMetrics& m, int& dx, int& dy) {
    // The outputs are reset first, so a false return always means no move.
    dx = 0;
    dy = 0;
    if (isAboveMark(ch)) {
        if (isFishTail(f)) {
            dx = -m.fishTail;
            return true;
        }
        if (isElephantTail(f)) {
            dx = -m.elephantTail;
            return true;
        }
        if (isOwl(f)) {
            dx = -m.owlTail;
            return true;
        }
        if (isKite(f)) {
            dy = -m.kiteY;
            return true;
        }
    }
    // For a mark on an upper vowel, the tail class comes from the letter pp, and the mark is
    // raised by UpperVowelGap. The first block lets this case through because f, a vowel, is in no
    // tail class.
    if (isStackable(ch) && isUpperVowel(f)) {
        if (isFishTail(pp)) {
            dx = -m.fishTail;
            dy = -m.upperVowelGap;
        } else if (isElephantTail(pp)) {
            dx = -m.elephantTail;
            dy = -m.upperVowelGap;
        } else if (isOwl(pp)) {
            dx = -m.owlTail;
            dy = -m.upperVowelGap;
        } else if (isKite(pp)) {
            dy = -(m.upperVowelGap + m.kiteY);
        } else {
            dy = -m.upperVowelGap;
        }
        return true;
    }
    // After a lower vowel the tone sits where it would on the letter alone; with no tail class it
    // stays put.
    if (isStackable(ch) && isLowerVowel(f)) {
        if (isFishTail(pp)) {
            dx = -m.fishTail;
            return true;
        }
        if (isElephantTail(pp)) {
            dx = -m.elephantTail;
            return true;
        }
        if (isOwl(pp)) {
            dx = -m.owlTail;
            return true;
        }
        if (isKite(pp)) {
            dy = -m.kiteY;
            return true;
        }
        return false;
    }
    if (isLowerVowel(ch) && isLongTail(f)) {
        dx = -m.fishTail;
        return true;
    }
    // A positive dy moves the vowel down, below the base of the letter.
    if (isLowerVowel(ch) && isBaseConsonant(f)) {
        dy = m.baseGap;
        return true;
    }
    return false;
}

bool markCorrection(int pp, int f, int ch, const FontMetrics& m, int& dx, int& dy) {
    dx = 0;
    dy = 0;
    if (!isAboveMark(ch) && !isLowerVowel(ch))
        return false;
    // The sum is kept in 64 bits, so three pack values near INT_MAX do not overflow before
    // clampInt.
    long long sx = 0;
    long long sy = 0;
    auto add = [&](const MarkShift& s) {
        sx += s.dx;
        sy += s.dy;
    };
    if (isStackable(ch) && isUpperVowel(f)) {
        // The tone mark rides on its vowel, wherever the letter put the vowel.
        add(m.markShift(pp, f));
        add(m.stackShift(pp, f));
        add(m.markShift(f, ch));
    } else if (isStackable(ch) && isLowerVowel(f)) {
        // Above the letter, as without the vowel, and adjusted for the vowel below.
        add(m.markShift(pp, ch));
        add(m.stackShift(pp, f));
        add(m.markShift(f, ch));
    } else if (!isAboveMark(f) && !isLowerVowel(f)) {
        add(m.markShift(f, ch));
    }
    dx = clampInt(sx);
    dy = clampInt(sy);
    return dx != 0 || dy != 0;
}

int glyphCode(int pp, int f, int ch, const FontMetrics& m) {
    if (m.markForms.empty() || (!isAboveMark(ch) && !isLowerVowel(ch)))
        return ch;
    int form = 0;
    if (isStackable(ch) && isUpperVowel(f))
        form = m.markForm(f, ch);
    else if (isStackable(ch) && isLowerVowel(f))
        form = m.markForm(pp, ch);
    else if (!isAboveMark(f) && !isLowerVowel(f))
        form = m.markForm(f, ch);
    // markForm gives 0 when the place names no form.
    return form != 0 ? form : ch;
}

}  // namespace stitchfont

// ---- Composition ----------------------------------------------------------------------------

namespace {

// A float bound as an int, clamped so that the conversion is defined.
long long toInt(double v) {
    // NaN and infinities become 0. Other values are limited to ±1e15 so that the cast is defined,
    // and clampInt narrows the result further.
    if (!std::isfinite(v))
        return 0;
    if (v > 1e15)
        return (long long)1e15;
    if (v < -1e15)
        return -(long long)1e15;
    return (long long)v;
}

// A glyph the composer can use: the pack has it and it is long enough to hold its trailer.
bool usable(const StitchPack& pack, int code) {
    auto it = pack.glyphs().find(code);
    return it != pack.glyphs().end() && it->second.size() >= 8;
}

}  // namespace

std::unique_ptr<PES> StitchPack::createPES(const std::string& text, int extraLetterSpace,
                                           int extraSpace, const FontEnv& env) const {
    using namespace stitchfont;
    if (glyphs_.empty()) {
        env.emit(kFontError, "StitchPack::createPES", "Pack have not load yet!");
        return nullptr;
    }
    bool truncated = false;
    const std::vector<int> codes = textToCodes(
        text, [this](int c) { return hasGlyph(c); }, &truncated);
    if (truncated)
        env.emit(kFontWarning, "StitchPack::createPES",
                 "text cut to " + std::to_string(kMaxCodes) + " characters");

    std::size_t first = 0;
    while (first < codes.size() && !usable(*this, codes[first]))
        ++first;
    // When no code is usable, the single-code overload is asked for 0. A null or sectionless
    // result ends composition with nullptr.
    std::unique_ptr<PES> result = createPES(first < codes.size() ? codes[first] : 0, env);
    if (!result || !result->hasSections())
        return nullptr;

    const FontMetrics& m = metrics_;
    // InterCharacter counts once for each side of the join: with 7 and no extra space, "AA" puts
    // the second A at 80 + 14 = 94.
    const long long letterGap = 2LL * m.interCharacter + extraLetterSpace;
    FormatLog log;
    int f = codes[first];
    // pp and f track the two codes before ch as typed, even when those codes drew nothing. An
    // unknown character between a letter and its mark therefore stops the placement rule.
    int pp = 0;
    for (std::size_t i = first + 1; i < codes.size(); ++i) {
        const int ch = codes[i];
        // The typeface's form of a mark for this place, where the pack has one.
        const int form = glyphCode(pp, f, ch, m);
        // A form is drawn only when the pack has both the form and the plain mark; otherwise the
        // plain mark is drawn.
        const int drawn = usable(*this, ch) && usable(*this, form) ? form : ch;
        std::unique_ptr<PES> k = usable(*this, ch) ? createPES(drawn, env) : nullptr;
        if (!k || !k->hasSections()) {
            // A space with no glyph moves the pen by SpaceGap + extraSpace and joins nothing, so
            // the next glyph adds only the letter gap: "A A" with extra space 3 gives 80 + 58 + 14
            // = 152.
            if (ch == kSpace)
                result->translateLastStitch(clampInt((long long)m.spaceGap + extraSpace), 0, &log);
        } else {
            int dx = 0;
            int dy = 0;
            int cx = 0;
            int cy = 0;
            const bool placed = placement(pp, f, ch, m, dx, dy);
            // The first stitch carries the offset and the last stitch undoes it, so the pen ends
            // where the mark started and later glyphs are not displaced.
            if (markCorrection(pp, f, ch, m, cx, cy) || placed) {
                dx = clampInt((long long)dx + cx);
                dy = clampInt((long long)dy + cy);
                k->translateFirstStitch(dx, dy);
                // Negated in 64 bits: the most negative int has no positive counterpart.
                k->translateLastStitch(clampInt(-(long long)dx), clampInt(-(long long)dy), &log);
            }
            // A mark starts at the pen after the letter's advance, and placement pulls it back
            // over the letter.
            if (isSpacingFree(ch)) {
                result->appendPES(*k, 0.0f, &log);
            } else {
                // MAI HAN-AKAT takes the full letter gap, but its start is pulled back by
                // extraLetterSpace. It therefore sits at 114 in "กัA" whether the extra space is 0
                // or 5.
                if (ch == 0xD1)
                    k->translateFirstStitch(clampInt(-(long long)extraLetterSpace), 0);
                result->appendPES(*k, float(letterGap), &log);
            }
        }
        env.forward(log);
        pp = f;
        f = ch;
    }

    // The line list is rebuilt so that bounds() covers the whole joined path.
    result->setLineListPending(true);
    result->createLineList(&log);
    env.forward(log);
    const PESBounds b = result->bounds();
    if (b.minX <= b.maxX && b.minY <= b.maxY) {
        const double w = double(b.maxX) - double(b.minX);
        const double h = double(b.maxY) - double(b.minY);
        // Puts the horizontal centre at x = 0: a path 288 wide ends with minX at -144.
        const int dx = clampInt(toInt(-w * 0.5 - double(b.minX)));
        // The baseline stays put unless the text is taller than LineHeight. Then it rises by half
        // the height, truncated: a height of 41 over LineHeight 40 gives dy = -20.
        const int dy = double(m.lineHeight) >= h ? 0 : clampInt(toInt(-h * 0.5));
        result->translateFirstStitch(dx, dy);
    }
    // The line list is marked stale again, because the translate moved the path after the list was
    // built.
    result->setLineListPending(true);
    return result;
}
