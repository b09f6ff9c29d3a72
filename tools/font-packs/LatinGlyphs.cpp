#include "LatinGlyphs.h"

#include <hb.h>

#include <algorithm>
#include <cmath>

namespace {

// The spacing forms of the combining accents of the Latin-1 and Extended-A letters, best first.
struct Accent {
    uint32_t combining;
    uint32_t spacing[2];
    bool below;     // set under the base
    bool attached;  // touching the base (HarfBuzz's combining class 202), no gap
};

const Accent kAccents[] = {
    {0x0300, {0x0060, 0x02CB}, false, false},  // grave
    {0x0301, {0x00B4, 0x02CA}, false, false},  // acute
    {0x0302, {0x02C6, 0x005E}, false, false},  // circumflex
    {0x0303, {0x02DC, 0x007E}, false, false},  // tilde
    {0x0304, {0x00AF, 0x02C9}, false, false},  // macron
    {0x0306, {0x02D8, 0}, false, false},       // breve
    {0x0307, {0x02D9, 0}, false, false},       // dot above
    {0x0308, {0x00A8, 0}, false, false},       // diaeresis
    {0x030A, {0x02DA, 0x00B0}, false, false},  // ring above
    {0x030B, {0x02DD, 0}, false, false},       // double acute
    {0x030C, {0x02C7, 0}, false, false},       // caron
    {0x0327, {0x00B8, 0}, true, true},         // cedilla
    {0x0328, {0x02DB, 0}, true, true},         // ogonek
};

// Letters without a canonical decomposition that are two others side by side (their
// compatibility decompositions), or drawn like another letter.
struct Pair {
    uint32_t letter;
    const char* text;
};
const Pair kPairs[] = {
    {0x0132, "IJ"},        {0x0133, "ij"},        {0x013F, "L\xC2\xB7"},
    {0x0140, "l\xC2\xB7"}, {0x0149, "\xCA\xBCn"}, {0x0110, "\xC3\x90"},  // Đ is drawn as Ð
    {0x2026, "..."},
};

bool allInFont(const std::vector<ShapedGlyph>& g) {
    return !g.empty() &&
           std::none_of(g.begin(), g.end(), [](const ShapedGlyph& s) { return s.gid == 0; });
}

LatinGlyph fromShaped(const std::vector<ShapedGlyph>& g, LatinSource source) {
    LatinGlyph out;
    out.parts = g;
    for (const ShapedGlyph& s : g)
        out.advance += s.advance;
    out.source = source;
    return out;
}

FontBox boxOf(const std::vector<digitizer::Ring>& rings) {
    FontBox b;
    for (const digitizer::Ring& r : rings)
        for (const digitizer::Point& p : r) {
            if (b.empty)
                b = {p.x, p.y, p.x, p.y, false};
            b.minX = std::min(b.minX, p.x);
            b.minY = std::min(b.minY, p.y);
            b.maxX = std::max(b.maxX, p.x);
            b.maxY = std::max(b.maxY, p.y);
        }
    return b;
}

// The outline of the spacing accent in the font's units: the font's own, else the accents
// font's scaled to the font's em.
std::vector<digitizer::Ring> accentInk(const OutlineFont& f, const OutlineFont* accents,
                                       const Accent& accent) {
    for (const OutlineFont* from : {&f, accents}) {
        if (!from)
            continue;
        const double scale = f.unitsPerEm() / from->unitsPerEm();
        for (uint32_t cp : accent.spacing) {
            const unsigned gid = cp != 0 ? from->glyphIndex(cp) : 0;
            if (gid == 0)
                continue;
            std::vector<digitizer::Ring> rings = from->outline(gid, 1.0);
            for (digitizer::Ring& r : rings)
                for (digitizer::Point& p : r)
                    p = {p.x * scale, p.y * scale};
            if (!rings.empty())
                return rings;
        }
    }
    return {};
}

// Base + spacing accent, placed as HarfBuzz's fallback places a combining mark.
bool compose(const OutlineFont& f, const OutlineFont* accents, uint32_t base, const Accent& accent,
             LatinGlyph& out) {
    const unsigned baseGid = f.glyphIndex(base);
    if (baseGid == 0)
        return false;
    std::vector<digitizer::Ring> mark = accentInk(f, accents, accent);
    const FontBox b = f.box(baseGid), m = boxOf(mark);
    if (b.empty || m.empty)
        return false;
    const double gap = accent.attached ? 0.0 : f.unitsPerEm() / 16.0;
    const double dx = (b.minX + b.maxX) / 2 - (m.minX + m.maxX) / 2;
    const double dy = accent.below ? (b.minY - gap) - m.maxY : (b.maxY + gap) - m.minY;
    for (digitizer::Ring& r : mark)
        for (digitizer::Point& p : r)
            p = {p.x + dx, p.y + dy};
    out.parts = {ShapedGlyph{baseGid, 0, 0, f.advanceOf(baseGid)}};
    out.ink = std::move(mark);
    out.advance = out.parts[0].advance;
    out.source = LatinSource::Composed;
    return true;
}

// Signed area of a ring (positive counter-clockwise, y up).
double area(const digitizer::Ring& r) {
    double a = 0;
    for (std::size_t i = 0, j = r.size() - 1; i < r.size(); j = i++)
        a += (r[j].x - r[i].x) * (r[j].y + r[i].y);
    return a / 2;
}

// Where the horizontal line at height y first enters and leaves the ink, from the left
// (fromRight: the last stretch of ink instead). False when the line misses the outline.
bool stemAt(const std::vector<digitizer::Ring>& rings, double y, bool fromRight, double& x0,
            double& x1) {
    std::vector<double> xs;
    for (const digitizer::Ring& r : rings)
        for (std::size_t i = 0, j = r.size() - 1; i < r.size(); j = i++) {
            const digitizer::Point a = r[j], b = r[i];
            if ((a.y <= y) != (b.y <= y))
                xs.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
        }
    if (xs.size() < 2)
        return false;
    std::sort(xs.begin(), xs.end());
    x0 = fromRight ? xs[xs.size() - 2] : xs[0];
    x1 = fromRight ? xs[xs.size() - 1] : xs[1];
    return x1 > x0;
}

// The letter with a bar across its stem: at `height` of the letter's ink, reaching `left` and
// `right` stem widths beyond the stem, rising by `rise` of its length to the right.
struct Bar {
    uint32_t letter, base;
    double height;
    bool rightStem;
    double left, right, rise;
};
const Bar kBars[] = {
    {0x0141, 'L', 0.45, false, 0.9, 1.3, 0.45},  // Ł
    {0x0142, 'l', 0.52, false, 1.2, 1.2, 0.45},  // ł
    {0x0111, 'd', 0.80, true, 1.5, 0.6, 0.0},    // đ
    {0x0127, 'h', 0.80, false, 0.6, 1.5, 0.0},   // ħ
    {0x0166, 'T', 0.45, false, 1.3, 1.3, 0.0},   // Ŧ
    {0x0167, 't', 0.35, false, 1.0, 1.0, 0.0},   // ŧ
};

bool withBar(const OutlineFont& f, const Bar& bar, LatinGlyph& out) {
    const unsigned gid = f.glyphIndex(bar.base);
    if (gid == 0)
        return false;
    const std::vector<digitizer::Ring> rings = f.outline(gid, 4.0);
    const FontBox b = boxOf(rings);
    double x0 = 0, x1 = 0;
    if (b.empty || !stemAt(rings, b.minY + bar.height * (b.maxY - b.minY), bar.rightStem, x0, x1))
        return false;
    double turn = 0;  // the orientation of the letter's outer contours
    for (const digitizer::Ring& r : rings)
        if (std::fabs(area(r)) > std::fabs(turn))
            turn = area(r);
    const double w = x1 - x0, thick = 0.6 * w;
    const double y = b.minY + bar.height * (b.maxY - b.minY);
    const double l = x0 - bar.left * w, r = x1 + bar.right * w;
    const double drop = bar.rise * (r - l) / 2;
    digitizer::Ring ring = {{l, y - drop - thick / 2},
                            {r, y + drop - thick / 2},
                            {r, y + drop + thick / 2},
                            {l, y - drop + thick / 2}};
    if ((area(ring) > 0) != (turn > 0))
        std::reverse(ring.begin(), ring.end());
    out.parts = {ShapedGlyph{gid, 0, 0, f.advanceOf(gid)}};
    out.ink = {ring};
    out.advance = out.parts[0].advance;
    out.source = LatinSource::Composed;
    return true;
}

}  // namespace

