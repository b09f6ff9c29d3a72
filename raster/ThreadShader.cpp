#include "raster/ThreadShader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace raster {

namespace {

// The ThreeD look's light: from the upper left and somewhat above, the eye straight above.
constexpr float kLightX = -0.30f, kLightY = -0.40f, kLightZ = 0.866f;  // unit length
constexpr float kAmbient = 0.15f;
constexpr float kDiffuse = 0.95f;
constexpr float kSpecular = 0.45f;
constexpr float kShininess = 18.0f;
// How far a thread's rounded end reaches back from its needle point, in half widths: the thread
// narrows only just before the hole, so a run of stitches reads as one line with slight
// notches, as sewn, rather than as a dashed line.
constexpr float kEndLength = 0.5f;

struct Halfway {
    float x, y, z;
};
Halfway halfway() {
    const float x = kLightX, y = kLightY, z = kLightZ + 1.0f;
    const float n = std::sqrt(x * x + y * y + z * z);
    return {x / n, y / n, z / n};
}

// Narrows [lo, hi] to the q with a <= q * k <= b, given invK = 1 / k; false when nothing is
// left. With k near 0 (invK = 0) the condition holds for every q or none (0 must lie in
// [a, b]).
inline bool narrowTo(float& lo, float& hi, float invK, float a, float b) {
    if (invK == 0.0f)
        return a <= 0.0f && 0.0f <= b;
    float qa = a * invK, qb = b * invK;
    if (qa > qb)
        std::swap(qa, qb);
    lo = std::max(lo, qa);
    hi = std::min(hi, qb);
    return lo <= hi;
}

// floor and ceil to int for values well inside the int range, without a library call.
inline int floorToInt(float v) {
    const int i = int(v);
    return i - (float(i) > v);
}
inline int ceilToInt(float v) {
    const int i = int(v);
    return i + (float(i) < v);
}

}  // namespace

ThreadShader::Shade ThreadShader::normalShade(float t) {
    // The editor's sprite was a capsule of 25 rings from its edge inwards: ring 0 clear, rings
    // 1-3 black at alpha 31, 62, 93, rings 4-15 grey 128..227, the centre white; tinted with the
    // thread colour. Here the same rings as a continuous profile.
    const float ring = (1.0f - std::clamp(t, 0.0f, 1.0f)) * 25.0f;
    if (ring >= 16.0f)
        return {1.0f, 1.0f};
    if (ring >= 4.0f)
        return {(92.0f + 9.0f * ring) / 255.0f, 1.0f};
    if (ring >= 1.0f)
        return {0.0f, 31.0f * ring / 255.0f};
    return {0.0f, 0.0f};
}

ThreadShader::ThreadShader(Look look, float halfWidth)
    : look_(look),
      r_(std::max(halfWidth, 0.5f)),
      // A thread a pixel or two wide cannot show its rim and highlights: its shading fades to
      // that of its centre line, so that thin threads keep their colour instead of their rim.
      shadeScale_(std::clamp((halfWidth - 0.5f) / 1.5f, 0.0f, 1.0f)) {
    // Everything that depends only on the distance d from the centre line, by d squared, so
    // that a pixel needs no square root.
    const float r = r_, R = r_ + 0.5f;
    distanceScale_ = float(kDistanceSteps) / (R * R);
    for (int i = 0; i < kDistanceSteps; ++i) {
        const float d = std::sqrt((float(i) + 0.5f) / distanceScale_);
        const float coverage = std::min(1.0f, R - d);
        const float t = std::min(d / r, 1.0f) * shadeScale_;
        ByDistance& e = byDistance_[std::size_t(i)];
        e.nz = std::sqrt(std::max(0.0f, 1.0f - t * t));
        if (look_ == Look::Normal) {
            const Shade sh = normalShade(t);
            e.alpha = sh.opacity * coverage;
            const float tint = sh.brightness * e.alpha;
            e.tintAlpha = Float4{tint, tint, tint, e.alpha};
        } else {
            e.alpha = coverage;
            e.tintAlpha = Float4{coverage, coverage, coverage, coverage};
        }
    }
    for (int i = 0; i <= kSpecularSteps; ++i)
        specular_[std::size_t(i)] = kSpecular * std::pow(float(i) / kSpecularSteps, kShininess);
}

