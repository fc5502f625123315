// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// "data\Loading.dat": images 0-9 are the loading bar with 1/10 .. 10/10 filled (the
// indicator sprite is 11.4 x 1.3 screen units, at (0.2, -6.6)); image 10 is the backdrop
// behind it, a 20 x 15 sprite in the middle of the screen.
#include <cmath>

#include "packs.h"
#include "packs_common.h"
#include "text.h"
#include "text_raster.h"

namespace ag {
namespace {

using namespace art;

// Both sizes stay close to their sprites' proportions: 512 / 58 and 11.4 / 1.3 are both about 8.8,
// and 640 x 480 is 4:3 like 20 x 15. Changing one side alone would stretch the picture on screen.
constexpr int kBarW = 512, kBarH = 58;
constexpr int kBackW = 640, kBackH = 480;

Image Bar(int step) {
    Image img(kBarW, kBarH);
    const Box frame{2, 2, kBarW - 2.0f, kBarH - 2.0f};
    // An empty label and a corner radius of half the height make the button a plain pill, used
    // here as the bar's frame.
    DrawButton(img, frame, "", false, 0.5f);
    const Box well = frame.Inset(kBarH * 0.2f);
    DrawWell(img, well, well.H() / 2);
    const float fill = well.W() * (step + 1) / 10.0f;
    // The liquid stays 2 pixels inside the well. The well is 484.8 wide, so step 0 gives a fill of
    // 48.48 and the liquid runs from 2 to 46.48 past the well's left edge. The lower bound, the
    // well's height, leaves room for both round ends; at these sizes it doesn't come into play.
    const Box lit{well.x0 + 2, well.y0 + 2, well.x0 + std::max(fill - 2, well.H()), well.y1 - 2};
    FillShape(
        img, lit.x0, lit.y0, lit.x1, lit.y1,
        [&](float x, float y) { return SdRoundRect(x, y, lit.Cx(), lit.Cy(), lit.W() / 2, lit.H() / 2, lit.H() / 2); },
        [&](float x, float y, float) {
            const float t = Clamp01((y - lit.y0) / lit.H());
            Color c = Mix(pal::kLichen, pal::kMoss, t);
            // Bubbles rising through the liquid.
            const float b = Fbm(x / 6, y / 6 + x / 40, 31, 2);
            if (b > 0.68f) c = Mix(c, pal::kCream, 0.5f);
            // The white gloss fades to nothing at t = 0.3, so it ends without a seam.
            if (t < 0.3f) c = Mix(c, Hex(0xFFFFFF), 0.3f * (1 - t / 0.3f));
            return c;
        });
    return img;
}

Image Backdrop() {
    Image img(kBackW, kBackH);
    FillAll(img, [](float x, float y) {
        const float t = y / kBackH;
        Color c = Mix(Hex(0x1F5A80), pal::kWaterDeep, std::pow(t, 0.8f));
        // Shafts of light slanting down from the surface.
        const float shaft = std::sin((x + y * 0.35f) / 23.0f) * 0.5f + 0.5f;
        const float fade = Fbm(x / 90, 0.5f, 3, 3);
        // The sixth power narrows the sine's broad waves to thin beams, and 1 - t makes them die
        // out towards the bottom.
        c = Mix(c, pal::kWaterLight, 0.22f * std::pow(shaft, 6.0f) * (1 - t) * fade);
        // Moss carpet along the bottom, lumpy.
        const float ground = kBackH * 0.8f + Fbm(x / 60, 1.5f, 7, 4) * 60 - 30;
        if (y > ground) {
            const float n = Fbm(x / 9, y / 9, 17, 4);
            c = Mix(Mix(pal::kMossDeep, pal::kMoss, n), pal::kMossLight, SmoothStep(0.65f, 0.8f, n) * 0.6f);
            c = Mix(c, pal::kInk, Clamp01((y - ground) / 160));
        }
        return c;
    });
    // Weed fronds and bubbles.
    for (int i = 0; i < 14; ++i) {
        const float bx = 20 + i * 46 + Hash01(i, 1) * 30;
        const float top = kBackH * (0.45f + 0.25f * Hash01(i, 2));
        // A frond is a stack of discs 2 pixels apart, drawn from the bottom edge up. The sway is
        // zero at the root and its reach grows with height, while the radius shrinks from 5.7 to
        // about 1.2.
        for (float y = kBackH; y > top; y -= 2) {
            const float sway = std::sin((kBackH - y) / 38.0f + i) * 10 * (kBackH - y) / kBackH;
            const float w = 4.5f * (y - top) / (kBackH - top) + 1.2f;
            FillShape(
                img, bx + sway - w - 2, y - 3, bx + sway + w + 2, y + 3,
                [=](float px, float py) { return SdCircle(px, py, bx + sway, y, w); },
                WithAlpha(Mix(pal::kMoss, pal::kMossLight, Hash01(i, 3)), 0.85f));
        }
    }
    // The absolute distance less 0.9 turns each disc into a ring 1.8 pixels thick.
    for (int i = 0; i < 40; ++i) {
        const float bx = Hash01(i, 11) * kBackW, by = Hash01(i, 12) * kBackH * 0.75f, r = 2 + Hash01(i, 13) * 6;
        FillShape(
            img, bx - r - 2, by - r - 2, bx + r + 2, by + r + 2,
            [=](float x, float y) { return std::fabs(SdCircle(x, y, bx, by, r)) - 0.9f; },
            WithAlpha(pal::kCream, 0.55f));
    }
    // The name and a line under it.
    TextStyle title = LitLabelStyle(96);
    title.fill = pal::kBrassLight;
    title.fillBottom = pal::kBrass;
    title.outline = pal::kBrassDark;
    title.outlinePx = 3;
    title.shadowDx = title.shadowDy = 5;
    DrawGlowLabel(img, Fancy(), "Brindlemoss", kBackW / 2.0f, kBackH * 0.36f, title, WithAlpha(pal::kLichen, 0.45f), 14,
                  kBackW * 0.86f);
    DrawLabel(img, Fancy(), "Loading...", kBackW / 2.0f, kBackH * 0.83f, LabelStyle(34));
    return img;
}

}  // namespace

void GenerateLoadingPack(Output& out) {
    // Push order sets the pack index: Bar(k) becomes image k, and the backdrop has to follow all
    // ten bars to be image 10.
    std::vector<std::vector<uint8_t>> images;
    for (int k = 0; k < 10; ++k) images.push_back(Png(Bar(k)));
    images.push_back(Png(Backdrop()));
    out.Write("data\\Loading.dat", BuildPack(std::move(images)));
}

}  // namespace ag
