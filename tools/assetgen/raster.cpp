// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "raster.h"

#include <algorithm>
#include <cmath>

namespace ag {

// Paints anti-aliased shapes and procedural textures into a float RGBA image by evaluating
// functions at pixel centres. FillShape runs a distance function over a clipped box, turns each
// distance into coverage, asks the shader for a colour and blends it through Image::Over, which
// Paste uses too. Colours are held with straight, not premultiplied, alpha, so Over and Blur
// weight by alpha and then divide it out again. The noise functions keep no state: equal
// coordinates and seed give equal values.
Color Hex(uint32_t rgb, float a) {
    return Color{((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}
// Alpha is blended like the other channels. t is not clamped, so a value outside 0..1 extrapolates
// past x or y.
Color Mix(const Color& x, const Color& y, float t) {
    return Color{x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}
Color Scale(const Color& c, float k) { return Color{c.r * k, c.g * k, c.b * k, c.a}; }
Color WithAlpha(Color c, float a) {
    c.a = a;
    return c;
}

// The cast comes before the product, so the pixel count is computed in size_t and not in int.
// Pixels lie row by row, as At indexes them.
Image::Image(int w, int h, Color fill) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, fill) {}

void Image::Over(int x, int y, const Color& c, float cover) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    const float sa = Clamp01(c.a * cover);
    if (sa <= 0) return;
    Color& d = At(x, y);
    // The destination shows only through what the source leaves open. Half-opaque over half-opaque
    // gives 0.5 + 0.5 * 0.5 = 0.75.
    const float oa = sa + d.a * (1 - sa);
    if (oa <= 0) return;
    // Both colours are weighted by their share of alpha, and dividing by oa makes the result
    // straight again. Over a fully transparent pixel this yields c's own colour, whatever rgb was
    // stored there.
    d.r = (c.r * sa + d.r * d.a * (1 - sa)) / oa;
    d.g = (c.g * sa + d.g * d.a * (1 - sa)) / oa;
    d.b = (c.b * sa + d.b * d.a * (1 - sa)) / oa;
    d.a = oa;
}

void Image::Paste(const Image& src, int x, int y, float opacity) {
    for (int j = 0; j < src.H(); ++j)
        for (int i = 0; i < src.W(); ++i) Over(x + i, y + j, src.At(i, j), opacity);
}

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// A one-pixel ramp centred on the outline: d = -0.5 gives 1, d = 0 gives 0.5 and d = 0.5 gives 0.
float Cover(float d) { return Clamp01(0.5f - d); }
// e0 and e1 must differ, since their difference is the divisor. For e0 = 2, e1 = 6 and x = 3, t is
// 0.25 and the result 0.15625.
float SmoothStep(float e0, float e1, float x) {
    const float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

float SdCircle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

float SdRoundRect(float x, float y, float cx, float cy, float hw, float hh, float r) {
    // A radius above the smaller half size would turn the inner box inside out, so it is capped
    // there.
    r = std::min(r, std::min(hw, hh));
    const float qx = std::fabs(x - cx) - hw + r, qy = std::fabs(y - cy) - hh + r;
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    // The first term is the distance outside the box shrunk by r, the second the negative depth
    // inside it. At the centre with hw = 10, hh = 5, r = 2: q is (-8, -3), so 0 - 3 - 2 = -5, the
    // distance to the nearest side.
    return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

float SdSegment(float x, float y, Vec2 a, Vec2 b) {
    const float px = x - a.x, py = y - a.y, bx = b.x - a.x, by = b.y - a.y;
    const float len2 = bx * bx + by * by;
    // Projects the point onto the segment and clamps to its ends. A segment of zero length leaves
    // h at 0, which gives the distance to a.
    const float h = len2 > 0 ? Clamp01((px * bx + py * by) / len2) : 0;
    return std::hypot(px - bx * h, py - by * h);
}

// Needs at least one vertex, as v[0] is read before the loop. Distances stay squared until the
// end, so one square root is enough.
float SdPolygon(float x, float y, const std::vector<Vec2>& v) {
    const size_t n = v.size();
    float d = (x - v[0].x) * (x - v[0].x) + (y - v[0].y) * (y - v[0].y);
    float s = 1;
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
        const float wx = x - v[i].x, wy = y - v[i].y;
        const float t = Clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey));
        const float bx = wx - ex * t, by = wy - ey * t;
        d = std::min(d, bx * bx + by * by);
        const bool c1 = y >= v[i].y, c2 = y<v[j].y, c3 = ex * wy> ey * wx;
        // Flips the sign for each edge crossed by a ray towards +x, so an odd count means inside,
        // whichever way the outline winds. The half-open y test counts a vertex shared by two
        // edges only once.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

void FillShape(Image& img, float x0, float y0, float x1, float y1, const Sdf& sdf, const Shader& shade) {
    // The box grows by a pixel so that the soft rim is not cut off, then is clipped to the image.
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    const int ix1 = std::min(img.W() - 1, static_cast<int>(std::ceil(x1)) + 1);
    const int iy1 = std::min(img.H() - 1, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float d = sdf(px, py);
            const float c = Cover(d);
            if (c <= 0) continue;
            img.Over(x, y, shade(px, py, d), c);
        }
}

void FillShape(Image& img, float x0, float y0, float x1, float y1, const Sdf& sdf, const Color& c) {
    // The lambda holds c by reference, which is enough because the shader is used only until the
    // inner call returns.
    FillShape(img, x0, y0, x1, y1, sdf, [&](float, float, float) { return c; });
}

void FillAll(Image& img, const std::function<Color(float x, float y)>& shade) {
    // Overwrites the pixels, alpha included, instead of blending.
    for (int y = 0; y < img.H(); ++y)
        for (int x = 0; x < img.W(); ++x) img.At(x, y) = shade(x + 0.5f, y + 0.5f);
}

float Hash01(uint32_t a, uint32_t b, uint32_t c) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // 24 bits fit a float exactly, so the result reaches both 0 and 1.
    return (h & 0xFFFFFF) / float(0xFFFFFF);
}

float Noise(float x, float y, uint32_t seed, int period) {
    const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    const float fx = x - xi, fy = y - yi;
    auto corner = [&](int cx, int cy) {
        if (period > 0) {
            // The remainder of a negative number is negative in C++, hence the second step: with
            // period 4, -1 becomes 3, and corner 4 wraps to 0.
            cx = ((cx % period) + period) % period;
            cy = ((cy % period) + period) % period;
        }
        return Hash01(static_cast<uint32_t>(cx), static_cast<uint32_t>(cy), seed);
    };
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = corner(xi, yi), b = corner(xi + 1, yi), c = corner(xi, yi + 1), d = corner(xi + 1, yi + 1);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

float Fbm(float x, float y, uint32_t seed, int octaves, int period) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * Noise(x, y, seed + o * 101u, period);
        norm += amp;
        x *= 2;
        y *= 2;
        // The period doubles with the frequency, so each octave still tiles over the caller's
        // original period.
        if (period > 0) period *= 2;
        amp *= 0.5f;
    }
    // Dividing by the summed amplitudes keeps the range at 0..1; three octaves sum to 0.875.
    // octaves must be at least 1, or norm is 0.
    return sum / norm;
}

float Bevel(const Sdf& sdf, float x, float y, float width) {
    const float d = sdf(x, y);
    if (d > 0.5f || d < -width) return 0;
    // Central differences give the direction of the gradient. It vanishes where opposite samples
    // agree, as at a circle's centre, and the result is then 0.
    const float gx = sdf(x + 1, y) - sdf(x - 1, y);
    const float gy = sdf(x, y + 1) - sdf(x, y - 1);
    const float len = std::hypot(gx, gy);
    if (len <= 1e-6f) return 0;
    // The outward normal points along the gradient; the light comes from the top left.
    const float facing = -(gx * -0.7071f + gy * -0.7071f) / len;
    // The strength fades linearly with depth: at d = -1 and width 4 it is 0.75 of the value on the
    // outline.
    return facing * (1 - (-d) / width);
}

// Each pass averages along rows into b, then along columns back into a, so the cost grows with the
// radius and not its square. Zero passes return a plain copy.
Image Blur(const Image& src, int radius, int passes) {
    Image a = src;
    const int w = src.W(), h = src.H();
    for (int p = 0; p < passes; ++p) {
        Image b(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Color s{0, 0, 0, 0};
                int n = 0;
                for (int k = -radius; k <= radius; ++k) {
                    const int xx = std::clamp(x + k, 0, w - 1);
                    const Color& c = a.At(xx, y);
                    // Weighting by alpha keeps the rgb of transparent pixels out of the mean. An
                    // opaque red pixel between two transparent ones, at radius 1, becomes pure red
                    // with alpha 1/3.
                    s.r += c.r * c.a, s.g += c.g * c.a, s.b += c.b * c.a, s.a += c.a;
                    ++n;
                }
                b.At(x, y) = s.a > 0 ? Color{s.r / s.a, s.g / s.a, s.b / s.a, s.a / n} : Color{0, 0, 0, 0};
            }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Color s{0, 0, 0, 0};
                int n = 0;
                for (int k = -radius; k <= radius; ++k) {
                    const int yy = std::clamp(y + k, 0, h - 1);
                    const Color& c = b.At(x, yy);
                    s.r += c.r * c.a, s.g += c.g * c.a, s.b += c.b * c.a, s.a += c.a;
                    ++n;
                }
                a.At(x, y) = s.a > 0 ? Color{s.r / s.a, s.g / s.a, s.b / s.a, s.a / n} : Color{0, 0, 0, 0};
            }
    }
    return a;
}

}  // namespace ag
