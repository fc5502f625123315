// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Pictures of the front end: the backdrop, the title, the light beams, bubbles, the glint,
// the pointer halo, and the textures of the wheel, arrows, link buttons, chest and monitor.
#include <cmath>

#include "generators.h"
#include "image_io.h"
#include "widgets.h"

namespace ag {

using namespace palette;

namespace {

// A deep, mossy underwater cave: the menus' backdrop, fading to black at its edges so that it
// melts into the dark around it.
Image Backdrop() {
    Image img(1024, 768);
    FillAll(img, [](float x, float y) {
        const float u = x / 1024, v = y / 768;
        Color c = Mix(Hex(0x1f5a4a), Hex(0x07140f), v);
        const float n = Fbm(u * 6, v * 4.5f, 3, 5);
        const float rocks = SmoothStep(0.45f, 0.7f, Fbm(u * 3 + 7, v * 2.5f, 5, 4));
        c = Mix(c, Hex(0x0d261b), rocks * 0.7f);
        c = Scale(c, 0.75f + 0.5f * n);
        // Moss on the lower rocks.
        const float moss = SmoothStep(0.5f, 0.8f, Fbm(u * 12, v * 9, 17, 4)) * SmoothStep(0.35f, 0.9f, v);
        // The moss factor multiplies noise by height, so none grows above v = 0.35 (about row 269)
        // however strong the noise is there.
        c = Mix(c, Hex(0x3e7a2c), moss * 0.45f);
        // Light from above.
        const float shaft = std::pow(std::max(0.0f, std::cos((u - 0.5f) * 3.0f)), 6.0f) * (1 - v);
        // The sixth power narrows the cosine into a soft column: 1 at the middle, about 0.15 at u
        // = 0.25 and almost 0 at the sides. The factor 1 - v then fades it out towards the bottom.
        c = Mix(c, Hex(0x9fe0c0), shaft * 0.25f);
        // Vignette to black.
        const float ex = SmoothStep(0.0f, 0.18f, std::min(u, 1 - u)), ey = SmoothStep(0.0f, 0.16f, std::min(v, 1 - v));
        // Applied after every other colour step, so rocks, moss and light all reach black
        // together. Full brightness starts about 184 pixels in from the sides and 123 from the top
        // and bottom.
        return Scale(c, ex * ey);
    });
    // Specks drifting in the water.
    for (int i = 0; i < 140; ++i) {
        // Position, size and strength each use their own second hash argument with the same index,
        // so they vary separately and need no random generator state.
        const float x = Hash01(i, 1) * 1024, y = Hash01(i, 2) * 768, r = 0.8f + Hash01(i, 3) * 2.2f;
        DrawGlow(img, x, y, r * 2.5f, Color{0.8f, 1, 0.9f, 0.25f + 0.3f * Hash01(i, 4)});
    }
    return img;
}

Image Title() {
    Image img(512, 384);
    DrawGlow(img, 256, 190, 230, Color{0.3f, 0.7f, 0.4f, 0.35f});
    TextStyle s;
    s.px = 150;
    s.fill = Hex(0xfff1b0);
    s.fillBottom = Hex(0xc98b2a);
    s.outline = Hex(0x1a2a10);
    s.outlinePx = 6;
    s.shadow = Color{0, 0, 0, 0.6f};
    s.shadowDx = 6, s.shadowDy = 7;
    Fancy().DrawCentred(img, "Brindle", 250, 120, s, 480);
    s.fill = Hex(0xc8f0a0);
    s.fillBottom = Hex(0x3f8a2e);
    // "Moss" keeps to the left: the records' Clear Table button stands under the title's
    // lower right part (from 60 % across and two thirds down).
    Fancy().DrawCentred(img, "Moss", 165, 262, s, 280);
    // A sprig of moss under the words.
    for (int i = 0; i < 8; ++i) {
        const float x = 45 + i * 32.0f, y = 345 + 6 * std::sin(i * 1.3f);
        DrawStar(img, x, y, 12, Mix(Hex(0x5fa35a), Hex(0x8fd06a), Hash01(i, 9)), 6, 0.35f);
    }
    return img;
}

Image Beam() {
    Image img(128, 256);
    FillAll(img, [](float x, float y) {
        const float u = x / 128 - 0.5f, v = y / 256;
        // The beam spreads as it falls: width goes from 0.30 at the top to 0.65 at the bottom.
        const float width = 0.30f + 0.35f * v;
        // A bell curve whose standard deviation is width / 2, that is about 19 pixels at the top
        // and 42 at the bottom.
        const float across = std::exp(-(u * u) / (2 * width * width / 4));
        // The first term fades in over the top 8 percent and then falls off quadratically; the
        // second adds a faint linear tail. Halfway down this gives 0.25 + 0.075 = 0.325, and at
        // the bottom exactly 0, so the beam ends without an edge.
        const float along = (1 - v) * (1 - v) * SmoothStep(0.0f, 0.08f, v) + 0.15f * (1 - v);
        return Color{0.75f, 1.0f, 0.85f, Clamp01(across * along * 0.8f)};
    });
    return img;
}

Image Bubble() {
    Image img(64, 64);
    FillShape(
        img, 0, 0, 64, 64, [](float x, float y) { return SdCircle(x, y, 32, 32, 29); },
        [](float x, float y, float d) {
            const float rim = SmoothStep(-7, 0, d);
            return Color{0.75f, 0.95f, 1.0f, 0.12f + 0.7f * rim};
        });
    DrawGlow(img, 22, 20, 12, Color{1, 1, 1, 0.9f});
    DrawGlow(img, 42, 46, 5, Color{1, 1, 1, 0.5f});
    return img;
}

Image Glint() {
    Image img(64, 64);
    DrawGlow(img, 32, 32, 30, Color{1, 0.9f, 0.6f, 0.6f});
    FillShape(
        img, 0, 0, 64, 64,
        [](float x, float y) {
            const float dx = std::fabs(x - 32), dy = std::fabs(y - 32);
            return std::min(dx * 0.12f + dy, dy * 0.12f + dx) - 1.8f - std::max(0.0f, 30 - std::max(dx, dy)) * 0.05f;
        },
        Color{1, 1, 1, 1});
    DrawGlow(img, 32, 32, 10, Color{1, 1, 1, 1});
    return img;
}

Image PointerHalo() {
    Image img(64, 64);
    DrawGlow(img, 32, 32, 30, Color{1, 0.85f, 0.3f, 0.25f});
    DrawRing(img, 32, 32, 12, 2.5f, Color{1, 0.9f, 0.5f, 0.8f});
    DrawGlow(img, 32, 32, 5, Color{1, 1, 0.8f, 0.9f});
    return img;
}

// The wheel's labels: five rows of 1024 x 250 (the faces, items 1..5 in order) and a strip of
// brass below them for the rims, top and inside of the ring.
Image WheelTexture() {
    Image img(1024, 1280);
    // Brass covers the whole picture first. The five rows end at 5 * 250 = 1250, so the last 30
    // pixel rows stay bare for the strip.
    FillAll(img, [](float x, float y) {
        // Noise changes 15 times faster down than across, which draws it out into horizontal
        // brushed streaks.
        const float g = Fbm(x * 0.02f, y * 0.3f, 21, 4);
        return Scale(Mix(kBrassDark, kBrass, 0.4f + 0.6f * g), 1.0f);
    });
    const char* labels[5] = {"PLAY", "HELP", "RECORDS", "EXIT", "OPTIONS"};
    for (int k = 0; k < 5; ++k) {
        const float y0 = k * 250.0f;
        DrawPanel(img, 6, y0 + 8, 1018, y0 + 242, 40, Hex(0x3a7d45), Hex(0x143822), 14, kBrass, 31 + k);
        TextStyle s;
        s.px = 150;
        s.fill = Hex(0xfff3c0);
        s.fillBottom = Hex(0xd7a94a);
        s.outline = Hex(0x0c1a0e);
        s.outlinePx = 5;
        s.shadow = Color{0, 0, 0, 0.55f};
        s.shadowDx = s.shadowDy = 5;
        // The limit of 820 keeps the word within x 102..922, just clear of the two stars, which
        // reach in to 100 and 924.
        SerifBold().DrawCentred(img, labels[k], 512, y0 + 128, s, 820);
        DrawStar(img, 70, y0 + 125, 30, kBrassLight);
        DrawStar(img, 954, y0 + 125, 30, kBrassLight);
    }
    return img;
}

/// A link button's face; `lit`: the look it has while it holds the focus, a brighter face
/// with a light brass rim and gold lettering, seen from across the menu.
Image LinkTexture(const std::string& label, uint32_t seed, bool lit) {
    Image img(256, 128);
    if (lit)
        DrawPanel(img, 0, 0, 256, 128, 30, Hex(0xc2f59a), Hex(0x5aa84c), 16, kBrassLight, static_cast<float>(seed));
    else
        DrawPanel(img, 0, 0, 256, 128, 30, Hex(0x3f8a4a), Hex(0x173f22), 10, kBrass, static_cast<float>(seed));
    TextStyle s;
    s.px = 44;
    s.fill = lit ? Hex(0xfff6b8) : kCream;
    s.outline = Hex(0x0c1a0e);
    s.outlinePx = 2.5f;
    s.shadow = Color{0, 0, 0, 0.5f};
    SansBold().DrawCentred(img, label, 128, 64, s, 210);
    return img;
}

Image ArrowTexture() {
    Image img(128, 128);
    FillAll(img, [](float x, float y) {
        const float t = y / 128;
        return Mix(Hex(0xffe7a0), Hex(0xa8741c), t * 0.8f + 0.2f * Fbm(x * 0.05f, y * 0.05f, 5, 3));
    });
    return img;
}

// Base of the chest: wood planks with iron bands on u 0..0.75, gold coins on 0.75..1.
Image ChestBaseTexture() {
    Image img(512, 512);
    FillAll(img, [](float x, float y) {
        // 384 is 0.75 * 512, where the coins begin. Returning here keeps plank gaps and iron bands
        // out of the gold.
        if (x >= 384) {
            const float n = Fbm(x * 0.08f, y * 0.08f, 8, 3);
            return Mix(Hex(0xa8741c), Hex(0xffe07a), n);
        }
        const float plank = std::fmod(y, 64.0f);
        const float grain = Fbm(x * 0.01f, y * 0.15f, 6, 4);
        Color c = Mix(Hex(0x4a2a12), Hex(0x8a5a2a), grain);
        if (plank < 3) c = Hex(0x24140a);
        // The offset of 16 shifts the 20-pixel bands, which start at x = 112, 240 and 368; the
        // last is cut off by the coins at 384. They are painted after the plank gaps so that the
        // iron runs unbroken over them.
        const float band = std::fmod(x + 16, 128.0f);
        if (band < 20) c = Mix(Hex(0x3a3a3a), Hex(0x8a8a80), Fbm(x * 0.2f, y * 0.2f, 2, 2));
        return c;
    });
    for (int i = 0; i < 60; ++i) {
        const float x = 390 + Hash01(i, 1) * 116, y = Hash01(i, 2) * 512;
        DrawDisc(img, x, y, 9, Hex(0xfff0a0), Hex(0xb07a1a));
    }
    return img;
}

Image ChestLidTexture() {
    Image img(512, 512);
    FillAll(img, [](float x, float y) {
        // The scales are swapped against the base: here the grain and planks run along y, and the
        // iron bands cross them along x.
        const float grain = Fbm(x * 0.15f, y * 0.01f, 12, 4);
        Color c = Mix(Hex(0x4a2a12), Hex(0x9a6a32), grain);
        if (std::fmod(x, 85.0f) < 3) c = Hex(0x24140a);
        // Bands start at y = 150, 320 and 490, with a 4-pixel remainder of one at the top edge.
        const float band = std::fmod(y + 20, 170.0f);
        if (band < 24) c = Mix(Hex(0x3a3a3a), Hex(0x9a9a8a), Fbm(x * 0.2f, y * 0.2f, 3, 2));
        return c;
    });
    // The lock plate at the front edge.
    DrawPanel(img, 216, 440, 296, 510, 10, kBrass, kBrassDark, 4, kBrassLight, 0);
    DrawDisc(img, 256, 470, 8, Hex(0x202020), Hex(0x000000));
    return img;
}

// The monitor: planar front mapping over the whole mesh. The glass covers u 0.046..0.954 and
// v 0.107..0.893 (the screen opening); around it a riveted moss-bronze frame.
Image MonitorTexture() {
    const int w = 1024, h = 1024;
    Image img(w, h);
    const float gx0 = 0.0464f * w, gx1 = 0.9536f * w, gy0 = 0.1070f * h, gy1 = 0.8930f * h;
    FillAll(img, [&](float x, float y) {
        const float n = Fbm(x * 0.01f, y * 0.01f, 41, 5);
        Color c = Mix(Hex(0x2c3b2a), Hex(0x6f7a48), n);
        // Brushed streaks.
        c = Scale(c, 0.9f + 0.2f * Noise(x * 0.5f, y * 0.01f, 43));
        return c;
    });
    // Inner bevel round the glass.
    Sdf hole = [&](float x, float y) {
        return SdRoundRect(x, y, w / 2.0f, (gy0 + gy1) / 2, (gx1 - gx0) / 2 + 10, (gy1 - gy0) / 2 + 10, 24);
    };
    FillShape(img, gx0 - 12, gy0 - 12, gx1 + 12, gy1 + 12, hole, Hex(0x151c14));
    FillAll(img, [&](float x, float y) {
        Color c = img.At(static_cast<int>(x), static_cast<int>(y));
        if (x > gx0 && x < gx1 && y > gy0 && y < gy1) {
            const float u = (x - gx0) / (gx1 - gx0), v = (y - gy0) / (gy1 - gy0);
            Color g = Mix(Hex(0x0a1f1a), Hex(0x020806), std::hypot(u - 0.5f, v - 0.5f) * 1.4f);
            if (std::fmod(y, 4.0f) < 1) g = Scale(g, 0.8f);
            const float glare = SmoothStep(0.25f, 0.0f, std::hypot(u - 0.22f, v - 0.15f));
            c = Mix(g, Hex(0x7fb0a0), glare * 0.15f);
        }
        return c;
    });
    // The brand on the bottom frame, with a lamp beside it; the rivets of that row keep clear
    // of both, so none sits on a letter.
    TextStyle s;
    s.px = 34;
    s.fill = kBrassLight;
    s.outline = Hex(0x101010);
    s.outlinePx = 2;
    const char* brand = "BRINDLE MOSS";
    const float brandHalf = SerifBold().Measure(brand, s) / 2 + 18;
    const float lampX = w * 0.86f;
    for (int i = 0; i < 16; ++i) {
        const float x = (i + 0.5f) / 16 * w;
        DrawDisc(img, x, gy0 / 2, 7, Hex(0xe0d090), Hex(0x5a4a20));
        if (std::fabs(x - w / 2.0f) > brandHalf && std::fabs(x - lampX) > 30)
            DrawDisc(img, x, (gy1 + h) / 2, 7, Hex(0xe0d090), Hex(0x5a4a20));
    }
    DrawDisc(img, lampX, (gy1 + h) / 2, 12, Hex(0xa0ff90), Hex(0x208020));
    SerifBold().DrawCentred(img, brand, w / 2.0f, (gy1 + h) / 2 + 2, s);
    return img;
}

}  // namespace

void GenerateMenuTextures(Output& out) {
    out.Write("data\\MenuZadnik.jpg", EncodeJpg(Backdrop()));
    out.Write("data\\Title.png", EncodePng(Title()));
    out.Write("data\\LeftBeam.png", EncodePng(Beam()));
    out.Write("data\\Bubble.png", EncodePng(Bubble()));
    out.Write("data\\Blik.png", EncodePng(Glint()));
    out.Write("data\\cursor.png", EncodePng(PointerHalo()));
    out.Write("data\\Monit.jpg", EncodeJpg(MonitorTexture()));
    out.Write("data\\Krug_knop.jpg", EncodeJpg(WheelTexture()));
    struct Link {
        const char* file;
        const char* label;
        uint32_t seed;
    };
    for (const Link& l : {Link{"More_knop", "WEB SITE", 51}, Link{"Sub_knop", "SUBSCRIBE", 52},
                          Link{"Tell_knop", "TELL A FRIEND", 53}}) {
        out.Write(std::string("data\\") + l.file + ".jpg", EncodeJpg(LinkTexture(l.label, l.seed, false)));
        out.Write(std::string("data\\") + l.file + "_lit.jpg", EncodeJpg(LinkTexture(l.label, l.seed, true)));
    }
    out.Write("data\\trg_knop.jpg", EncodeJpg(ArrowTexture()));
    out.Write("data\\Sund_dno.jpg", EncodeJpg(ChestBaseTexture()));
    out.Write("data\\Sund_kr.jpg", EncodeJpg(ChestLidTexture()));
}

}  // namespace ag
