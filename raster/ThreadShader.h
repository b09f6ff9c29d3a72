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
    int w = 0, h = 0;       // w at most kMaxTileWidth
    // h bit masks: bit i of a row is set once pixel i of the row is covered; a row is done
    // when its mask is fullRow. Tiles are therefore at most 64 pixels wide.
    uint64_t* rowsCovered = nullptr;
    uint64_t fullRow = 0;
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
    static constexpr int kMaxTileWidth = 64;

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
    // Four floats that the compiler keeps in one vector register (GCC and Clang).
    typedef float Float4 __attribute__((vector_size(16)));
    struct ByDistance {
        Float4 tintAlpha{};  // premultiplied: the thread colour (R, G, B, 1) times this
        float alpha = 0;     // opacity times coverage
        float nz = 0;        // ThreeD: the height of the surface normal
    };

    Look look_;
    float r_;
    float shadeScale_;
    float distanceScale_ = 0;  // d squared to an index of byDistance_
    std::array<ByDistance, kDistanceSteps> byDistance_{};
    std::array<float, kSpecularSteps + 1> specular_{};
};

}  // namespace raster
