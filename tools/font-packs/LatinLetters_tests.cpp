// Accented Latin letters in the shipped stitch fonts: in every font and size, each letter of a
// table composes through our own composer, and its accent (or, for letters without one, the
// letter itself) reaches as far above, below and to either side of its base letter as in the
// typeface: the source font's glyph set by HarfBuzz, or where the font has none, the base and
// accent the pack builder put together (LatinGlyphs.h).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "DiskEnv.h"
#include "FontTable.h"
#include "LatinGlyphs.h"
#include "OutlineFont.h"
#include "digitizer/GlyphRecord.h"
#include "formats/PES.h"
#include "stitchfont/FontSizes.h"
#include "stitchfont/StitchPack.h"
#include "stitchfont/TextComposer.h"

namespace {

// As for the Thai clusters: a thread's width, plus a share of the letter's width (or its base's,
// when wider) for the satin laid inside an outline's edge. A misplaced accent is off by its own
// height or more.
constexpr double kTolerance = 4.0;
constexpr double kShare = 0.06;

struct Box {
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    bool empty() const { return minX > maxX; }
    void add(double x, double y) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
};

// The letters, their base letters ("" for none: then the letter is compared as a whole) and
// where their accents sit.
enum class Where { Above, Below, Whole };
struct Letter {
    const char* text;
    const char* base;
    Where where;
};
const Letter kLetters[] = {
    {"À", "A", Where::Above}, {"É", "E", Where::Above}, {"Î", "I", Where::Above},
    {"Õ", "O", Where::Above}, {"Ü", "U", Where::Above}, {"Ç", "C", Where::Below},
    {"Ñ", "N", Where::Above}, {"ß", "", Where::Whole},  {"Ł", "L", Where::Whole},
    {"Ő", "O", Where::Above}, {"œ", "", Where::Whole},
};

// The stitched ink of a pack glyph, 0.1 mm, from its origin.
Box stitched(const StitchPack& pack, int code) {
    Box b;
    auto it = pack.glyphs().find(code);
    if (it == pack.glyphs().end())
        return b;
    for (const digitizer::Needle& n : digitizer::decodeGlyph(it->second))
        if (n.kind != digitizer::Kind::Jump && n.kind != digitizer::Kind::Trim)
            b.add(n.p.x, n.p.y);
    return b;
}

// The typeface's ink of a character, 0.1 mm, y down: s converts the Latin font's units.
Box typeface(const OutlineFont& font, const OutlineFont* accents, uint32_t cp, double s) {
    Box b;
    const LatinGlyph g =
        cp < 0x80 ? LatinGlyph{font.shapeLatin(std::string(1, char(cp))), {}, 0, LatinSource::Font}
                  : latinGlyph(font, cp, accents);
    for (const ShapedGlyph& part : g.parts) {
        const FontBox fb = font.box(part.gid);
        if (fb.empty)
            continue;
        b.add((fb.minX + part.x) * s, -(fb.maxY + part.y) * s);
        b.add((fb.maxX + part.x) * s, -(fb.minY + part.y) * s);
    }
    for (const digitizer::Ring& r : g.ink)
        for (const digitizer::Point& p : r)
            b.add(p.x * s, -p.y * s);
    return b;
}

uint32_t codePoint(const std::string& utf8) {
    const std::vector<int> c = stitchfont::textToCodes(utf8, nullptr);
    return c.size() == 1 ? stitchfont::codePointOf(c[0]) : 0;
}

}  // namespace

TEST(LatinLetters, AccentsSitWhereTheTypefaceSetsThemInEveryFont) {
    const std::vector<SourceFont> fonts = readFontTable();
    ASSERT_EQ(fonts.size(), std::size_t(stitchfont::kFontCount));
    const FontEnv env = diskEnv(std::string(MES_SOURCE_DIR) + "/data/");
    for (const SourceFont& sf : fonts) {
        SCOPED_TRACE(sf.path);
        std::unique_ptr<OutlineFont> thai = OutlineFont::open(sf.path);
        std::unique_ptr<OutlineFont> latin =
            sf.latin.empty() ? nullptr : OutlineFont::open(sf.latin);
        std::unique_ptr<OutlineFont> accents =
            sf.accents.empty() ? nullptr : OutlineFont::open(sf.accents);
        ASSERT_TRUE(thai) << "the source fonts are installed by tools/deps.sh";
        const OutlineFont& font = latin ? *latin : *thai;
        ShapedGlyph ko;
        ASSERT_TRUE(thai->glyphForCode(0xA1, ko));
        const double koTop = thai->box(ko.gid).maxY;
        for (std::size_t step = 0; step < sf.sizes.size(); ++step) {
            const int size = sf.sizes[step];
            const std::string path = stitchfont::packPath(sf.number - 1, int(step));
            SCOPED_TRACE(path);
            StitchPack pack;
            pack.loadPack(path, env);
            ASSERT_GT(pack.glyphCount(), 0u);
            const double s = 10.0 * size / koTop * thai->unitsPerEm() / font.unitsPerEm();
            for (const Letter& l : kLetters) {
                SCOPED_TRACE(l.text);
                const uint32_t cp = codePoint(l.text);
                const int code = stitchfont::unicodeCode(cp);
                ASSERT_TRUE(pack.hasGlyph(code));
                std::unique_ptr<PES> line = pack.createPES(l.text, 0, 0, env);
                ASSERT_TRUE(line && line->hasSections());

                const Box st = stitched(pack, code);
                const Box tf = typeface(font, accents.get(), cp, s);
                ASSERT_FALSE(st.empty());
                ASSERT_FALSE(tf.empty());
                Box stBase = st, tfBase = tf;
                if (l.where != Where::Whole) {
                    stBase = stitched(pack, l.base[0]);
                    tfBase = typeface(font, accents.get(), uint32_t(l.base[0]), s);
                    // The accent adds ink on its side of the letter only.
                    if (l.where == Where::Above) {
                        EXPECT_LT(st.minY, stBase.minY - 0.05 * size * 10);
                        EXPECT_NEAR(st.maxY, stBase.maxY, kTolerance);
                    } else {
                        EXPECT_GT(st.maxY, stBase.maxY + 0.05 * size * 10);
                        EXPECT_NEAR(st.minY, stBase.minY, kTolerance);
                    }
                }
                // Each edge as far from the base's (or the letter's own origin) as in the
                // typeface.
                const double allowed =
                    kTolerance + kShare * std::max(tfBase.maxX - tfBase.minX, tf.maxX - tf.minX);
                const double d[4] = {
                    (st.minX - stBase.minX) - (tf.minX - tfBase.minX),
                    (st.maxX - stBase.maxX) - (tf.maxX - tfBase.maxX),
                    (st.minY - stBase.minY) - (tf.minY - tfBase.minY),
                    (st.maxY - stBase.maxY) - (tf.maxY - tfBase.maxY),
                };
                if (l.where == Where::Whole) {
                    // The letter against its typeface glyph, by its size and its place.
                    EXPECT_NEAR(st.maxX - st.minX, tf.maxX - tf.minX, allowed);
                    EXPECT_NEAR(st.maxY - st.minY, tf.maxY - tf.minY, allowed);
                    EXPECT_NEAR(st.minX, tf.minX, allowed);
                    EXPECT_NEAR(st.maxY, tf.maxY, allowed);
                } else {
                    for (double v : d)
                        EXPECT_LE(std::fabs(v), allowed)
                            << "left " << d[0] / 10 << " right " << d[1] / 10 << " top "
                            << d[2] / 10 << " bottom " << d[3] / 10 << " mm";
                }
            }
        }
    }
}
