// The stitch rasteriser: draws the threads of stitch blocks as anti-aliased strokes into RGBA
// pixels, without SDL, in tiles spread over worker threads.
//
// Which stitches show: in every block, stitch i >= 1 is a thread from stitch i - 1 to stitch i
// unless stitch i is a movement (long form with the jump or trim type); a stitch that does not
// move leaves no thread. Blocks and layers are drawn in order, so a later thread lies on top of
// an earlier one, as sewn.
//
// How a thread looks: 0.4 mm wide (4 units at the view's scale, never thinner than one pixel),
// ending at its two needle points with rounded ends. The Normal look shades it as the editor's
// thread sprites did (a bright centre, darkening towards a soft dark rim); the ThreeD look lights
// it as a round thread from the upper left, so threads of different directions catch the light
// differently; the Lines look is a flat line 0.1 mm wide (the editor's "Underlay" display).
//
// Threads: render() may be called from any thread, several calls at once; it keeps no state
// between calls and touches nothing but the target. Each call starts its own workers.
#pragma once

#include <cstdint>
#include <vector>

#include "formats/Stitch.h"
#include "raster/RasterImage.h"

namespace raster {

enum class Look { Normal, ThreeD, Lines };

// Where the design lies in the picture: the top-left corner of pixel (0, 0) is the design point
// (originX, originY), and one unit of 0.1 mm is `scale` pixels. Pixel (px, py) covers the
// design points originX + px / scale up to originX + (px + 1) / scale (the same for y).
struct RasterView {
    double scale = 1.0;  // pixels per 0.1 mm
    double originX = 0.0;
    double originY = 0.0;
};

struct RasterOptions {
    Look look = Look::Normal;
    int threads = 0;              // worker threads; 0: one per core
    Rgba background{0, 0, 0, 0};  // what the target is filled with before drawing
};

// The layers to draw, in order; each is a layer's blocks, owned by the caller.
using StitchLayers = std::vector<const std::vector<StitchBlock>*>;

class StitchRaster {
public:
    explicit StitchRaster(RasterOptions options = {}) : options_(options) {}

    // Fills the target with the background and draws the layers as `view` places them. Returns
    // false, leaving the target untouched, when the target has no pixels or a null buffer, the
    // scale is not a number from above 0 to 1,000,000 or the origin is not finite.
    bool render(const StitchLayers& layers, const RasterView& view, PixelTarget target) const;

    // The same into a new picture of width x height pixels (empty when render refuses).
    RasterImage renderImage(const StitchLayers& layers, const RasterView& view, int width,
                            int height) const;

    // Half the width of a thread in pixels for this look at this scale (at least half a pixel,
    // at most 100,000 pixels).
    static float halfWidthPixels(Look look, double scale);

    const RasterOptions& options() const { return options_; }

private:
    RasterOptions options_;
};

}  // namespace raster