int ThreadShader::drawUnder(const Segment& s, const TileBuffer& tile) const {
    int covered = 0;
    float x0 = s.x0, y0 = s.y0, x1 = s.x1, y1 = s.y1;
    float dx = x1 - x0, dy = y1 - y0;
    float L = std::sqrt(dx * dx + dy * dy);
    if (!(L > 0.0f))
        return 0;
    const float ux = dx / L, uy = dy / L;
    if (L < 1.0f) {  // at least one pixel long, about its middle
        const float grow = (1.0f - L) * 0.5f;
        x0 -= ux * grow;
        y0 -= uy * grow;
        x1 += ux * grow;
        y1 += uy * grow;
        dx = x1 - x0;
        dy = y1 - y0;
        L = 1.0f;
    }
    const float r = r_, R = r_ + 0.5f, R2 = R * R;
    const float cap = std::min(r * kEndLength, L * 0.5f), capScale = r / cap;
    const float cr = s.r / 255.0f, cg = s.g / 255.0f, cb = s.b / 255.0f;
    const Float4 colour{cr, cg, cb, 1.0f};
    // The ThreeD look: the thread as a round cord whose surface normal has, in the plane,
    // (v * uy + du * ux, du * uy - v * ux) / r (where the pixel lies across the thread and,
    // beyond its straight part, along it), so its products with the light and the halfway
    // vector are linear in v and du.
    const Halfway H = halfway();
    const float k0 = shadeScale_ / r;
    const float lightV = (uy * kLightX - ux * kLightY) * k0,
                lightU = (ux * kLightX + uy * kLightY) * k0;
    const float halfV = (uy * H.x - ux * H.y) * k0, halfU = (ux * H.x + uy * H.y) * k0;
    const float* specular = specular_.data();

    // Segments reach here cut to a frame around the target, so rows and columns fit an int.
    const int rowFirst = std::max(tile.y, floorToInt(std::min(y0, y1) - R));
    const int rowLast = std::min(tile.y + tile.h - 1, floorToInt(std::max(y0, y1) + R));
    const float invUx = std::abs(ux) < 1e-6f ? 0.0f : 1.0f / ux;
    const float invUy = std::abs(uy) < 1e-6f ? 0.0f : 1.0f / uy;
    for (int py = rowFirst; py <= rowLast; ++py) {
        uint64_t& rowCovered = tile.rowsCovered[py - tile.y];
        if (rowCovered == tile.fullRow)
            continue;
        const float cy = float(py) + 0.5f;
        // The pixels of this row that can be within R of the thread: the band |v| < R along
        // it, cut by the stretch -R < u < L + R across it (a parallelogram's row).
        const float qy = cy - y0;
        float lo = float(tile.x) + 0.5f - x0, hi = float(tile.x + tile.w) - 0.5f - x0;
        if (!narrowTo(lo, hi, invUy, qy * ux - R, qy * ux + R) ||
            !narrowTo(lo, hi, invUx, -R - qy * uy, L + R - qy * uy))
            continue;
        const int colFirst = std::max(tile.x, ceilToInt(lo + x0 - 0.5f));
        const int colLast = std::min(tile.x + tile.w - 1, floorToInt(hi + x0 - 0.5f));
        if (colFirst > colLast)
            continue;
        // Only the pixels that what lies above has not yet covered.
        const int first = colFirst - tile.x, count = colLast - colFirst + 1;
        const uint64_t span = (count >= 64 ? ~uint64_t(0) : (uint64_t(1) << count) - 1) << first;
        uint64_t todo = span & ~rowCovered;
        if (!todo)
            continue;
        tile.rowsTouched[py - tile.y] = 1;
        float* const row = tile.rgba + std::size_t(py - tile.y) * std::size_t(tile.w) * 4;
        // u along the thread from its start, v across it, at the row's first pixel.
        const float qx0 = float(tile.x) + 0.5f - x0;
        const float u0 = qx0 * ux + qy * uy, v0 = qx0 * uy - qy * ux;
        for (; todo; todo &= todo - 1) {
            const int i = __builtin_ctzll(todo);
            const float u = u0 + float(i) * ux, v = v0 + float(i) * uy;
            // Beyond the straight part, the distance along the thread scaled to a circle.
            const float du = (u - std::clamp(u, cap, L - cap)) * capScale;
            const float d2 = du * du + v * v;
            if (d2 >= R2)
                continue;
            const ByDistance& e =
                byDistance_[std::size_t(std::min(int(d2 * distanceScale_), kDistanceSteps - 1))];
            Float4 source;
            if (look_ == Look::ThreeD) {
                const float diffuse = std::max(0.0f, v * lightV + du * lightU + e.nz * kLightZ);
                const float nh = std::clamp(v * halfV + du * halfU + e.nz * H.z, 0.0f, 1.0f);
                const float shine = specular[int(nh * kSpecularSteps)];
                // The flanks also lie in the shadow of the threads beside them.
                const float k = (kAmbient + kDiffuse * diffuse) * (0.45f + 0.55f * e.nz);
                const Float4 lit = colour * k + shine;
                source = (lit < 1.0f ? lit : 1.0f) * e.alpha;
                source[3] = e.alpha;
            } else {
                source = colour * e.tintAlpha;
            }
            float* px = row + i * 4;
            Float4 dst;
            std::memcpy(&dst, px, sizeof dst);
            dst += source * (1.0f - dst[3]);
            std::memcpy(px, &dst, sizeof dst);
            if (dst[3] >= kCovered) {
                ++covered;
                rowCovered |= uint64_t(1) << i;
            }
        }
    }
    return covered;
}

}  // namespace raster
