// Fuzz target: stitches from outside files reach the rasteriser with any coordinates, and views
// come with any scale and origin. The bytes are taken as a view (look, scale, origin) and then
// stitches of 9 bytes each (x, y as int32, a byte of form, type and colour break); the picture
// is small so that each input is quick. Nothing may crash, hang or read outside its buffers.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "raster/StitchRaster.h"

namespace {

template <typename T>
T take(const uint8_t*& p, const uint8_t* end) {
    T v{};
    if (std::size_t(end - p) >= sizeof v) {
        std::memcpy(&v, p, sizeof v);
        p += sizeof v;
    } else {
        p = end;
    }
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const uint8_t* p = data;
    const uint8_t* end = data + size;
    const uint8_t mode = take<uint8_t>(p, end);
    raster::RasterView view;
    view.scale = take<double>(p, end);
    view.originX = take<double>(p, end);
    view.originY = take<double>(p, end);
    std::vector<StitchBlock> blocks(1);
    while (end - p >= 9) {
        Stitch s;
        s.x = take<int32_t>(p, end);
        s.y = take<int32_t>(p, end);
        const uint8_t flags = take<uint8_t>(p, end);
        s.longForm = flags & 1;
        s.type = uint8_t((flags >> 1) & 3);
        if (flags & 0x80) {
            blocks.emplace_back();
            blocks.back().color = {flags, uint8_t(s.x), uint8_t(s.y), 255};
        }
        blocks.back().stitches.push_back(s);
    }
    raster::RasterOptions options;
    options.look = raster::Look(mode % 3);
    options.threads = 1 + (mode >> 7);
    raster::StitchRaster(options).renderImage({&blocks}, view, 37, 29);
    return 0;
}
