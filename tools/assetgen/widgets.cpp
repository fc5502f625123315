// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "widgets.h"

#include <algorithm>
#include <cmath>

namespace ag {

using namespace palette;

// Paints back to front: shadow, rim, face, gloss. The rim is filled as a whole rounded rectangle
// and the face then covers its middle, so the order of the fills must stay. A textureSeed of 0
// leaves the face a plain gradient.
void DrawPanel(Image& img, float x0, float y0, float x1, float y1, float radius, Color top, Color bottom, float rim,
               Color rimColor, float textureSeed) {
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hw = (x1 - x0) / 2, hh = (y1 - y0) / 2;
    Sdf outer = [=](float x, float y) { return SdRoundRect(x, y, cx, cy, hw, hh, radius); };
    // The corner radius shrinks with the rim so that the band keeps its width round the corners:
    // radius 30 with rim 10 leaves 20. The floor of 1 covers rims as thick as the radius.
    Sdf inner = [=](float x, float y) {
        return SdRoundRect(x, y, cx, cy, hw - rim, hh - rim, std::max(1.0f, radius - rim));
    };
    // Shadow under the panel.
    FillShape(
        img, x0, y0 + 2, x1 + 3, y1 + 3,
        [=](float x, float y) { return SdRoundRect(x, y, cx + 2, cy + 3, hw, hh, radius) + 1.5f; },
        Color{0, 0, 0, 0.45f});
    // Rim: brass, lit from the top left.
    FillShape(img, x0, y0, x1, y1, outer, [&](float x, float y, float) {
        // The sign of the bevel chooses the tint: positive mixes towards light brass, negative
        // towards dark, with the minus turning it back into a weight.
        const float b = Bevel(outer, x, y, rim);
        Color c = b > 0 ? Mix(rimColor, kBrassLight, b * 0.8f) : Mix(rimColor, kBrassDark, -b * 0.8f);
        // Stepping four times faster down than across stretches the grain into horizontal streaks.
        const float grain = Fbm(x * 0.15f, y * 0.6f, 77, 3);
        return Scale(c, 0.85f + 0.3f * grain);
    });
    // Face: vertical gradient with a little texture and an inner bevel.
    FillShape(img, x0, y0, x1, y1, inner, [&](float x, float y, float) {
        // The gradient runs over the outer height, so a thick rim hides its first and last shades.
        Color c = Mix(top, bottom, Clamp01((y - y0) / (y1 - y0)));
        if (textureSeed > 0)
            c = Scale(c, 0.85f + 0.3f * Fbm(x * 0.05f, y * 0.05f, static_cast<uint32_t>(textureSeed), 4));
        // Thin rims still get a face bevel 2 pixels wide: a rim of 1.5 would give only 1.2.
        const float b = Bevel(inner, x, y, std::max(2.0f, rim * 0.8f));
        return b > 0 ? Mix(c, Hex(0xffffff), b * 0.18f) : Mix(c, Hex(0x000000), -b * 0.35f);
    });
    // A soft gloss on the upper half.
    FillShape(img, x0, y0, x1, cy, inner, [&](float, float y, float) {
        // hh is half the height, so the gloss falls from 0.10 at the top to 0 at cy, where this
        // fill stops, and leaves no seam.
        return Color{1, 1, 1, 0.10f * (1 - Clamp01((y - y0) / (hh)))};
    });
}

Image Button(int w, int h, const std::string& label, Look look, float textPx) {
    Image img(w, h);
    Color top = kMoss, bottom = kMossDark, rimC = kBrass, text = kCream;
    // Normal takes the default branch and keeps the colours set above.
    switch (look) {
        case Look::Lit: top = Hex(0x7fcf63), bottom = Hex(0x2f7a2e), rimC = Hex(0xffd96a), text = Hex(0xffffff); break;
        case Look::Chosen:
            top = Hex(0xc98b2a), bottom = Hex(0x6a3f10), rimC = Hex(0xffe08a), text = Hex(0xfff6d8);
            break;
        case Look::Dim: top = Hex(0x39463c), bottom = Hex(0x1c241e), rimC = Hex(0x7d7350), text = Hex(0xaab0a0); break;
        default: break;
    }
    const float m = std::max(2.0f, std::min(w, h) * 0.06f);
    // The shadow reaches up to 3 pixels past the panel's right and bottom edges; the extra 2
    // there, on top of a margin of at least 2, keeps it inside the picture.
    DrawPanel(img, m, m, w - m - 2, h - m - 2, std::min(w, h) * 0.22f, top, bottom,
              std::max(2.0f, std::min(w, h) * 0.07f), rimC, 11);
    // Drawn after the panel and before the label, so the glow tints the face but not the letters.
    if (look == Look::Lit) {
        // A warm glow behind the label.
        DrawGlow(img, w / 2.0f, h / 2.0f, std::min(w, h) * 0.9f, Color{1, 0.9f, 0.5f, 0.35f});
    }
    if (!label.empty()) {
        TextStyle s;
        // A textPx of 0 or less sizes the letters from the height: 50 pixels high gives 21.
        s.px = textPx > 0 ? textPx : h * 0.42f;
        s.fill = text;
        s.fillBottom = look == Look::Normal ? Hex(0xd8c48a) : text;
        s.outline = Color{0.05f, 0.1f, 0.05f, 0.9f};
        s.outlinePx = std::max(1.0f, s.px * 0.06f);
        s.shadow = Color{0, 0, 0, 0.5f};
        s.shadowDx = s.shadowDy = std::max(1.0f, s.px * 0.05f);
        SansBold().DrawCentred(img, label, w / 2.0f, h / 2.0f, s, w - 2 * m - h * 0.3f);
    }
    return img;
}

// Shares Button's margin and corner factors, so at the same w and h the outline runs along that
// button's rim.
Image ChosenMark(int w, int h) {
    Image img(w, h);
    const float m = std::max(2.0f, std::min(w, h) * 0.06f);
    const float cx = w / 2.0f, cy = h / 2.0f, hw = w / 2.0f - m + 1, hh = h / 2.0f - m + 1, r = std::min(w, h) * 0.22f;
    const float t = std::max(3.0f, std::min(w, h) * 0.08f);
    // fabs turns the filled rectangle into a band t thick centred on its edge; at t = 4 it covers
    // 2 pixels to either side.
    FillShape(
        img, 0, 0, w, h, [=](float x, float y) { return std::fabs(SdRoundRect(x, y, cx, cy, hw, hh, r)) - t / 2; },
        Color{1.0f, 0.82f, 0.3f, 0.95f});
    // A tick in the left end.
    const float s = h * 0.22f, tx = m + h * 0.32f, ty = h / 2.0f;
    DrawDisc(img, tx, ty, s * 1.05f, Hex(0xffe08a), Hex(0xc98b2a));
    // Both strokes meet at the same low point, as y grows downwards; move one end and the other
    // must follow.
    DrawLine(img, {tx - s * 0.5f, ty}, {tx - s * 0.1f, ty + s * 0.45f}, s * 0.25f, kMossDark);
    DrawLine(img, {tx - s * 0.1f, ty + s * 0.45f}, {tx + s * 0.55f, ty - s * 0.45f}, s * 0.25f, kMossDark);
    return img;
}

Image Tab(int w, int h, const std::string& label, Look look) {
    Image img(w, h);
    Color top = kMoss, bottom = kMossDark, text = kCream;
    if (look == Look::Lit) top = Hex(0x7fcf63), bottom = Hex(0x2f7a2e), text = Hex(0xffffff);
    if (look == Look::Chosen) top = Hex(0xc98b2a), bottom = Hex(0x6a3f10), text = Hex(0xfff6d8);
    // The tab fills only the middle band of its picture: at h = 100 it runs from 28 to 78, and the
    // text is 25 high.
    const float m = w * 0.06f, y0 = h * 0.28f, y1 = h * 0.78f;
    DrawPanel(img, m, y0, w - m, y1, (y1 - y0) * 0.4f, top, bottom, 3, look == Look::Normal ? kBrass : Hex(0xffe08a),
              5);
    TextStyle s;
    s.px = (y1 - y0) * 0.5f;
    s.fill = text;
    s.outline = Color{0, 0, 0, 0.8f};
    s.outlinePx = 1.5f;
    SansBold().DrawCentred(img, label, w / 2.0f, (y0 + y1) / 2, s, w - 4 * m);
    return img;
}

void DrawStar(Image& img, float cx, float cy, float r, Color c, int points, float inner) {
    std::vector<Vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        // Starting a quarter turn back puts the first tip straight up. Five points make ten
        // corners, 36 degrees apart.
        const float a = 3.14159265f * i / points - 3.14159265f / 2;
        // Even corners are tips at r, odd ones the notches at r * inner.
        const float rr = (i % 2) ? r * inner : r;
        pts.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
    }
    DrawPolygonOutlined(img, pts, c, Scale(c, 0.45f), std::max(1.0f, r * 0.08f));
}

