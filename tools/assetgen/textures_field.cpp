// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Pictures of the playing field: the three backgrounds, the wall materials, the block
// materials, the balls, the game panel, the pause/congratulations/game-over banners, the
// missile and the particle glow.
#include <algorithm>
#include <cmath>
#include <string>

#include "generators.h"
#include "image_io.h"
#include "widgets.h"

namespace ag {

using namespace palette;

namespace {

// Field backgrounds (the terrain is 200 x 150 units; the camera sees its middle 160 x 121).
Image Background(int n) {
    Image img(768, 576);
    const Color dark[3] = {Hex(0x10261a), Hex(0x0a1e2e), Hex(0x2a1a0e)};
    const Color light[3] = {Hex(0x3e6e34), Hex(0x2a6a7a), Hex(0x7a5a2a)};
    const Color accent[3] = {Hex(0x7ab04a), Hex(0x9ad0c8), Hex(0xc08a3a)};
    const uint32_t seed = 100 + n;
    FillAll(img, [&](float x, float y) {
        const float u = x / 768, v = y / 576;
        const float base = Fbm(u * 7, v * 5.25f, seed, 5);
        const float cells = Fbm(u * 22, v * 16.5f, seed + 3, 3);
        Color c = Mix(dark[n], light[n], base * 0.8f);
        if (n == 0) c = Mix(c, accent[0], SmoothStep(0.6f, 0.8f, cells) * 0.4f);  // moss tufts
        if (n == 1)
            c = Mix(c, accent[1],
                    std::pow(std::max(0.0f, std::sin((u * 9 + base * 3) * 6.283f)), 12.0f) * 0.35f);  // caustics
        if (n == 2)
            c = Mix(c, accent[2], SmoothStep(0.45f, 0.55f, Noise(u * 40, v * 4, seed + 5)) * 0.25f);  // bark grain
        const float vig = SmoothStep(0.0f, 0.25f, std::min(std::min(u, 1 - u), std::min(v, 1 - v)) + 0.05f);
        return Scale(c, 0.55f + 0.45f * vig);
    });
    // Scattered pebbles, shells or leaves.
    for (int i = 0; i < 70; ++i) {
        const float x = Hash01(i, seed) * 768, y = Hash01(i, seed + 1) * 576, r = 3 + 7 * Hash01(i, seed + 2);
        DrawDisc(img, x, y, r, Scale(accent[n], 0.8f), Scale(dark[n], 1.3f));
    }
    return img;
}

Image WallTexture(int style) {
    Image img(256, 256);
    if (style == 1) {
        FillAll(img, [](float x, float y) {
            const float n = Fbm(x / 40, y / 40, 201, 5);
            Color c = Mix(Hex(0x4a4e48), Hex(0x9a9c90), n);
            const float moss = SmoothStep(0.55f, 0.75f, Fbm(x / 30, y / 30, 203, 4));
            return Mix(c, Hex(0x4f8a3a), moss * 0.6f);
        });
        for (int k = 0; k < 2; ++k) DrawLine(img, {0, 128.0f * k + 2}, {256, 128.0f * k + 2}, 3, Color{0, 0, 0, 0.5f});
    } else if (style == 2) {
        FillAll(img, [](float x, float y) {
            const float g = Fbm(x / 120, y / 6, 211, 5);
            Color c = Mix(Hex(0x4a2c14), Hex(0xa8743a), g);
            if (std::fmod(y, 64.0f) < 2) c = Hex(0x20120a);
            return c;
        });
        for (int i = 0; i < 8; ++i)
            DrawDisc(img, 20 + 30.0f * i, 32 + 64.0f * (i % 4), 4, Hex(0xd0d0c0), Hex(0x505048));
    } else {
        FillAll(img, [](float x, float y) {
            const float facet =
                std::fabs(std::sin(x / 18 + 2 * Noise(x / 50, y / 50, 221))) * std::fabs(std::cos(y / 23));
            const float n = Fbm(x / 60, y / 60, 223, 4);
            return Mix(Hex(0x2a1e5a), Hex(0x9ad0ff), 0.3f * n + 0.5f * facet);
        });
    }
    return img;
}

// Block materials 1..7 and A (8, unbreakable): a cut gem face; the stronger materials carry
// one or two studs per extra hit they take; A is riveted steel.
Image BlockTexture(int m) {
    Image img(256, 256);
    const Color colours[9] = {{},
                              Hex(0xe23a2a),
                              Hex(0xf08a1a),
                              Hex(0xf0d83a),
                              Hex(0x3ad04a),
                              Hex(0x3ad0d0),
                              Hex(0x3a5ae0),
                              Hex(0x8a1a2a),
                              Hex(0x8a9098)};
    const Color c = colours[m];
    if (m == 8) {
        FillAll(img, [](float x, float y) {
            const float n = Fbm(x / 50, y / 50, 300, 4) * 0.3f + Noise(x * 0.8f, y / 60, 301) * 0.15f;
            return Mix(Hex(0x50565c), Hex(0xb0b8c0), 0.4f + n);
        });
        DrawPanel(img, 14, 14, 242, 242, 20, Hex(0x9aa2aa), Hex(0x4a5056), 10, Hex(0x6a7078), 0);
        for (int i = 0; i < 4; ++i)
            DrawDisc(img, i % 2 ? 214.0f : 42.0f, i / 2 ? 214.0f : 42.0f, 11, Hex(0xe0e4e8), Hex(0x3a3e42));
        DrawLine(img, {70, 70}, {186, 186}, 16, Hex(0x3a3e42));
        DrawLine(img, {186, 70}, {70, 186}, 16, Hex(0x3a3e42));
        return img;
    }
    FillAll(img, [&](float x, float y) {
        const float u = x / 256 - 0.5f, v = y / 256 - 0.5f;
        // Facets: a bevelled rim and a brighter table in the middle.
        const float edge = std::max(std::fabs(u), std::fabs(v));
        float k =
            edge > 0.4f ? 0.6f + 0.8f * (0.5f - edge) : (edge > 0.25f ? 0.9f + (u + v < 0 ? 0.25f : -0.1f) : 1.15f);
        k *= 0.85f + 0.3f * Fbm(x / 40, y / 40, 310 + m, 3);
        return Scale(Mix(Scale(c, 0.5f), c, Clamp01(k)), 0.6f + 0.6f * k);
    });
    DrawGlow(img, 96, 90, 70, Color{1, 1, 1, 0.35f});
    const int studs = m >= 6 ? 2 : (m >= 4 ? 1 : 0);
    for (int s = 0; s < studs; ++s) {
        const float x = studs == 1 ? 128.0f : 96.0f + 64.0f * s;
        DrawDisc(img, x, 128, 16, Hex(0xffffff), Scale(c, 0.5f));
        DrawRing(img, x, 128, 16, 3, Color{0, 0, 0, 0.5f});
    }
    return img;
}

Image BallTexture(int k) {
    Image img(256, 128);
    const Color a[5] = {{}, Hex(0xf6f8ff), Hex(0xffd040), Hex(0x9aff6a), Hex(0xd08aff)};
    const Color b[5] = {{}, Hex(0x8a9ac8), Hex(0xc03a0a), Hex(0x1a7a2a), Hex(0x4a1a8a)};
    FillAll(img, [&](float x, float y) {
        const float n = Fbm(x / 32, y / 32, 400 + k, 4, 8);
        const float swirl = std::sin(x / 256 * 6.283f * 3 + y / 20 + n * 4);
        return Mix(b[k], a[k], Clamp01(0.5f + 0.35f * swirl + 0.3f * (n - 0.5f)));
    });
    return img;
}

// The game panel (84.6 x 4 units at y = 50 above the field, seen at the top of the screen).
// The game camera puts the panel across the whole screen, X -15.985..15.985, and Y 11.585
// (the picture's top) down to 10.081, so x px = (X + 15.985) / 31.97 * w and y px = (11.585 -
// Y) / 1.504 * 80. The in-game display prints where the game's rules say; the picture follows
// it: each number prints on a dark well of its own with its label beside it, on the same base
// line, and the pairs of a column are set apart from the next column:
//   lives (X -13.6, between the rows): LIVES right of it, at the panel's left end;
//   clock (upper row, from X -10.8) and score (lower row, right-aligned on -9.2): TIME, SCORE;
//   speed (upper row) and missiles (lower row), both right-aligned on -2.05: SPEED, AMMO;
//   the eight bonus indicators' sockets; the level number (X 15) at the right end, its label
//   LEVEL left of it, as nothing prints beyond it.
constexpr float kPanelHalfX = 15.985f;
constexpr int kPanelW = 1624;

Image GamePanel() {
    const int w = kPanelW, h = 80;
    Image img(w, h);
    auto px = [](float X) { return (X + kPanelHalfX) / (2 * kPanelHalfX) * kPanelW; };
    auto py = [](float Y) { return (11.585f - Y) / 1.504f * 80; };
    // A thin rim: the upper row's digits reach within two pixels of the picture's top.
    DrawPanel(img, 0, 0, w, h, 10, Hex(0x2a5a30), Hex(0x10261a), 3, kBrass, 7);

    TextStyle label;
    label.px = 21;
    label.fill = kBrassLight;
    label.outline = Color{0, 0, 0, 0.8f};
    label.outlinePx = 1.5f;
    const float ascent = label.px * 0.8f;  // DejaVu's ascent share of its pixel height
    const float upperBase = py(11.25f), lowerBase = py(10.25f), middleBase = py(10.8f);
    // A dark well from x0 to wellRight on the base line (the digits print in it).
    auto well = [&](float x0, float wellRight, float baseY) {
        const float y0 = baseY - ascent - 1, y1 = baseY + 5;
        FillShape(
            img, x0 + 2, y0 + 2, wellRight + 4, y1 - 2,
            [=](float x, float y) {
                return SdRoundRect(x, y, (x0 + wellRight + 6) / 2, (y0 + y1) / 2, (wellRight + 2 - x0) / 2,
                                   (y1 - y0) / 2 - 2, 4);
            },
            Hex(0x030805));
    };
    // One plate per value: a well where the digits print, then the label on the same base
    // line. numberRight: where the longest expected value ends.
    auto plate = [&](float x0, float numberRight, float x1, float baseY, const char* text) {
        const float y0 = baseY - ascent - 1, y1 = baseY + 5;
        DrawPanel(img, x0, y0, x1, y1, 6, Hex(0x0c1e12), Hex(0x08160c), 1.5f, kBrassDark, 0);
        well(x0, numberRight, baseY);
        SansBold().Draw(img, text, numberRight + 10, baseY - ascent, label);
    };
    // Lives: up to two digits from X -13.6.
    plate(px(-13.6f) - 10, px(-13.6f + 2 * 0.35f), px(-13.6f + 2 * 0.35f) + 80, middleBase, "LIVES");
    const float clockLeft = px(-10.8f) - 8;
    const float clockRight = px(-10.8f + 5 * 0.35f), scoreRight = px(-9.2f);
    const float leftLabels = std::max(clockRight, scoreRight);
    const float scoreLeft = std::min(clockLeft, px(-9.2f - 7 * 0.35f) - 6);
    plate(scoreLeft, leftLabels, leftLabels + 90, upperBase, "TIME");
    plate(scoreLeft, leftLabels, leftLabels + 90, lowerBase, "SCORE");
    const float gaugeRight = px(-2.05f);
    const float gaugeLeft = px(-2.05f - 4 * 0.35f) - 6;  // "-200": the slowest balls
    plate(gaugeLeft, gaugeRight, gaugeRight + 90, upperBase, "SPEED");
    plate(gaugeLeft, gaugeRight, gaugeRight + 90, lowerBase, "AMMO");

    // Between the columns: a star on the free middle, and a brass bar before the sockets.
    DrawStar(img, (leftLabels + 90 + gaugeLeft) / 2, 40, 20, kBrassLight);
    // Sockets of the eight bonus indicators (meshes at world x 1 + 3.2 i, 2.2 wide, at depth
    // 55 below the camera: X = x / 2.6462 on the screen).
    const float firstSocket = px((1 + 3.2f) / 2.6462f);
    DrawLine(img, {firstSocket - 36, 10}, {firstSocket - 36, 70}, 2.5f, kBrassDark);
    float lastSocket = 0;
    for (int i = 1; i <= 8; ++i) {
        const float cx = px((1 + 3.2f * i) / 2.6462f);
        DrawPanel(img, cx - 22, 6, cx + 22, 74, 9, Hex(0x0a1a10), Hex(0x051008), 2.5f, kBrassDark, 0);
        lastSocket = cx + 22;
    }
    DrawLine(img, {lastSocket + 14, 10}, {lastSocket + 14, 70}, 2.5f, kBrassDark);
    // The level number: up to two digits from X 15, its label before it.
    const float levelLeft = px(15) - 10, levelRight = px(15 + 2 * 0.35f);
    const float levelLabel = levelLeft - 8 - SansBold().Measure("LEVEL", label);
    DrawPanel(img, levelLabel - 10, middleBase - ascent - 1, levelRight + 6, middleBase + 5, 6, Hex(0x0c1e12),
              Hex(0x08160c), 1.5f, kBrassDark, 0);
    well(levelLeft, levelRight, middleBase);
    SansBold().Draw(img, "LEVEL", levelLabel, middleBase - ascent, label);
    return img;
}

Image Banner(const std::string& line1, const std::string& line2, Color top, Color bottom) {
    Image img(512, 384);
    DrawPanel(img, 40, 110, 472, 274, 40, WithAlpha(Hex(0x10261a), 0.85f), WithAlpha(Hex(0x05100a), 0.85f), 8, kBrass,
              0);
    TextStyle s;
    s.px = 78;
    s.fill = top;
    s.fillBottom = bottom;
    s.outline = Hex(0x0a1208);
    s.outlinePx = 4;
    s.shadow = Color{0, 0, 0, 0.6f};
    s.shadowDx = s.shadowDy = 4;
    SerifBold().DrawCentred(img, line1, 256, line2.empty() ? 192 : 170, s, 400);
    if (!line2.empty()) {
        TextStyle t;
        t.px = 28;
        t.fill = kCream;
        t.outline = Color{0, 0, 0, 0.8f};
        t.outlinePx = 2;
        SansBold().DrawCentred(img, line2, 256, 238, t, 400);
    }
    return img;
}

Image Missile() {
    Image img(64, 176);
    DrawGlow(img, 32, 80, 60, Color{1, 0.6f, 0.2f, 0.5f});
    std::vector<Vec2> dart = {{32, 6}, {44, 40}, {38, 150}, {32, 170}, {26, 150}, {20, 40}};
    DrawPolygonOutlined(img, dart, Hex(0xffe27a), Hex(0xb05a10), 3);
    DrawGlow(img, 32, 30, 16, Color{1, 1, 0.9f, 0.9f});
    return img;
}

// A glow: a hot core in a wide soft halo that fades to nothing at the rim, with no edge to
// show however many are added on one another.
Image ParticleGlow() {
    Image img(64, 64);
    FillAll(img, [](float x, float y) {
        const float d2 = (std::pow(x - 31.5f, 2.0f) + std::pow(y - 31.5f, 2.0f)) / (31.5f * 31.5f);
        const float a = d2 >= 1 ? 0 : 0.55f * std::exp(-d2 * 14) + 0.45f * std::pow(1 - d2, 3.0f);
        return Color{1, 1, 1, a};
    });
    return img;
}

}  // namespace

void GenerateFieldTextures(Output& out) {
    for (int n = 0; n < 3; ++n)
        out.Write("data\\Background" + std::to_string(n + 1) + ".jpg", EncodeJpg(Background(n), 88));
    out.Write("data\\Wall1.jpg", EncodeJpg(WallTexture(1)));
    out.Write("data\\Wall2.bmp", EncodeBmp(WallTexture(2)));
    out.Write("data\\Wall3.jpg", EncodeJpg(WallTexture(3)));
    for (int m = 1; m <= 7; ++m) out.Write("data\\Block" + std::to_string(m) + ".jpg", EncodeJpg(BlockTexture(m)));
    out.Write("data\\BlockA.jpg", EncodeJpg(BlockTexture(8)));
    out.Write("data\\Ball1.jpg", EncodeJpg(BallTexture(1)));
    out.Write("data\\Ball2.bmp", EncodeBmp(BallTexture(2)));
    out.Write("data\\Ball3.jpg", EncodeJpg(BallTexture(3)));
    out.Write("data\\Ball4.jpg", EncodeJpg(BallTexture(4)));
    out.Write("data\\Game panels.png", EncodePng(GamePanel()));
    out.Write("data\\Pause.png", EncodePng(Banner("PAUSE", "Press P to play on", Hex(0xfff1b0), Hex(0xc98b2a))));
    out.Write("data\\Congratulations.png",
              EncodePng(Banner("WELL DONE!", "Every level of Brindlemoss cleared", Hex(0xe8ffb0), Hex(0x5fa35a))));
    out.Write("data\\Game Over.png", EncodePng(Banner("GAME OVER", "", Hex(0xffc0a0), Hex(0xc03a1a))));
    out.Write("data\\Missile.png", EncodePng(Missile()));
    out.Write("data\\particle_clot.dds", EncodeDds(ParticleGlow()));
}

}  // namespace ag
