// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// A small float RGBA raster library for the procedural pictures: shapes drawn by signed
// distance (anti-aliased), gradients, value noise and bevels. Image y runs down.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace ag {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
};

/// 0xRRGGBB with an alpha.
Color Hex(uint32_t rgb, float a = 1);
Color Mix(const Color& x, const Color& y, float t);
Color Scale(const Color& c, float k);  ///< rgb times k, alpha kept
Color WithAlpha(Color c, float a);

struct Vec2 {
    float x = 0, y = 0;
};

class Image {
public:
    Image() = default;
    Image(int w, int h, Color fill = {0, 0, 0, 0});
    int W() const { return w_; }
    int H() const { return h_; }
    Color& At(int x, int y) { return px_[static_cast<size_t>(y) * w_ + x]; }
    const Color& At(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }
    /// Source-over of c with the given coverage (0..1) at (x, y); outside is ignored.
    void Over(int x, int y, const Color& c, float cover);
    /// Pastes src with its alpha at (x, y), times opacity.
    void Paste(const Image& src, int x, int y, float opacity = 1);

private:
    int w_ = 0, h_ = 0;
    std::vector<Color> px_;
};

/// Coverage of a pixel from a signed distance in pixels (negative inside).
float Cover(float d);
float Clamp01(float v);
float SmoothStep(float e0, float e1, float x);

// Signed distances (pixels; negative inside).
float SdCircle(float x, float y, float cx, float cy, float r);
float SdRoundRect(float x, float y, float cx, float cy, float hw, float hh, float r);
float SdSegment(float x, float y, Vec2 a, Vec2 b);  ///< distance to the segment (>= 0)
float SdPolygon(float x, float y, const std::vector<Vec2>& pts);

using Sdf = std::function<float(float x, float y)>;
using Shader = std::function<Color(float x, float y, float d)>;

/// Paints every pixel of the box whose centre lies within the shape (d < 0.5) with the
/// shader's colour at the shape's coverage. d is passed to the shader (inside depth).
void FillShape(Image& img, float x0, float y0, float x1, float y1, const Sdf& sdf, const Shader& shade);
void FillShape(Image& img, float x0, float y0, float x1, float y1, const Sdf& sdf, const Color& c);
/// Paints every pixel with the shader (d = 0).
void FillAll(Image& img, const std::function<Color(float x, float y)>& shade);

/// Value noise in 0..1, tiling every `period` units when period > 0.
float Noise(float x, float y, uint32_t seed, int period = 0);
/// Fractal sum of noise octaves, 0..1.
float Fbm(float x, float y, uint32_t seed, int octaves, int period = 0);
/// A deterministic hash of integers to 0..1.
float Hash01(uint32_t a, uint32_t b = 0, uint32_t c = 0);

/// Light on a bevelled edge for a shape: how much the surface at (x, y) faces the top-left
/// light (-1..1), over a rim of `width` pixels inside the outline; 0 deeper inside.
float Bevel(const Sdf& sdf, float x, float y, float width);

/// Blurs the alpha and colour with a box filter of the given radius (a few passes).
Image Blur(const Image& src, int radius, int passes = 2);

}  // namespace ag
