// The rasteriser on small hand-checked cases: which pixels a thread covers, how wide it is,
// which stitches show, far and huge coordinates, tiles and threads, and the target rectangle.

#include "raster/StitchRaster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "formats/TestStitches.h"
#include "raster/RasterFit.h"
#include "raster/RasterTestData.h"

using fixtures::st;
using raster::Look;
using raster::RasterImage;
using raster::RasterView;
using raster::StitchRaster;

namespace {

const Rgba kRed{200, 20, 10, 255};

std::vector<StitchBlock> oneRun(std::vector<Stitch> stitches, Rgba color = kRed) {
    StitchBlock b;
    b.colorIndex = 1;
    b.color = color;
    b.stitches = std::move(stitches);
    return {b};
}

RasterImage draw(const std::vector<StitchBlock>& blocks, int w, int h, RasterView view = {},
                 Look look = Look::Normal, int threads = 1) {
    raster::RasterOptions options;
    options.look = look;
    options.threads = threads;
    return StitchRaster(options).renderImage({&blocks}, view, w, h);
}

int alpha(const RasterImage& image, int x, int y) {
    return image.at(x, y)[3];
}

// Sum of the alpha of one row (or column), in whole pixels: the width of what crosses it.
double alphaAcross(const RasterImage& image, int fixed, bool row) {
    double sum = 0;
    const int n = row ? image.width : image.height;
    for (int i = 0; i < n; ++i)
        sum += row ? alpha(image, i, fixed) : alpha(image, fixed, i);
    return sum / 255.0;
}

int pixelsDrawn(const RasterImage& image) {
    int n = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            n += alpha(image, x, y) > 0;
    return n;
}

}  // namespace

TEST(StitchRaster, AHorizontalStitchCoversExactlyItsPixels) {
    // From (10, 10) to (30, 10) at 1 pixel per unit: a thread 4 pixels wide, rows 8 to 11,
    // ending at its needle points, columns 10 to 29.
    const RasterImage image = draw(oneRun({st(10, 10), st(30, 10)}), 40, 20);
    ASSERT_EQ(image.width, 40);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool inside = x >= 10 && x <= 29 && y >= 8 && y <= 11;
            EXPECT_EQ(alpha(image, x, y) > 0, inside) << x << "," << y;
            // Between the rounded ends the rows are covered whole.
            if (inside && x >= 11 && x <= 28) {
                EXPECT_EQ(alpha(image, x, y), 255) << x << "," << y;
            }
        }
    }
    // The middle two rows are the bright centre of the thread: its own colour.
    for (int y : {9, 10}) {
        const uint8_t* p = image.at(20, y);
        EXPECT_EQ(Rgba({p[0], p[1], p[2], p[3]}), kRed) << y;
    }
    // The outer rows are shaded darker, as the thread rounds away; the rounded ends leave
    // only the thread's dark rim in the corner pixels.
    EXPECT_LT(image.at(20, 8)[0], image.at(20, 9)[0]);
    EXPECT_LT(alpha(image, 10, 8), 128);
    EXPECT_EQ(image.at(10, 8)[0], 0);
}

TEST(StitchRaster, ThreadWidthFollowsTheScale) {
    // A vertical stitch on the pixel grid; the alpha summed across a row is the thread's width.
    const struct {
        Look look;
        double scale;
        double width;  // pixels
    } cases[] = {
        {Look::ThreeD, 1.0, 4.0},   // 0.4 mm at 1 pixel per 0.1 mm
        {Look::ThreeD, 2.5, 10.0},  // and at 2.5
        {Look::Lines, 3.0, 3.0},    // the flat line is 0.1 mm
        {Look::ThreeD, 0.1, 1.0},   // never thinner than a pixel
    };
    for (const auto& c : cases) {
        const RasterView view{c.scale, -100.0 / c.scale, 0.0};  // the thread on x = 100
        const RasterImage image = draw(oneRun({st(0, 0), st(0, int(std::lround(200 / c.scale)))}),
                                       200, 200, view, c.look);
        EXPECT_NEAR(alphaAcross(image, 100, true), c.width, 0.03) << c.scale;
    }
}

TEST(StitchRaster, MovementsAndStitchesThatDoNotMoveLeaveNoThread) {
    const struct {
        uint8_t type, longForm;
        bool drawn;
    } cases[] = {
        {pec::kNormal, 0, true},  // a plain stitch
        {pec::kNormal, 1, true},  // a long-form stitch that is not a movement
        {pec::kJump, 1, false},   // a jump
        {pec::kTrim, 1, false},   // a trim
        {pec::kJump, 0, true},    // the type alone does not make a movement
    };
    for (const auto& c : cases) {
        const RasterImage image = draw(oneRun({st(5, 10), st(35, 10, c.type, c.longForm)}), 40, 20);
        EXPECT_EQ(pixelsDrawn(image) > 0, c.drawn) << int(c.type) << "/" << int(c.longForm);
    }
    EXPECT_EQ(pixelsDrawn(draw(oneRun({st(20, 10), st(20, 10), st(20, 10)}), 40, 20)), 0);
    // One record alone is no stitch.
    EXPECT_EQ(pixelsDrawn(draw(oneRun({st(20, 10)}), 40, 20)), 0);
}

