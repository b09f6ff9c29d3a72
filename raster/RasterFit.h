// Fitting a design into a picture of a given size (file manager thumbnails).
#pragma once

#include <cstdint>

#include "raster/StitchRaster.h"

namespace raster {

// The picture is width x height pixels and `view` places the design in it.
struct RasterFit {
    int width = 1;
    int height = 1;
    RasterView view;
};

// A design whose stitches span minX..maxX and minY..maxY (0.1 mm) in a picture whose longer side
// is `size` pixels (at least 1), with half a thread's width (0.2 mm) of room on every side so
// that the outermost threads are whole.
RasterFit fitToSize(int64_t minX, int64_t minY, int64_t maxX, int64_t maxY, int size);

}  // namespace raster