std::string utf8Of(uint32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += char(cp);
    } else if (cp < 0x800) {
        s += char(0xC0 | (cp >> 6));
        s += char(0x80 | (cp & 0x3F));
    } else {
        s += char(0xE0 | (cp >> 12));
        s += char(0x80 | ((cp >> 6) & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    }
    return s;
}

std::vector<uint32_t> latinCodePoints() {
    std::vector<uint32_t> cps;
    for (uint32_t c = 0xA1; c <= 0x17E; ++c)
        if (c != 0xAD)
            cps.push_back(c);
    for (uint32_t c :
         {0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E, 0x2026, 0x20AC})
        cps.push_back(c);
    return cps;
}

LatinGlyph latinGlyph(const OutlineFont& f, uint32_t cp, const OutlineFont* accents) {
    const std::vector<ShapedGlyph> own = f.shapeLatin(utf8Of(cp));
    if (allInFont(own))
        return fromShaped(own, LatinSource::Font);
    hb_codepoint_t base = 0, mark = 0;
    if (hb_unicode_decompose(hb_unicode_funcs_get_default(), cp, &base, &mark) && mark != 0) {
        for (const Accent& a : kAccents) {
            LatinGlyph out;
            if (a.combining == mark && compose(f, accents, base, a, out))
                return out;
        }
    }
    for (const Bar& bar : kBars) {
        LatinGlyph out;
        if (bar.letter == cp && withBar(f, bar, out))
            return out;
    }
    for (const Pair& p : kPairs) {
        if (p.letter != cp)
            continue;
        const std::vector<ShapedGlyph> two = f.shapeLatin(p.text);
        if (allInFont(two))
            return fromShaped(two, LatinSource::Composed);
    }
    return LatinGlyph();
}
