// The threads of a picture sorted into square tiles before they are drawn: every thread that can
// touch a tile's pixels is listed in that tile's bin, in drawing order, so that each tile can be
// drawn alone (and on its own thread) while each thread is visited once per tile it crosses.
//
// Units: segment ends in pixels of the target (x right, y down, the target's top-left corner at
// 0, 0), as floats. Ends far outside the target are cut back to a frame a few pixels around it,
// in double precision, so that design coordinates of any int32 size and any scale stay exact
// where they are seen.
#pragma once

#include <cstdint>
#include <vector>

#include "raster/StitchRaster.h"

namespace raster {

// One visible thread in target pixels, with its thread colour (R, G, B).
struct Segment {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    uint8_t r = 0, g = 0, b = 0;
};

class TileBins {
public:
    // A grid of tileSize x tileSize tiles over a width x height target.
    TileBins(int width, int height, int tileSize);

    // Adds the visible threads of the layers, placed by `view`, for threads `halfWidth` pixels
    // thick on each side of their centre line.
    void collect(const StitchLayers& layers, const RasterView& view, float halfWidth);

    int columns() const { return cols_; }
    int rows() const { return rows_; }
    int tileSize() const { return tile_; }
    int tileCount() const { return cols_ * rows_; }
    const std::vector<Segment>& segments() const { return segments_; }
    // Indexes into segments() of the threads that may touch tile (column, row) = index.
    const std::vector<uint32_t>& bin(int index) const { return bins_[std::size_t(index)]; }

private:
    void add(double x0, double y0, double x1, double y1, Rgba color, float halfWidth);
    int tileOf(double v) const;

    int width_, height_, tile_, cols_, rows_;
    std::vector<Segment> segments_;
    std::vector<std::vector<uint32_t>> bins_;
};

}  // namespace raster
