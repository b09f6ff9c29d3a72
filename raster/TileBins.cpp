#include "raster/TileBins.h"

#include <algorithm>
#include <cmath>

namespace raster {

namespace {

// A stitch is a thread from the stitch before it unless it is a movement.
bool isMovement(const Stitch& s) {
    return s.longForm && s.type != pec::kNormal;
}

// Cuts the segment to the rectangle [lo, hi] x [lo, hiY] (Liang-Barsky). False when nothing of
// it lies inside.
bool clip(double& x0, double& y0, double& x1, double& y1, double loX, double loY, double hiX,
          double hiY) {
    double t0 = 0.0, t1 = 1.0;
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - loX, hiX - x0, y0 - loY, hiY - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const double ax = x0 + t0 * dx, ay = y0 + t0 * dy;
    x1 = x0 + t1 * dx;
    y1 = y0 + t1 * dy;
    x0 = ax;
    y0 = ay;
    return true;
}

}  // namespace

// The tile row or column of a pixel position: floor(v / tile) without a library call. Positions
// reaching here lie within the frame around the target, well inside the int range.
int TileBins::tileOf(double v) const {
    const double q = v / tile_;
    const int i = int(q);
    return i - (double(i) > q);
}

TileBins::TileBins(int width, int height, int tileSize)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      tile_(std::max(tileSize, 1)),
      cols_((width_ + tile_ - 1) / tile_),
      rows_((height_ + tile_ - 1) / tile_),
      bins_(std::size_t(cols_) * std::size_t(rows_)) {}

void TileBins::collect(const StitchLayers& layers, const RasterView& view, float halfWidth) {
    std::size_t total = 0;
    for (const auto* blocks : layers) {
        if (!blocks)
            continue;
        for (const StitchBlock& b : *blocks)
            total += b.stitches.size();
    }
    segments_.reserve(segments_.size() + total);
    for (const auto* blocks : layers) {
        if (!blocks)
            continue;
        for (const StitchBlock& b : *blocks) {
            for (std::size_t i = 1; i < b.stitches.size(); ++i) {
                const Stitch& s = b.stitches[i];
                const Stitch& p = b.stitches[i - 1];
                if (isMovement(s) || (s.x == p.x && s.y == p.y))
                    continue;
                add((double(p.x) - view.originX) * view.scale,
                    (double(p.y) - view.originY) * view.scale,
                    (double(s.x) - view.originX) * view.scale,
                    (double(s.y) - view.originY) * view.scale, b.color, halfWidth);
            }
        }
    }
}

void TileBins::add(double x0, double y0, double x1, double y1, Rgba color, float halfWidth) {
    // A huge scale or origin can take a far stitch beyond what a double holds: it is not seen.
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
        return;
    // Anything within `reach` of a pixel's centre can colour it.
    const double reach = double(halfWidth) + 1.0;
    if (std::max(x0, x1) < -reach || std::min(x0, x1) > width_ + reach ||
        std::max(y0, y1) < -reach || std::min(y0, y1) > height_ + reach)
        return;
    // Ends beyond the frame are cut to it; the cut ends (and their rounded caps, which lie
    // within halfWidth of the end) stay outside the pixels.
    const double frame = reach + 2.0;
    if (std::min({x0, y0, x1, y1}) < -frame || std::max(x0, x1) > width_ + frame ||
        std::max(y0, y1) > height_ + frame) {
        if (!clip(x0, y0, x1, y1, -frame, -frame, width_ + frame, height_ + frame))
            return;
    }
    const uint32_t index = uint32_t(segments_.size());
    segments_.push_back(
        Segment{float(x0), float(y0), float(x1), float(y1), color.r, color.g, color.b});

    // Each row of tiles gets the columns that the part of the segment within reach of the row
    // can touch, so long slanted threads are not listed in tiles they only pass at a distance.
    const double dy = y1 - y0;
    const int rowFirst = std::max(0, tileOf(std::min(y0, y1) - reach));
    const int rowLast = std::min(rows_ - 1, tileOf(std::max(y0, y1) + reach));
    for (int row = rowFirst; row <= rowLast; ++row) {
        const double top = double(row) * tile_ - reach, bottom = double(row + 1) * tile_ + reach;
        double t0 = 0.0, t1 = 1.0;
        if (std::abs(dy) > 1e-9) {
            const double ta = (top - y0) / dy, tb = (bottom - y0) / dy;
            t0 = std::max(0.0, std::min(ta, tb));
            t1 = std::min(1.0, std::max(ta, tb));
            if (t0 > t1)
                continue;
        }
        const double xa = x0 + t0 * (x1 - x0), xb = x0 + t1 * (x1 - x0);
        const int colFirst = std::max(0, tileOf(std::min(xa, xb) - reach));
        const int colLast = std::min(cols_ - 1, tileOf(std::max(xa, xb) + reach));
        for (int col = colFirst; col <= colLast; ++col)
            bins_[std::size_t(row) * std::size_t(cols_) + std::size_t(col)].push_back(index);
    }
}

}  // namespace raster
