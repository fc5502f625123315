// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "packs_common.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

#include "image_io.h"
#include "packs.h"
#include "text.h"
#include "text_raster.h"

namespace ag::art {
namespace {

// The lambda copies the box and radius, so the returned Sdf may outlive both. Distances are
// negative inside and positive outside, which the helpers below rely on when they grow a shape by
// subtracting. A radius of half the height gives round ends, as in Bat.
Sdf RoundBox(const Box& b, float r) {
    return [=](float x, float y) { return SdRoundRect(x, y, b.Cx(), b.Cy(), b.W() / 2, b.H() / 2, r); };
}

/// Paints a shape with a dark rim `rimW` wide around it, then its fill shader.
void Shape(Image& img, const Box& bb, const Sdf& sdf, const Shader& fill, const Color& rim, float rimW) {
    // Subtracting rimW from the distance moves the edge outwards, so the rim is a larger
    // silhouette painted first, and the fill then covers its middle. In the other order an opaque
    // rim would hide the fill.
    if (rim.a > 0 && rimW > 0)
        FillShape(
            img, bb.x0 - rimW - 2, bb.y0 - rimW - 2, bb.x1 + rimW + 2, bb.y1 + rimW + 2,
            [&](float x, float y) { return sdf(x, y) - rimW; }, rim);
    FillShape(img, bb.x0 - 1, bb.y0 - 1, bb.x1 + 1, bb.y1 + 1, sdf, fill);
}
void Shape(Image& img, const Box& bb, const Sdf& sdf, const Color& fill, const Color& rim, float rimW) {
    Shape(
        img, bb, sdf, [&](float, float, float) { return fill; }, rim, rimW);
}

/// A soft shadow under a shape: alpha grows from its outer edge `spread` pixels outwards.
void SoftShadow(Image& img, const Box& bb, const Sdf& sdf, float spread, float alpha, float dx, float dy) {
    FillShape(
        img, bb.x0 - spread + dx, bb.y0 - spread + dy, bb.x1 + spread + dx, bb.y1 + spread + dy,
        [&](float x, float y) { return sdf(x - dx, y - dy) - spread; },
        [&](float, float, float d) {
            // The distance is measured from the grown edge: 0 there, -spread on the shape's own
            // edge. With spread 4 and alpha 0.5, the shape's edge gives t = 4 / 8 = 0.5 and alpha
            // 0.125. spread must be above zero because it divides.
            const float t = Clamp01(-d / (2 * spread));
            return Color{0, 0, 0, alpha * t * t};
        });
}

Box Around(float cx, float cy, float hw, float hh) { return {cx - hw, cy - hh, cx + hw, cy + hh}; }

void Ball(Image& img, float cx, float cy, float r, const Color& base, float alpha = 1) {
    const Box bb = Around(cx, cy, r, r);
    Shape(
        img, bb, [=](float x, float y) { return SdCircle(x, y, cx, cy, r); },
        [=](float x, float y, float) {
            // Distance from a highlight up and left of the centre, in units of 1.5 r. The farthest
            // point of the ball is about 1.53 r away, so hl runs from 0 to about 1: white has
            // turned into the base colour by 0.625, and the darkening sets in at 0.55.
            const float hl = std::hypot(x - (cx - 0.35f * r), y - (cy - 0.4f * r)) / (1.5f * r);
            Color c = Mix(Hex(0xFFFFFF), base, Clamp01(hl * 1.6f));
            c = Mix(c, Scale(base, 0.45f), SmoothStep(0.55f, 1.0f, hl));
            return WithAlpha(c, alpha);
        },
        WithAlpha(pal::kInk, alpha), std::max(1.5f, r * 0.12f));
}

void Bat(Image& img, float cx, float cy, float hw, float hh, const Color& top, const Color& bottom) {
    const Box bb = Around(cx, cy, hw, hh);
    Shape(
        img, bb, RoundBox(bb, hh),
        [=](float, float y, float) { return Mix(top, bottom, Clamp01((y - bb.y0) / bb.H())); }, pal::kInk,
        std::max(1.5f, hh * 0.3f));
    // Moss grips at both ends.
    for (int side : {-1, 1}) {
        // The centre lies 1.1 hh in from the tip, so the grip stays within the rounded end: with
        // hw 40 and hh 9 it sits 30.1 from the middle and, at radius 4.95, reaches 35.05.
        const float gx = cx + side * (hw - hh * 1.1f);
        FillShape(
            img, gx - hh, cy - hh, gx + hh, cy + hh,
            [=](float x, float y) { return SdCircle(x, y, gx, cy, hh * 0.55f); }, pal::kMossLight);
    }
}
void BrassBat(Image& img, float cx, float cy, float hw, float hh) {
    Bat(img, cx, cy, hw, hh, pal::kBrassLight, pal::kBrassDark);
}

void Arrow(Image& img, Vec2 a, Vec2 b, float w, const Color& c) {
    // a is the tail and b the tip. They must differ, since len divides.
    const float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    const float ux = dx / len, uy = dy / len, px = -uy, py = ux;
    // The shaft ends where the head begins. For w = 8 the head is 17.6 long and 14.96 to each
    // side; with a and b closer than 2.2 w, base would fall behind the tail.
    const float head = w * 2.2f;
    const Vec2 base{b.x - ux * head, b.y - uy * head};
    const std::vector<Vec2> tri = {b,
                                   {base.x + px * head * 0.85f, base.y + py * head * 0.85f},
                                   {base.x - px * head * 0.85f, base.y - py * head * 0.85f}};
    // The smaller of two distances joins the shapes into one outline, so the rim runs round shaft
    // and head together with no line between them.
    auto sdf = [=](float x, float y) { return std::min(SdSegment(x, y, a, base) - w / 2, SdPolygon(x, y, tri)); };
    const Box bb{std::min(a.x, b.x) - head, std::min(a.y, b.y) - head, std::max(a.x, b.x) + head,
                 std::max(a.y, b.y) + head};
    Shape(img, bb, sdf, c, pal::kInk, std::max(1.5f, w * 0.3f));
}

void Text(Image& img, const std::string& s, float cx, float cy, float px, const Color& fill) {
    TextStyle st;
    st.px = px;
    st.fill = fill;
    st.outline = pal::kInk;
    st.outlinePx = std::max(1.5f, px * 0.09f);
    st.shadow = Hex(0x000000, 0.4f);
    st.shadowDx = st.shadowDy = std::max(1.0f, px * 0.05f);
    DrawLabel(img, SansBold(), s, cx, cy, st);
}

void Heart(Image& img, float cx, float cy, float r, const Color& c) {
    // Two lobes and a triangle joined by the minimum distance. The lobes reach 0.48 r + 0.52 r = r
    // sideways and the tip 0.95 r down, so the heart just fits its box; larger factors would need
    // a larger box.
    const float cr = r * 0.52f;
    const Vec2 l{cx - r * 0.48f, cy - r * 0.25f}, rr{cx + r * 0.48f, cy - r * 0.25f};
    const std::vector<Vec2> tri = {
        {cx - r * 0.97f, cy - r * 0.05f}, {cx + r * 0.97f, cy - r * 0.05f}, {cx, cy + r * 0.95f}};
    auto sdf = [=](float x, float y) {
        return std::min({SdCircle(x, y, l.x, l.y, cr), SdCircle(x, y, rr.x, rr.y, cr), SdPolygon(x, y, tri)});
    };
    Shape(
        img, Around(cx, cy, r, r), sdf,
        [=](float x, float y, float) {
            return Mix(Mix(Hex(0xFFFFFF), c, 0.55f), Scale(c, 0.6f), Clamp01((y - (cy - r)) / (2 * r)));
        },
        pal::kInk, std::max(1.5f, r * 0.1f));
}

void Clock(Image& img, float cx, float cy, float r) {
    Shape(
        img, Around(cx, cy, r, r), [=](float x, float y) { return SdCircle(x, y, cx, cy, r); },
        [=](float x, float y, float d) {
            return d > -r * 0.16f ? Mix(pal::kBrassLight, pal::kBrass, Clamp01((y - cy + r) / (2 * r))) : pal::kCream;
        },
        pal::kInk, std::max(1.5f, r * 0.08f));
    const float w = std::max(1.5f, r * 0.11f);
    auto hand = [&](float ex, float ey, float width) {
        FillShape(
            img, cx - r, cy - r, cx + r, cy + r,
            [=](float x, float y) {
                return SdSegment(x, y, {cx, cy}, {ex, ey}) - width / 2;
            },
            pal::kInk);
    };
    hand(cx, cy - r * 0.62f, w);
    hand(cx + r * 0.45f, cy + r * 0.1f, w * 1.2f);
    for (int i = 0; i < 12; ++i) {
        // Sine for x and negative cosine for y start at the top and go clockwise in steps of 30
        // degrees: i = 3 lands at (cx + 0.7 r, cy).
        const float a = i * 3.14159265f / 6;
        const float tx = cx + std::sin(a) * r * 0.7f, ty = cy - std::cos(a) * r * 0.7f;
        FillShape(
            img, tx - 3, ty - 3, tx + 3, ty + 3,
            [=](float x, float y) { return SdCircle(x, y, tx, ty, std::max(0.8f, r * 0.05f)); }, pal::kInk);
    }
}

void Coin(Image& img, float cx, float cy, float r) {
    Shape(
        img, Around(cx, cy, r, r), [=](float x, float y) { return SdCircle(x, y, cx, cy, r); },
        [=](float x, float y, float d) {
            const float t = Clamp01((y - cy + r) / (2 * r));
            Color c = Mix(pal::kBrassLight, pal::kBrassDark, t);
            if (d > -r * 0.14f) c = Mix(pal::kBrass, pal::kBrassLight, 1 - t);
            return c;
        },
        pal::kInk, std::max(1.5f, r * 0.08f));
}

void Bricks(Image& img, float cx, float cy, float w, float h) {
    const int rows = 3;
    const float bh = h / rows, gap = std::max(1.5f, h * 0.05f);
    for (int row = 0; row < rows; ++row) {
        const int n = 3;
        const float bw = w / n, off = (row % 2) ? bw / 2 : 0;
        for (int i = -1; i <= n; ++i) {
            float x0 = cx - w / 2 + off + i * bw, x1 = x0 + bw;
            // Bricks are cut at the wall's sides. With w = 90, bw is 30 and the shifted row gives
            // 0-15, 15-45, 45-75 and 75-90; its last brick would run from 105 to 90, and the next
            // test drops it. Starting i at -1 supplies the half brick on the left.
            x0 = std::max(x0, cx - w / 2);
            x1 = std::min(x1, cx + w / 2);
            if (x1 - x0 < gap * 3) continue;
            // Half a gap is taken off each side, leaving one gap between neighbours. Each rim is
            // 0.6 gap wide, so two rims meet in the joint and fill it with ink without touching
            // the next face.
            const Box b{x0 + gap / 2, cy - h / 2 + row * bh + gap / 2, x1 - gap / 2,
                        cy - h / 2 + (row + 1) * bh - gap / 2};
            // i runs from -1 to 3, so adding 3 keeps the seed positive, and steps of 7 between
            // rows give each brick a seed of its own.
            const uint32_t seed = static_cast<uint32_t>(row * 7 + i + 3);
            Shape(
                img, b, RoundBox(b, gap),
                [=](float x, float y, float) {
                    const float n2 = Fbm(x / 9, y / 9, seed, 3);
                    Color stone = Mix(Hex(0x8C8F7A), Hex(0x5E6650), Clamp01((y - b.y0) / b.H()));
                    return Mix(stone, pal::kMossLight, SmoothStep(0.55f, 0.75f, n2));
                },
                pal::kInk, gap * 0.6f);
        }
    }
}

}  // namespace

Box CentredBox(int w, int h, float fw, float fh) {
    const float bw = w * fw, bh = h * fh;
    return {(w - bw) / 2, (h - bh) / 2, (w + bw) / 2, (h + bh) / 2};
}

void DrawGlowRim(Image& img, const Box& box, float radius, const Color& c, float spread) {
    const Sdf sdf = RoundBox(box, radius);
    FillShape(
        img, box.x0 - spread, box.y0 - spread, box.x1 + spread, box.y1 + spread,
        [&](float x, float y) { return sdf(x, y) - spread; },
        [&](float x, float y, float d) {
            // Outside, alpha falls with the square: at spread 8, 4 pixels out leaves 0.25. Inside
            // it drops to zero over 3 pixels, so the middle is not tinted. Both branches give 1 on
            // the edge itself, which avoids a visible step.
            const float outside = d + spread;  // distance from the box's edge, + outside
            float a;
            if (outside > 0)
                a = std::pow(1 - Clamp01(outside / spread), 2.0f);
            else
                a = Clamp01(1 + outside / 3.0f);
            return WithAlpha(c, c.a * a);
        });
}

void DrawButton(Image& img, const Box& body, const std::string& label, bool lit, float rounding) {
    const float r = body.H() * rounding;
    const Sdf outer = RoundBox(body, r);
    const float rimW = std::max(2.0f, body.H() * 0.085f);
    const Box face = body.Inset(rimW);
    // Taking the rim's width off the radius gives both outlines the same corner centres, so the
    // rim is equally wide round the bend. The minimum of 1 covers a rim wider than r.
    const Sdf inner = RoundBox(face, std::max(1.0f, r - rimW));
    if (lit) DrawGlowRim(img, body, r, WithAlpha(pal::kBrassLight, 0.75f), std::max(4.0f, body.H() * 0.16f));
    SoftShadow(img, body, outer, std::max(3.0f, body.H() * 0.08f), 0.55f, 2, 3);
    // Brass rim, lit from the top left.
    FillShape(img, body.x0, body.y0, body.x1, body.y1, outer, [&](float x, float y, float) {
        Color c = Mix(lit ? pal::kBrassLight : pal::kBrass, pal::kBrassDark, Clamp01((y - body.y0) / body.H()));
        const float b = Bevel(outer, x, y, rimW);
        return b > 0 ? Mix(c, pal::kCream, b * 0.6f) : Mix(c, pal::kInk, -b * 0.5f);
    });
    // The moss face with a little texture, a gloss on its upper half.
    const Color top = lit ? pal::kLichen : pal::kMossLight, mid = lit ? pal::kMossLight : pal::kMoss,
                bottom = lit ? pal::kMoss : pal::kMossDeep;
    FillShape(img, face.x0, face.y0, face.x1, face.y1, inner, [&](float x, float y, float d) {
        const float t = Clamp01((y - face.y0) / face.H());
        Color c = t < 0.5f ? Mix(top, mid, t * 2) : Mix(mid, bottom, (t - 0.5f) * 2);
        const float n = Fbm(x / 11, y / 11, 71, 3);
        c = Scale(c, 0.9f + 0.2f * n);
        if (t < 0.45f) c = Mix(c, Hex(0xFFFFFF), 0.16f * (1 - t / 0.45f));
        // A dark inner edge under the rim.
        c = Mix(c, pal::kInk, 0.35f * Clamp01(1 + d / 3.0f));
        return c;
    });
    if (label.empty()) return;
    const float px = face.H() * 0.66f;
    const float cy = face.Cy() + face.H() * 0.02f;
    if (lit)
        DrawGlowLabel(img, Fancy(), label, face.Cx(), cy, LitLabelStyle(px), WithAlpha(pal::kBrassLight, 0.55f),
                      std::max(3, static_cast<int>(px * 0.18f)), face.W() * 0.86f);
    else
        DrawLabel(img, Fancy(), label, face.Cx(), cy, LabelStyle(px), face.W() * 0.86f);
}

Image ButtonImage(int w, int h, float fw, float fh, const std::string& label, bool lit) {
    Image img(w, h);
    DrawButton(img, CentredBox(w, h, fw, fh), label, lit);
    return img;
}

void DrawPanel(Image& img, const Box& box, float radius) {
    const Sdf outer = RoundBox(box, radius);
    const float frame = std::max(4.0f, std::min(box.W(), box.H()) * 0.035f);
    const Box glass = box.Inset(frame);
    const Sdf inner = RoundBox(glass, std::max(2.0f, radius - frame));
    SoftShadow(img, box, outer, frame * 1.5f, 0.5f, 3, 4);
    FillShape(img, box.x0, box.y0, box.x1, box.y1, outer, [&](float x, float y, float) {
        Color c = Mix(pal::kBrassLight, pal::kBrassDark, Clamp01((y - box.y0) / box.H()));
        const float b = Bevel(outer, x, y, frame);
        return b > 0 ? Mix(c, pal::kCream, b * 0.5f) : Mix(c, pal::kInk, -b * 0.5f);
    });
    FillShape(img, glass.x0, glass.y0, glass.x1, glass.y1, inner, [&](float x, float y, float d) {
        const float t = Clamp01((y - glass.y0) / glass.H());
        Color c = Mix(pal::kWater, pal::kWaterDeep, t);
        // Light rippling through water, and moss growing up from the foot.
        const float ripple = Fbm(x / 40, y / 22, 5, 4);
        // The factor 1 - t fades the ripples out towards the foot, where the moss takes over.
        c = Mix(c, pal::kWaterLight, 0.22f * SmoothStep(0.55f, 0.85f, ripple) * (1 - t));
        // Above zero means inside the moss. The noise changes with x only, so each column has one
        // moss height. On glass 108 high the base is 14.04, and noise of 0.45 makes the factor 1,
        // giving about 14 pixels.
        const float fringe = (y - glass.y1) + std::min(28.0f, glass.H() * 0.13f) * (0.55f + Fbm(x / 16, 0.5f, 9, 4));
        if (fringe > -2)
            c = Mix(c, Mix(pal::kMossDeep, pal::kMoss, Fbm(x / 5, y / 5, 13, 2)), SmoothStep(-2, 2, fringe) * 0.9f);
        c = Mix(c, pal::kInk, 0.5f * Clamp01(1 + d / 5.0f));
        c.a = 0.95f;
        return c;
    });
    // Rivets in the corners of the frame.
    const float rv = frame * 0.32f;
    for (float fx : {0.0f, 1.0f})
        for (float fy : {0.0f, 1.0f}) {
            // fx and fy are exactly 0 or 1 and choose the side. The inset grows with the radius
            // because a rounded corner cuts away the box's own corner: radius 26 and frame 4.06
            // put the rivet about 12.9 pixels in.
            const float cx = fx ? box.x1 - radius * 0.45f - frame * 0.3f : box.x0 + radius * 0.45f + frame * 0.3f;
            const float cy = fy ? box.y1 - radius * 0.45f - frame * 0.3f : box.y0 + radius * 0.45f + frame * 0.3f;
            // The test does not depend on the corner, so a panel has four rivets or none.
            if (radius < frame * 2) continue;
            Ball(img, cx, cy, rv, pal::kBrassLight);
        }
}

void DrawWell(Image& img, const Box& box, float radius) {
    const Sdf sdf = RoundBox(box, radius);
    FillShape(img, box.x0, box.y0, box.x1, box.y1, sdf, [&](float, float y, float d) {
        const float t = Clamp01((y - box.y0) / box.H());
        Color c = Mix(Hex(0x04101C), pal::kWaterDeep, t);
        // Shading for a sunken look: black over the top 5 pixels, as if the upper edge cast a
        // shadow, then a bright line along the lower edge only.
        c = Mix(c, Hex(0x000000), 0.5f * Clamp01(1 - (y - box.y0) / 5.0f));
        if (d > -1.5f && t > 0.5f) c = Mix(c, pal::kBrassLight, 0.45f);
        c.a = 0.9f;
        return c;
    });
}

void DrawArrowHead(Image& img, const Box& b, int dir, const Color& fill, const Color& rim) {
    const float tipX = dir > 0 ? b.x1 : b.x0, backX = dir > 0 ? b.x0 : b.x1;
    const std::vector<Vec2> tri = {{tipX, b.Cy()}, {backX, b.y0}, {backX, b.y1}};
    // Adding to the distance shrinks the triangle by 1.5 pixels to give the rim room: up to a
    // height of about 18 the rim is 1.5 wide and ends on the unshrunk outline.
    Shape(
        img, b, [&](float x, float y) { return SdPolygon(x, y, tri) + 1.5f; },
        [&](float, float y, float) { return Mix(fill, Scale(fill, 0.6f), Clamp01((y - b.y0) / b.H())); }, rim,
        std::max(1.5f, b.H() * 0.08f));
}

// Rust marks the kinds whose icons show a loss (smaller bat, lost life, weaker balls, less time),
// water the two ball speeds. Moss takes the rest, including numbers outside 1 to 17.
// CapsuleTexture and DrawCapsule both ask here, so their colours agree.
Color BonusColor(int kind) {
    switch (kind) {
        case 3:
        case 7:
        case 10:
        case 13: return pal::kRust;
        case 4:
        case 5: return pal::kWater;
        default: return pal::kMoss;
    }
}

namespace {

// The icons drawn in several strokes; u is a hundredth of the icon's size.

void DrawFasterBalls(Image& img, float cx, float cy, float u, const Color& silver, const Color& cream) {
    for (int i = 0; i < 3; ++i) {
        const float y = cy + (i - 1) * 13 * u, x0 = cx - 46 * u + (i == 1 ? 0 : 10 * u);
        FillShape(
            img, x0 - 8 * u, y - 8 * u, cx + 10 * u, y + 8 * u,
            [=](float x, float yy) {
                return SdSegment(x, yy, {x0, y}, {cx, y}) - 3.5f * u;
            },
            cream);
    }
    Ball(img, cx + 16 * u, cy, 19 * u, silver);
}

void DrawGun(Image& img, float cx, float cy, float u, const Color& silver) {
    for (int side : {-1, 1}) {
        const float bx = cx + side * 20 * u;
        // The barrel's foot is 18 units below the centre and the bat's top 13, so painting the bat
        // last makes the barrels stand behind it.
        const Box barrel = Around(bx, cy + 2 * u, 6 * u, 16 * u);
        Shape(img, barrel, RoundBox(barrel, 3 * u), Mix(silver, pal::kInk, 0.25f), pal::kInk, 2 * u);
        const Box shot = Around(bx, cy - 30 * u, 4.5f * u, 9 * u);
        Shape(img, shot, RoundBox(shot, 4.5f * u), Hex(0xFFD36A), pal::kInk, 1.8f * u);
    }
    BrassBat(img, cx, cy + 22 * u, 40 * u, 9 * u);
}

void DrawStickyBat(Image& img, float cx, float cy, float u, const Color& silver) {
    Ball(img, cx + 6 * u, cy - 16 * u, 13 * u, silver);
    const Color goo = Hex(0x9BD84A);
    for (auto [dx, len, r] : {std::tuple{-24.f, 18.f, 5.f}, {2.f, 24.f, 6.f}, {26.f, 14.f, 4.5f}}) {
        const float x = cx + dx * u, y0 = cy + 8 * u, y1 = y0 + len * u;
        const float rr = r * u;
        Shape(
            img, Around(x, (y0 + y1) / 2, rr * 2, (y1 - y0) / 2 + rr * 2),
            [=](float px, float py) {
                // The half-width grows from 0.6 rr at the top to about 1.1 rr at the bottom, which
                // gives a hanging drop. The + 1 keeps the divisor above zero at tiny sizes.
                return SdSegment(px, py, {x, y0}, {x, y1}) - rr * 0.6f - (py - y0) / (y1 - y0 + 1) * rr * 0.5f;
            },
            goo, pal::kInk, 1.8f * u);
    }
    Bat(img, cx, cy + 8 * u, 40 * u, 9 * u, Hex(0xC8F27A), Hex(0x4E8A22));
}

}  // namespace

void DrawBonusIcon(Image& img, int kind, float cx, float cy, float size) {
    // Offsets and sizes below are multiples of u, so one drawing serves both the 180 pixel capsule
    // texture and the 96 pixel badge. Later parts cover earlier ones. A kind outside 1 to 17 draws
    // nothing.
    const float u = size / 100;
    const Color silver = Hex(0xC8D3DA), red = Hex(0xD0453A), cream = pal::kCream;
    switch (kind) {
        case 1:  // two more balls
            Ball(img, cx - 20 * u, cy + 14 * u, 15 * u, silver);
            Ball(img, cx + 20 * u, cy + 14 * u, 15 * u, silver);
            Ball(img, cx, cy - 18 * u, 15 * u, silver);
            break;
        case 2:  // bigger bat
            BrassBat(img, cx, cy + 16 * u, 40 * u, 9 * u);
            // Arrow runs from its second argument to its third: outwards here, while case 3 swaps
            // the ends so that the arrows press inwards.
            Arrow(img, {cx - 6 * u, cy - 14 * u}, {cx - 46 * u, cy - 14 * u}, 8 * u, cream);
            Arrow(img, {cx + 6 * u, cy - 14 * u}, {cx + 46 * u, cy - 14 * u}, 8 * u, cream);
            break;
        case 3:  // smaller bat
            BrassBat(img, cx, cy + 16 * u, 17 * u, 9 * u);
            Arrow(img, {cx - 46 * u, cy - 14 * u}, {cx - 8 * u, cy - 14 * u}, 8 * u, cream);
            Arrow(img, {cx + 46 * u, cy - 14 * u}, {cx + 8 * u, cy - 14 * u}, 8 * u, cream);
            break;
        case 4:  // faster balls
            DrawFasterBalls(img, cx, cy, u, silver, cream);
            break;
        case 5:  // slower balls
            Ball(img, cx - 22 * u, cy, 17 * u, silver, 0.3f);
            Ball(img, cx - 8 * u, cy, 17 * u, silver, 0.55f);
            Ball(img, cx + 14 * u, cy, 19 * u, silver);
            Text(img, "z", cx + 34 * u, cy - 26 * u, 26 * u, cream);
            break;
        case 6:  // extra life
            Heart(img, cx - 14 * u, cy, 30 * u, red);
            Text(img, "+1", cx + 24 * u, cy + 10 * u, 44 * u, cream);
            break;
        case 7:  // lose a life
            Heart(img, cx - 14 * u, cy, 30 * u, Hex(0x6A5A5A));
            Text(img, "-1", cx + 24 * u, cy + 10 * u, 44 * u, Hex(0xFFB0A0));
            break;
        case 8:  // gun
            DrawGun(img, cx, cy, u, silver);
            break;
        case 9:  // stronger balls
            Ball(img, cx - 12 * u, cy + 6 * u, 22 * u, Hex(0xFFB347));
            Arrow(img, {cx + 30 * u, cy + 30 * u}, {cx + 30 * u, cy - 34 * u}, 9 * u, pal::kLichen);
            break;
        case 10:  // weaker balls
            Ball(img, cx - 12 * u, cy + 2 * u, 22 * u, Hex(0x8A9094));
            Arrow(img, {cx + 30 * u, cy - 32 * u}, {cx + 30 * u, cy + 32 * u}, 9 * u, Hex(0xFFB0A0));
            break;
        case 11:  // sticky bat
            DrawStickyBat(img, cx, cy, u, silver);
            break;
        case 12:
        case 13:
            Clock(img, cx - 12 * u, cy - 4 * u, 30 * u);
            Text(img, kind == 12 ? "+15" : "-15", cx + 20 * u, cy + 26 * u, 34 * u, kind == 12 ? cream : Hex(0xFFB0A0));
            break;
        case 14:
            Coin(img, cx, cy, 36 * u);
            Text(img, "+50", cx, cy + 2 * u, 32 * u, cream);
            break;
        case 15:
            Coin(img, cx, cy, 42 * u);
            Text(img, "+450", cx, cy + 2 * u, 28 * u, cream);
            break;
        case 16:  // auto-bat
            Text(img, "AUTO", cx, cy - 12 * u, 32 * u, pal::kLichen);
            BrassBat(img, cx, cy + 22 * u, 38 * u, 9 * u);
            break;
        case 17:  // help wall
            Bricks(img, cx, cy, 88 * u, 54 * u);
            break;
        default: break;
    }
}

void DrawCapsule(Image& img, int kind, const Box& box) {
    const float r = box.H() / 2;
    const Sdf sdf = RoundBox(box, r);
    const Color body = BonusColor(kind);
    SoftShadow(img, box, sdf, r * 0.25f, 0.5f, 2, 3);
    Shape(
        img, box, sdf,
        [&](float x, float y, float) {
            const float t = Clamp01((y - box.y0) / box.H());
            // Caps take 0.6 r at each end: a box 100 by 40 has r = 20 and caps 12 wide.
            const bool cap = x < box.x0 + r * 0.6f || x > box.x1 - r * 0.6f;
            Color c = cap ? Mix(pal::kBrassLight, pal::kBrassDark, t)
                          : Mix(Mix(body, Hex(0xFFFFFF), 0.35f), Scale(body, 0.55f), t);
            if (t > 0.12f && t < 0.3f) c = Mix(c, Hex(0xFFFFFF), 0.25f);
            return c;
        },
        pal::kInk, std::max(1.5f, r * 0.08f));
    DrawBonusIcon(img, kind, box.Cx(), box.Cy(), box.H() * 0.92f);
}

std::vector<uint8_t> Png(const Image& img) { return EncodePng(img); }

// Layout: a table of 8 bytes per image, offset then length, followed by the images in order. No
// count is stored, though the first offset is 8 times it. The list is taken by value so that empty
// entries can be replaced here.
std::vector<uint8_t> BuildPack(std::vector<std::vector<uint8_t>> images) {
    // An empty entry becomes a transparent 4 by 4 picture, so later images keep their index.
    for (auto& im : images)
        if (im.empty()) im = Png(Image(4, 4, Color{0, 0, 0, 0}));
    std::vector<uint8_t> out(images.size() * 8);
    auto put = [&](size_t at, uint32_t v) {
        // Lowest byte first, whatever the machine's own order: 0x0102 is stored as 02 01 00 00.
        for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    for (size_t n = 0; n < images.size(); ++n) {
        // The offset is taken before the image is appended, when out.size() is where it will
        // begin. With 17 images the table takes 136 bytes: the first offset is 136 and, after an
        // image of 500 bytes, the next is 636. Offsets are 32 bits, so a pack has to stay under 4
        // GiB.
        put(8 * n, static_cast<uint32_t>(out.size()));
        put(8 * n + 4, static_cast<uint32_t>(images[n].size()));
        out.insert(out.end(), images[n].begin(), images[n].end());
    }
    return out;
}

}  // namespace ag::art

namespace ag {

// The order here is the order of paths in Output::Written(). A write that throws skips the
// remaining packs, and files written earlier stay on disk.
void GeneratePacks(Output& out) {
    GenerateLoadingPack(out);
    GenerateFormsPack(out);
    GenerateOptionsPack(out);
    GenerateBonusPacks(out);
}

}  // namespace ag
