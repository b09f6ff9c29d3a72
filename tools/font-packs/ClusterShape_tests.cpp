// Thai clusters as the typefaces set them: every base consonant with every vowel above or below
// (or none) and every tone mark (or none), composed through our own composer from each shipped
// font at each size, against HarfBuzz's shaping of the same cluster with the source font at the
// same size. The cluster's ink must reach as far left, right, up and down of its base letter as
// the typeface's does: a tone mark set beside its vowel instead of above it, or a mark hanging
// past the letter, widens the cluster by a fifth of a letter and more.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "DiskEnv.h"
#include "FontTable.h"
#include "OutlineFont.h"
#include "digitizer/GlyphRecord.h"
#include "formats/PES.h"
#include "stitchfont/FontSizes.h"
#include "stitchfont/StitchPack.h"
#include "stitchfont/TextComposer.h"

namespace {

// How far, 0.1 mm, each edge of a cluster may lie from the typeface's, relative to the base
// letter: a thread's width (0.4 mm) for the digitizer's rounding of a mark's tips, plus 4 % of
// the letter's width for the difference between an outline's edge and the satin laid inside
// it. The faults this guards against move an edge by a fifth of a letter.
constexpr double kEdgeTolerance = 4.0;
constexpr double kEdgeShare = 0.04;

struct Box {
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    bool empty() const { return minX > maxX; }
    void add(double x, double y) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    void add(const Box& b) {
        if (!b.empty()) {
            add(b.minX, b.minY);
            add(b.maxX, b.maxY);
        }
    }
};

// The clusters: base consonants ก..ฮ, with no vowel, an upper vowel or a lower vowel, and with no
// tone mark, one of the four tone marks or THANTHAKHAT (MAITAIKHU only without a vowel).
std::vector<std::string> allClusters() {
    std::vector<std::string> out;
    const int vowels[] = {0, 0xD1, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9};
    const int tones[] = {0, 0xE7, 0xE8, 0xE9, 0xEA, 0xEB, 0xEC};
    for (int base = 0xA1; base <= 0xCE; ++base) {
        if (base == 0xA3 || base == 0xA5)
            continue;  // obsolete ฃ ฅ
        for (int v : vowels)
            for (int t : tones) {
                if ((v == 0 && t == 0) || (t == 0xE7 && v != 0))
                    continue;
                std::string s = codeText(base);
                if (v)
                    s += codeText(v);
                if (t)
                    s += codeText(t);
                out.push_back(s);
            }
    }
    return out;
}

// Ink box of the typeface's cluster (0.1 mm, y down) and of its first glyph, the base.
bool typefaceBoxes(const OutlineFont& font, std::map<unsigned, FontBox>& boxes,
                   const std::string& text, double s, Box& base, Box& all) {
    const std::vector<ShapedGlyph> shaped = font.shape(text);
    if (shaped.empty())
        return false;
    base = all = Box();
    for (std::size_t i = 0; i < shaped.size(); ++i) {
        const ShapedGlyph& g = shaped[i];
        if (g.gid == 0)
            return false;
        auto it = boxes.find(g.gid);
        if (it == boxes.end())
            it = boxes.emplace(g.gid, font.box(g.gid)).first;
        const FontBox& b = it->second;
        if (b.empty)
            continue;
        Box ink;
        ink.add((b.minX + g.x) * s, -(b.maxY + g.y) * s);
        ink.add((b.maxX + g.x) * s, -(b.minY + g.y) * s);
        (i == 0 ? base : all).add(ink);
    }
    all.add(base);
    return !base.empty();
}

// Ink box (ends of visible stitches) of the composed cluster and of its first `baseStitches`
// visible stitches, the base letter's.
void stitchedBoxes(const std::vector<uint8_t>& data, int baseStitches, Box& base, Box& all) {
    base = all = Box();
    std::size_t pos = 0;
    int x = 0, y = 0, visible = 0;
    for (;;) {
        const pec::Record r = pec::readRecord(data.data(), data.size(), pos);
        if (r.kind == pec::RecordKind::ColorChange) {
            pos = r.next;
            continue;
        }
        if (r.kind != pec::RecordKind::Stitch)
            break;
        if (!r.xLong && !r.yLong) {
            Box& into = visible++ < baseStitches ? base : all;
            into.add(x, y);
            into.add(x + r.dx, y + r.dy);
        }
        x += r.dx;
        y += r.dy;
        pos = r.next;
    }
    all.add(base);
}

}  // namespace