TEST(StitchRaster, AStitchFarOutsideThePictureIsLeftOut) {
    const RasterImage image = draw(oneRun({st(5000, 5000), st(5040, 5000)}), 64, 64);
    EXPECT_EQ(pixelsDrawn(image), 0);
    // Just beyond the edge, the thread's half width still reaches in.
    const RasterImage edge = draw(oneRun({st(10, -1), st(50, -1)}), 64, 64);
    EXPECT_GT(alpha(edge, 30, 0), 0);
    EXPECT_EQ(alpha(edge, 30, 1), 0);
}

TEST(StitchRaster, HugeCoordinatesAndScalesDrawWithoutOverflow) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // Threads across the whole int32 range, and to the PEC long-form limits, pass through
    // the picture as a band 4 pixels high.
    const std::vector<std::vector<Stitch>> runs = {
        {st(kMin, 10), st(kMax, 10)},
        {st(-2048, 10), st(2047, 10)},
        {st(kMax, 10), st(kMin, 10)},
    };
    for (const auto& run : runs) {
        const RasterImage image = draw(oneRun(run), 64, 20);
        for (int x : {0, 31, 63})
            EXPECT_NEAR(alphaAcross(image, x, false), 4.0, 0.01) << run[0].x << " at " << x;
    }
    // Stitches at the corners of the int32 plane, seen from the middle: nothing.
    EXPECT_EQ(pixelsDrawn(draw(oneRun({st(kMin, kMin), st(kMax, kMin), st(kMax, kMax)}), 32, 32)),
              0);
    // A view at the far end of the plane, at a huge scale: the thread is there, exactly.
    const RasterView far{1000.0, double(kMax) - 10.0, double(kMax) - 0.032};
    const RasterImage zoomed = draw(oneRun({st(kMax - 100, kMax), st(kMax, kMax)}), 64, 64, far);
    EXPECT_EQ(alpha(zoomed, 20, 32), 255);  // on the thread, far from its end
    EXPECT_EQ(alpha(zoomed, 20, 63), 255);  // 4000 pixels wide: the whole picture
    // Scales that are no scale, and targets that are no target, draw nothing and say so.
    const std::vector<StitchBlock> blocks = oneRun({st(0, 0), st(10, 0)});
    std::vector<uint8_t> pixels(16 * 16 * 4, 7);
    const raster::PixelTarget target{pixels.data(), 16, 16, 64};
    StitchRaster raster;
    for (double scale : {0.0, -1.0, 2e6, std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(raster.render({&blocks}, RasterView{scale, 0, 0}, target)) << scale;
    EXPECT_FALSE(raster.render({&blocks}, RasterView{1, std::nan(""), 0}, target));
    EXPECT_FALSE(raster.render({&blocks}, {}, raster::PixelTarget{nullptr, 16, 16, 64}));
    EXPECT_FALSE(raster.render({&blocks}, {}, raster::PixelTarget{pixels.data(), 16, 16, 32}));
    EXPECT_EQ(pixels, std::vector<uint8_t>(16 * 16 * 4, 7));
    EXPECT_TRUE(raster.render({&blocks, nullptr}, {}, target));  // a missing layer is skipped
}

TEST(StitchRaster, LaterThreadsLieOnTopAndTheBackgroundFillsTheRest) {
    const Rgba blue{10, 20, 200, 255};
    std::vector<StitchBlock> blocks = oneRun({st(0, 20), st(40, 20)});
    blocks.push_back(oneRun({st(20, 0), st(20, 40)}, blue)[0]);
    raster::RasterOptions options;
    options.background = {255, 255, 255, 255};
    const RasterImage image = StitchRaster(options).renderImage({&blocks}, {}, 40, 40);
    const uint8_t* cross = image.at(20, 20);
    EXPECT_EQ(Rgba({cross[0], cross[1], cross[2], cross[3]}), blue);
    const uint8_t* corner = image.at(2, 2);
    EXPECT_EQ(Rgba({corner[0], corner[1], corner[2], corner[3]}), Rgba({255, 255, 255, 255}));
    // Layers are drawn in order too.
    const std::vector<StitchBlock> first = oneRun({st(20, 0), st(20, 40)}, blue);
    const std::vector<StitchBlock> second = oneRun({st(0, 20), st(40, 20)});
    const RasterImage layered = StitchRaster().renderImage({&first, &second}, {}, 40, 40);
    EXPECT_EQ(layered.at(20, 20)[0], kRed.r);
}

TEST(StitchRaster, TilesDrawTheSamePictureOnOneThreadAndOnMany) {
    // Satin-like zigzags over several tiles, threads crossing tile edges at every angle.
    const std::vector<StitchBlock> blocks = rastertest::zigzags(3000);
    for (Look look : {Look::Normal, Look::ThreeD, Look::Lines}) {
        const RasterView view{0.7, -20, -20};
        const RasterImage one = draw(blocks, 300, 230, view, look, 1);
        EXPECT_GT(pixelsDrawn(one), 10000);
        for (int threads : {2, 5})
            EXPECT_EQ(draw(blocks, 300, 230, view, look, threads).rgba, one.rgba) << threads;
    }
}

TEST(StitchRaster, ARectangleOfTheDesignIsThatPartOfTheWholePicture) {
    const std::vector<StitchBlock> blocks = rastertest::zigzags(2000);
    const RasterView whole{1.5, -30, -30};
    const RasterImage full = draw(blocks, 400, 300, whole, Look::ThreeD, 2);
    // The part from pixel (130, 70), 100 x 90 pixels, drawn into a larger buffer whose padding
    // bytes must stay as they were.
    const int x0 = 130, y0 = 70, w = 100, h = 90, stride = (w + 7) * 4;
    std::vector<uint8_t> buffer(std::size_t(stride) * h, 0xAB);
    raster::RasterOptions options;
    options.look = Look::ThreeD;
    const RasterView part{1.5, whole.originX + x0 / 1.5, whole.originY + y0 / 1.5};
    ASSERT_TRUE(StitchRaster(options).render({&blocks}, part,
                                             raster::PixelTarget{buffer.data(), w, h, stride}));
    int worst = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c)
                worst = std::max(worst, std::abs(int(buffer[std::size_t(y * stride + x * 4 + c)]) -
                                                 int(full.at(x0 + x, y0 + y)[c])));
        for (int pad = w * 4; pad < stride; ++pad)
            ASSERT_EQ(buffer[std::size_t(y * stride + pad)], 0xAB);
    }
    // The part is placed in float from a different corner: at most a rounding step apart.
    EXPECT_LE(worst, 2);
}