// Lists seven corners from the tail round the tip and back. The head takes 45% of the length: with
// len 100 it starts 5 past the centre. A left arrow is the same shape mirrored about cx.
std::vector<Vec2> ArrowShape(float cx, float cy, float len, float width, bool right) {
    const float s = right ? 1.0f : -1.0f;
    const float hl = len / 2, hw = width / 2, head = len * 0.45f;
    return {{cx - s * hl, cy - hw * 0.45f},  {cx + s * (hl - head), cy - hw * 0.45f},
            {cx + s * (hl - head), cy - hw}, {cx + s * hl, cy},
            {cx + s * (hl - head), cy + hw}, {cx + s * (hl - head), cy + hw * 0.45f},
            {cx - s * hl, cy + hw * 0.45f}};
}

void DrawPolygon(Image& img, const std::vector<Vec2>& poly, Color c) {
    // The bounds start inside out so that the first point replaces all four.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto p : poly) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    FillShape(
        img, x0, y0, x1, y1, [&](float x, float y) { return SdPolygon(x, y, poly); }, c);
}

void DrawPolygonOutlined(Image& img, const std::vector<Vec2>& poly, Color fill, Color line, float lw) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto p : poly) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    FillShape(
        img, x0 - lw, y0 - lw, x1 + lw, y1 + lw, [&](float x, float y) { return SdPolygon(x, y, poly) - lw / 2; },
        line);
    FillShape(
        img, x0, y0, x1, y1, [&](float x, float y) { return SdPolygon(x, y, poly) + lw / 2; },
        [&](float x, float y, float) {
            // The floor of 1 avoids dividing by zero for a polygon with no height.
            const float t = Clamp01((y - y0) / std::max(1.0f, y1 - y0));
            return Mix(Mix(fill, Hex(0xffffff), 0.25f), fill, t);
        });
}

