// The PNG encoder: what it writes reads back through libpng as the same pixels.

#include "raster/png/PngEncoder.h"

#include <gtest/gtest.h>

#include "raster/RasterTestData.h"

using raster::PngEffort;
using raster::RasterImage;

namespace {

// Channel values wrap modulo 256. In the see-through case, alpha varies with x + y and is 0 at (0,
// 0).
RasterImage gradient(int w, int h, bool opaque) {
    RasterImage image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = image.rgba.data() + (std::size_t(y) * w + x) * 4;
            p[0] = uint8_t(x * 7);
            p[1] = uint8_t(y * 13);
            p[2] = uint8_t(x * y);
            p[3] = opaque ? 255 : uint8_t((x + y) * 5);
        }
    return image;
}

}  // namespace

TEST(PngEncoder, PixelsReadBackUnchanged) {
    for (bool opaque : {false, true}) {
        for (PngEffort effort : {PngEffort::Fast, PngEffort::Small}) {
            RasterImage image = gradient(37, 23, opaque);
            const std::vector<uint8_t> png = raster::encodePng(image, effort);
            // A PNG holds at least 33 bytes: the 8-byte signature plus the 25-byte IHDR chunk.
            ASSERT_GT(png.size(), 33u);
            // Byte 25 is IHDR's colour type: 8 signature + 4 length + 4 type + 8 width and height
            // + 1 bit depth.
            EXPECT_EQ(png[25], opaque ? 2 : 6) << "colour type: RGB when nothing is see-through";
            const RasterImage back = rastertest::decodePng(png);
            EXPECT_EQ(back.width, 37);
            EXPECT_EQ(back.height, 23);
            EXPECT_EQ(back.rgba, image.rgba) << opaque;
        }
    }
}

TEST(PngEncoder, RowsAreTakenAtTheirStride) {
    RasterImage image = gradient(10, 6, false);
    // Each row is 10 pixels, 40 bytes, placed at a 64-byte stride; the 0x55 padding must not
    // appear in the decoded picture.
    std::vector<uint8_t> padded(16 * 4 * 6, 0x55);
    for (int y = 0; y < 6; ++y)
        std::copy(image.at(0, y), image.at(0, y) + 40, padded.begin() + y * 64);
    const std::vector<uint8_t> png =
        raster::encodePng(raster::PixelTarget{padded.data(), 10, 6, 64});
    EXPECT_EQ(rastertest::decodePng(png).rgba, image.rgba);
}

TEST(PngEncoder, NoPixelsNoFile) {
    RasterImage empty;
    EXPECT_TRUE(raster::encodePng(empty).empty());
    uint8_t px[4] = {};
    // A stride of 2 bytes is shorter than 4 * width, so the target is rejected, as is a null pixel
    // pointer.
    EXPECT_TRUE(raster::encodePng(raster::PixelTarget{px, 1, 1, 2}).empty());
    EXPECT_TRUE(raster::encodePng(raster::PixelTarget{nullptr, 1, 1, 4}).empty());
}
