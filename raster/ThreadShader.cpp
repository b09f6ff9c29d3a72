#include "raster/ThreadShader.h"

#include <algorithm>
#include <cmath>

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

// Narrows [lo, hi] to the q with a <= q * k <= b; false when nothing is left. With k near 0
// the condition holds for every q or none (0 must lie in [a, b]).
bool narrowTo(float& lo, float& hi, float k, float a, float b) {
    if (std::abs(k) < 1e-6f)
        return a <= 0.0f && 0.0f <= b;
    float qa = a / k, qb = b / k;
    if (qa > qb)
        std::swap(qa, qb);
    lo = std::max(lo, qa);
    hi = std::min(hi, qb);
    return lo <= hi;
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
            e.tint = sh.brightness * e.alpha;
        } else {
            e.alpha = coverage;
            e.tint = coverage;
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

    const int rowFirst = std::max(tile.y, int(std::floor(std::min(y0, y1) - R)));
    const int rowLast = std::min(tile.y + tile.h - 1, int(std::floor(std::max(y0, y1) + R)));
    for (int py = rowFirst; py <= rowLast; ++py) {
        int& rowCovered = tile.rowsCovered[py - tile.y];
        if (rowCovered == tile.w)
            continue;
        const float cy = float(py) + 0.5f;
        // The pixels of this row that can be within R of the thread: the band |v| < R along
        // it, cut by the stretch -R < u < L + R across it (a parallelogram's row).
        const float qy = cy - y0;
        float lo = float(tile.x) + 0.5f - x0, hi = float(tile.x + tile.w) - 0.5f - x0;
        if (!narrowTo(lo, hi, uy, qy * ux - R, qy * ux + R) ||
            !narrowTo(lo, hi, ux, -R - qy * uy, L + R - qy * uy))
            continue;
        const int colFirst = std::max(tile.x, int(std::ceil(lo + x0 - 0.5f)));
        const int colLast = std::min(tile.x + tile.w - 1, int(std::floor(hi + x0 - 0.5f)));
        if (colFirst > colLast)
            continue;
        tile.rowsTouched[py - tile.y] = 1;
        float* px =
            tile.rgba +
            (std::size_t(py - tile.y) * std::size_t(tile.w) + std::size_t(colFirst - tile.x)) * 4;
        for (int col = colFirst; col <= colLast; ++col, px += 4) {
            if (px[3] >= kCovered)
                continue;  // what lies above already hides this pixel
            const float qx = float(col) + 0.5f - x0;
            const float u = qx * ux + qy * uy;  // along the thread from its start
            const float v = qx * uy - qy * ux;  // across it
            float du = 0.0f;                    // beyond the straight part, scaled to a circle
            if (u < cap)
                du = (u - cap) * capScale;
            else if (u > L - cap)
                du = (u - (L - cap)) * capScale;
            const float d2 = du * du + v * v;
            if (d2 >= R2)
                continue;
            const ByDistance& e =
                byDistance_[std::size_t(std::min(int(d2 * distanceScale_), kDistanceSteps - 1))];
            float sr, sg, sb, sa = e.alpha;
            if (look_ == Look::ThreeD) {
                const float diffuse = std::max(0.0f, v * lightV + du * lightU + e.nz * kLightZ);
                const float nh = std::clamp(v * halfV + du * halfU + e.nz * H.z, 0.0f, 1.0f);
                const float spec = specular[int(nh * kSpecularSteps)];
                // The flanks also lie in the shadow of the threads beside them.
                const float k = (kAmbient + kDiffuse * diffuse) * (0.45f + 0.55f * e.nz);
                sr = std::min(1.0f, cr * k + spec) * sa;
                sg = std::min(1.0f, cg * k + spec) * sa;
                sb = std::min(1.0f, cb * k + spec) * sa;
            } else {
                sr = cr * e.tint;
                sg = cg * e.tint;
                sb = cb * e.tint;
            }
            const float show = 1.0f - px[3];
            px[0] += sr * show;
            px[1] += sg * show;
            px[2] += sb * show;
            px[3] += sa * show;
            if (px[3] >= kCovered) {
                ++covered;
                ++rowCovered;
            }
        }
    }
    return covered;
}

}  // namespace raster
