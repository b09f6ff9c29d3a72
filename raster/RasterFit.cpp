#include "raster/RasterFit.h"

#include <algorithm>
#include <cmath>

namespace raster {

namespace {

constexpr double kThreadWidth = 4.0;  // 0.1 mm

}  // namespace

RasterFit fitToSize(int64_t minX, int64_t minY, int64_t maxX, int64_t maxY, int size) {
    RasterFit fit;
    size = std::max(size, 1);
    // In double: the extent of two int32 coordinates does not fit an int32.
    const double w = double(std::max<int64_t>(maxX - minX, 0)) + kThreadWidth;
    const double h = double(std::max<int64_t>(maxY - minY, 0)) + kThreadWidth;
    const double scale = double(size) / std::max(w, h);
    fit.width = std::clamp(int(std::lround(w * scale)), 1, size);
    fit.height = std::clamp(int(std::lround(h * scale)), 1, size);
    fit.view.scale = scale;
    fit.view.originX = double(minX) - kThreadWidth / 2;
    fit.view.originY = double(minY) - kThreadWidth / 2;
    return fit;
}

}  // namespace raster
