// Draws one thread (a Segment) into one tile: anti-aliased coverage from the distance to the
// thread's centre line, and the look's shading from where the pixel lies across the thread.
//
// Units: pixels of the target; the tile holds premultiplied RGBA as floats 0..1, four per pixel,
// row after row, starting clear, and its top-left pixel is pixel (x, y) of the target. A thread
// ends at its two needle points with half-elliptic ends as long as half its width (shorter for a
// stitch shorter than the thread is wide); a thread shorter than one pixel is drawn one pixel long
// about its middle, so that tiny stitches of a small picture still leave their dot.
#pragma once

#include <array>
#include <cstdint>

#include "raster/StitchRaster.h"
#include "raster/TileBins.h"

namespace raster {

// A tile of the picture being drawn, owned by the worker that draws it.
struct TileBuffer {
    float* rgba = nullptr;  // w * h * 4 premultiplied floats
    int x = 0, y = 0;       // the tile's top-left pixel in the target
    int w = 0, h = 0;
    int* rowsCovered = nullptr;      // h counts: the pixels of each row that are covered
    uint8_t* rowsTouched = nullptr;  // h flags: a thread may have left colour in the row
};

class ThreadShader {
public:
    // halfWidth: half the thread's width in pixels (at least 0.5).
    ThreadShader(Look look, float halfWidth);

    // Lays the thread UNDER what the tile already holds: threads are drawn from the last sewn
    // to the first, so that a pixel once covered costs nothing more. Returns how many pixels
    // became covered by this thread.
    int drawUnder(const Segment& s, const TileBuffer& tile) const;

    // The opacity from which a pixel counts as covered: what lies below can no longer change
    // any of its bytes by more than a rounding step.
    static constexpr float kCovered = 1.0f - 1.0f / 1024.0f;

    // The shade of the Normal look at normalised distance t (0 centre line, 1 edge) from the
    // thread's centre: brightness (multiplies the thread colour; 0 is the dark rim) and opacity.
    struct Shade {
        float brightness = 0;
        float opacity = 0;
    };
    static Shade normalShade(float t);

private:
    static constexpr int kDistanceSteps = 1024;
    static constexpr int kSpecularSteps = 256;
    struct ByDistance {
        float alpha = 0;  // opacity times coverage
        float tint = 0;   // what the thread colour is multiplied by (premultiplied)
        float nz = 0;     // ThreeD: the height of the surface normal
    };

    Look look_;
    float r_;
    float shadeScale_;
    float distanceScale_ = 0;  // d squared to an index of byDistance_
    std::array<ByDistance, kDistanceSteps> byDistance_{};
    std::array<float, kSpecularSteps + 1> specular_{};
};

}  // namespace raster
