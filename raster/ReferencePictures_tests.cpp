// The rasteriser against the editor's SDL stitch renderer: corpus designs drawn by both, each
// laid on white as the canvas shows it, must look alike. The old renderer's pictures are
// committed in testdata/reference (made by tools/raster-reference).
//
// Pixel-exact equality is not to be had, nor wanted: the old renderer placed every sprite at
// whole pixels (positions truncated, up to a pixel off), stretched a 100..500-pixel sprite over
// each stitch with nearest-pixel sampling and, in the 3D look, laid a light map over it; the
// rasteriser places threads to fractions of a pixel, anti-aliases their edges and shades them
// from a continuous profile (3D: a lit round thread). So the comparison is of what a person
// sees, with bounds per picture a little below what was measured when the pictures were made:
//  - where thread lies: the pixels that either picture covers at least half, and the share of
//    them covered in both (intersection over union). Thin running stitches (the flower) lose
//    most here, as a pixel of offset is a quarter of their width; a dense fill (the star) hardly
//    any.
//  - the colours, averaged over 4 x 4 pixel cells (a thread's width at these scales, so a thread
//    a pixel off still falls in the same cell), over the cells where either picture has thread:
//    the mean difference of a channel, 0..255. The 3D looks differ most (a light map then, a lit
//    round thread now).
// The last test checks that these bounds still catch a misplaced or miscoloured picture.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "raster/RasterTestData.h"
#include "raster/StitchRaster.h"

using raster::Look;
using raster::RasterImage;

namespace {

struct Case {
    const char* design;
    Look look;
    double scale;
    const char* reference;
    double minIoU;         // measured: 0.705, 0.759, 0.978, 0.881
    double maxDifference;  // measured: 23.8, 22.4, 11.7, 31.4
};
const Case kCases[] = {
    {"embcat__Flower.pes", Look::Normal, 1.0, "flower-normal.png", 0.65, 28},
    {"embcat__Flower.pes", Look::ThreeD, 1.0, "flower-3d.png", 0.70, 28},
    {"embmodder__Star.pes", Look::Normal, 1.0, "star-normal.png", 0.93, 16},
    {"embcat__Bean.pes", Look::ThreeD, 2.0, "bean-3d.png", 0.83, 36},
};

struct Likeness {
    double coverageIoU = 0;
    double cellDifference = 0;  // mean over cells and channels, 0..255
};

// The picture on white, as the canvas blends a layer texture: c * a + 255 * (1 - a).
std::vector<double> onWhite(const RasterImage& image) {
    std::vector<double> out(std::size_t(image.width) * image.height * 3);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.at(x, y);
            const double a = p[3] / 255.0;
            for (int c = 0; c < 3; ++c)
                out[(std::size_t(y) * image.width + x) * 3 + c] = p[c] * a + 255.0 * (1 - a);
        }
    return out;
}

Likeness compare(const RasterImage& ours, const RasterImage& theirs) {
    Likeness l;
    long both = 0, either = 0;
    for (int y = 0; y < ours.height; ++y)
        for (int x = 0; x < ours.width; ++x) {
            const bool a = ours.at(x, y)[3] >= 128, b = theirs.at(x, y)[3] >= 128;
            both += a && b;
            either += a || b;
        }
    l.coverageIoU = either ? double(both) / double(either) : 1.0;
    const std::vector<double> p = onWhite(ours), q = onWhite(theirs);
    constexpr int kCell = 4;
    double sum = 0;
    long cells = 0;
    auto threadIn = [](const RasterImage& image, int cx, int cy) {
        for (int y = cy; y < cy + kCell; ++y)
            for (int x = cx; x < cx + kCell; ++x)
                if (image.at(x, y)[3] > 0)
                    return true;
        return false;
    };
    for (int cy = 0; cy + kCell <= ours.height; cy += kCell)
        for (int cx = 0; cx + kCell <= ours.width; cx += kCell) {
            if (!threadIn(ours, cx, cy) && !threadIn(theirs, cx, cy))
                continue;  // the white around the design would only water the figure down
            for (int c = 0; c < 3; ++c) {
                double dp = 0, dq = 0;
                for (int y = cy; y < cy + kCell; ++y)
                    for (int x = cx; x < cx + kCell; ++x) {
                        dp += p[(std::size_t(y) * ours.width + x) * 3 + c];
                        dq += q[(std::size_t(y) * ours.width + x) * 3 + c];
                    }
                sum += std::abs(dp - dq) / (kCell * kCell);
                ++cells;
            }
        }
    l.cellDifference = cells ? sum / double(cells) : 0;
    return l;
}

// Our picture of the case, placed as the old renderer placed the design in its texture: the
// point (x, y) at ((x + ox) * s, (y + oy) * s), ox = round(2.5 - minX), shifted by `shift`
// pixels, in the threads' own colours or with their red and blue swapped.
RasterImage ours(const Case& c, int width, int height, double shift = 0, bool swapRB = false) {
    std::vector<StitchBlock> blocks = rastertest::corpusBlocks(c.design);
    for (StitchBlock& b : blocks)
        if (swapRB)
            std::swap(b.color.r, b.color.b);
    int64_t minX = INT64_MAX, minY = INT64_MAX;
    for (const StitchBlock& b : blocks)
        for (const Stitch& s : b.stitches) {
            minX = std::min<int64_t>(minX, s.x);
            minY = std::min<int64_t>(minY, s.y);
        }
    const raster::RasterView view{c.scale, -std::round(2.5 - double(minX)) - shift / c.scale,
                                  -std::round(2.5 - double(minY)) - shift / c.scale};
    raster::RasterOptions options;
    options.look = c.look;
    return raster::StitchRaster(options).renderImage({&blocks}, view, width, height);
}

RasterImage reference(const Case& c) {
    return rastertest::decodePng(rastertest::readFile(std::string(MES_SOURCE_DIR) +
                                                      "/raster/testdata/reference/" + c.reference));
}

}  // namespace

TEST(ReferencePictures, TheRasteriserLooksLikeTheEditorsRenderer) {
    for (const Case& c : kCases) {
        const RasterImage theirs = reference(c);
        ASSERT_GT(theirs.width, 100) << c.reference;
        const RasterImage mine = ours(c, theirs.width, theirs.height);
        const Likeness l = compare(mine, theirs);
        EXPECT_GE(l.coverageIoU, c.minIoU) << c.reference;
        EXPECT_LE(l.cellDifference, c.maxDifference) << c.reference;
        std::printf("%s: coverage IoU %.3f, mean cell difference %.1f\n", c.reference,
                    l.coverageIoU, l.cellDifference);
    }
}

TEST(ReferencePictures, AMisplacedOrMiscolouredPictureFailsTheComparison) {
    for (const Case& c : kCases) {
        const RasterImage theirs = reference(c);
        // Three pixels off (the width of a thread at scale 1 is 4).
        const Likeness moved = compare(ours(c, theirs.width, theirs.height, 3.0), theirs);
        EXPECT_TRUE(moved.coverageIoU < c.minIoU || moved.cellDifference > c.maxDifference)
            << c.reference << ": " << moved.coverageIoU << " " << moved.cellDifference;
        // Every thread in another colour: red and blue swapped.
        const Likeness recoloured =
            compare(ours(c, theirs.width, theirs.height, 0.0, true), theirs);
        EXPECT_GT(recoloured.cellDifference, c.maxDifference) << c.reference;
    }
}