TEST(RasterFit, TheLongerSideIsTheAskedSizeWithHalfAThreadAround) {
    const struct {
        int64_t minX, minY, maxX, maxY;
        int size;
        int w, h;
    } cases[] = {
        {0, 0, 1198, 492, 256, 256, 106},   // landscape: 1202 x 496 units with the thread
        {-10, -600, 10, 600, 100, 2, 100},  // portrait
        {5, 5, 5, 5, 64, 64, 64},           // one point: a dot of thread
        {0, 0, 1000, 1000, 0, 1, 1},        // no size: one pixel
        {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 2048, 2048, 2048},
    };
    for (const auto& c : cases) {
        const raster::RasterFit fit = raster::fitToSize(c.minX, c.minY, c.maxX, c.maxY, c.size);
        EXPECT_EQ(fit.width, c.w) << c.maxX;
        EXPECT_EQ(fit.height, c.h) << c.maxX;
        EXPECT_DOUBLE_EQ(fit.view.originX, double(c.minX) - 2.0);
        EXPECT_GT(fit.view.scale, 0.0);
    }
    // The outermost stitches are drawn whole: the vertical thread's 4 pixels end at the edge.
    const std::vector<StitchBlock> blocks = oneRun({st(0, 0), st(100, 0), st(100, 50)});
    const raster::RasterFit fit = raster::fitToSize(0, 0, 100, 50, 104);
    const RasterImage image =
        StitchRaster().renderImage({&blocks}, fit.view, fit.width, fit.height);
    EXPECT_EQ(image.width, 104);
    EXPECT_EQ(image.height, 54);
    EXPECT_NEAR(alphaAcross(image, 30, true), 4.0, 0.01);
    EXPECT_EQ(alpha(image, 99, 30), 0);
    EXPECT_EQ(alpha(image, 103, 30), 255);
}

TEST(StitchRaster, AbsurdScalesAndOriginsStayFinite) {
    // Far stitches beyond what a double holds at this scale are not seen; a thread wider than
    // the picture covers it.
    const std::vector<StitchBlock> blocks =
        oneRun({st(INT32_MIN, 0), st(INT32_MAX, 0), st(0, -1), st(0, 1)});
    const RasterImage huge = draw(blocks, 16, 16, RasterView{1e6, -8e-6, -8e-6});
    ASSERT_EQ(huge.width, 16);
    EXPECT_EQ(alpha(huge, 8, 8), 255);
    const RasterImage far = draw(blocks, 16, 16, RasterView{1e6, 1e300, 0});
    ASSERT_EQ(far.width, 16);
    EXPECT_EQ(pixelsDrawn(far), 0);
    // Beyond a million pixels per 0.1 mm a double no longer places a thread: refused.
    EXPECT_EQ(draw(blocks, 16, 16, RasterView{1.01e6, 0, 0}).width, 0);
    EXPECT_FLOAT_EQ(StitchRaster::halfWidthPixels(Look::Normal, 1e300), 100000.0f);
    EXPECT_FLOAT_EQ(StitchRaster::halfWidthPixels(Look::Lines, 1e-300), 0.5f);
}