TEST(ClusterShape, EveryThaiClusterReachesAsFarAsInTheTypeface) {
    const std::vector<SourceFont> fonts = readFontTable();
    ASSERT_EQ(fonts.size(), std::size_t(stitchfont::kFontCount));
    const FontEnv env = diskEnv(std::string(MES_SOURCE_DIR) + "/data/");
    const std::vector<std::string> clusters = allClusters();
    // MES_CLUSTER_REPORT=1 prints every cluster off its place.
    const bool report = std::getenv("MES_CLUSTER_REPORT") != nullptr;
    int tried = 0, wrong = 0;
    for (const SourceFont& sf : fonts) {
        SCOPED_TRACE(sf.path);
        std::unique_ptr<OutlineFont> font = OutlineFont::open(sf.path);
        ASSERT_TRUE(font) << "the source fonts are installed by tools/deps.sh";
        std::map<unsigned, FontBox> boxes;
        ShapedGlyph ko;
        ASSERT_TRUE(font->glyphForCode(0xA1, ko));
        const double koTop = font->box(ko.gid).maxY;
        int fontWrong = 0;
        std::string first;
        for (std::size_t step = 0; step < sf.sizes.size(); ++step) {
            const int size = sf.sizes[step];
            const std::string packPath = stitchfont::packPath(sf.number - 1, int(step));
            StitchPack pack;
            pack.loadPack(packPath, env);
            ASSERT_GT(pack.glyphCount(), 0u) << packPath;
            const double s = 10.0 * size / koTop;
            for (const std::string& text : clusters) {
                Box hbBase, hbAll;
                if (!typefaceBoxes(*font, boxes, text, s, hbBase, hbAll))
                    continue;  // the typeface itself cannot set it
                const std::vector<int> codes =
                    stitchfont::textToCodes(text, [&](int c) { return pack.hasGlyph(c); });
                const std::vector<uint8_t>& baseGlyph = pack.glyphs().at(codes[0]);
                int baseStitches = 0;
                for (const digitizer::Needle& n : digitizer::decodeGlyph(baseGlyph))
                    baseStitches += n.kind == digitizer::Kind::Run;
                std::unique_ptr<PES> pes = pack.createPES(text, 0, 0, env);
                ASSERT_TRUE(pes) << text;
                Box stBase, stAll;
                stitchedBoxes(pes->stitchData(), baseStitches, stBase, stAll);
                ++tried;
                // Each edge of the cluster, measured from the same edge of its base letter.
                const double width = hbBase.maxX - hbBase.minX;
                const double allowed = kEdgeTolerance + kEdgeShare * width;
                const double d[4] = {
                    (stAll.minX - stBase.minX) - (hbAll.minX - hbBase.minX),
                    (stAll.maxX - stBase.maxX) - (hbAll.maxX - hbBase.maxX),
                    (stAll.minY - stBase.minY) - (hbAll.minY - hbBase.minY),
                    (stAll.maxY - stBase.maxY) - (hbAll.maxY - hbBase.maxY),
                };
                double worst = 0;
                for (double v : d)
                    worst = std::max(worst, std::fabs(v));
                if (worst <= allowed)
                    continue;
                ++wrong;
                char row[200];
                std::snprintf(
                    row, sizeof row,
                    "size %d %s: width %.2f of its letter (typeface %.2f), edges off "
                    "left %+.2f right %+.2f top %+.2f bottom %+.2f mm",
                    size, text.c_str(), (stAll.maxX - stAll.minX) / (stBase.maxX - stBase.minX),
                    (hbAll.maxX - hbAll.minX) / width, d[0] / 10, d[1] / 10, d[2] / 10, d[3] / 10);
                if (report)
                    std::printf("font %2d %s\n", sf.number, row);
                if (fontWrong++ < 6)
                    first += std::string("\n  ") + row;
            }
        }
        EXPECT_EQ(fontWrong, 0) << "clusters off the typeface in font " << sf.number << ":"
                                << first;
    }
    std::printf("%d of %d clusters set as the typeface sets them\n", tried - wrong, tried);
}