// r is the middle of the band, not its outer edge: r 12 with width 2.5 covers 10.75 to 13.25.
void DrawRing(Image& img, float cx, float cy, float r, float width, Color c) {
    FillShape(
        img, cx - r - width, cy - r - width, cx + r + width, cy + r + width,
        [=](float x, float y) { return std::fabs(SdCircle(x, y, cx, cy, r)) - width / 2; }, c);
}

void DrawDisc(Image& img, float cx, float cy, float r, Color inner, Color outer) {
    FillShape(
        img, cx - r, cy - r, cx + r, cy + r, [=](float x, float y) { return SdCircle(x, y, cx, cy, r); },
        [=](float x, float y, float) {
            // Shading is measured from a point up and to the left of the centre, which makes the
            // disc look domed. The far lower right rim lies about 1.42 r from it, past 1.3 r, so
            // it gets the full outer colour.
            const float t = Clamp01(std::hypot(x - (cx - r * 0.3f), y - (cy - r * 0.3f)) / (r * 1.3f));
            return Mix(inner, outer, t);
        });
}

void DrawLine(Image& img, Vec2 a, Vec2 b, float width, Color c) {
    FillShape(
        img, std::min(a.x, b.x) - width, std::min(a.y, b.y) - width, std::max(a.x, b.x) + width,
        std::max(a.y, b.y) + width, [=](float x, float y) { return SdSegment(x, y, a, b) - width / 2; }, c);
}

void DrawGlow(Image& img, float cx, float cy, float r, Color c) {
    // Clamping to the picture lets a glow hang over an edge; one wholly outside leaves an empty
    // range and draws nothing.
    const int x0 = std::max(0, int(cx - r)), x1 = std::min(img.W() - 1, int(cx + r));
    const int y0 = std::max(0, int(cy - r)), y1 = std::min(img.H() - 1, int(cy + r));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / r;
            if (d >= 1) continue;
            // Squaring makes the fade flatten out towards the rim, so no edge shows: halfway out
            // the strength is 0.25.
            const float k = (1 - d) * (1 - d);
            img.Over(x, y, c, k);
        }
}

void FillMoss(Image& img, uint32_t seed, Color dark, Color light, float scale) {
    FillAll(img, [&](float x, float y) {
        const float n = Fbm(x / scale, y / scale, seed, 5);
        // The spots use half the scale and a shifted seed, so they are finer than the base pattern
        // and do not simply follow it. Noise below 0.55 adds none.
        const float spots = SmoothStep(0.55f, 0.75f, Fbm(x / (scale * 0.5f), y / (scale * 0.5f), seed + 9, 3));
        Color c = Mix(dark, light, n);
        return Mix(c, Scale(light, 1.2f), spots * 0.35f);
    });
}

}  // namespace ag
