// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// "data\OptMenu.dat": the options menu. Images 1-3 are the three page backgrounds (9 x 7 at
// (1.1, 15.5), world units on the monitor); the buttons, tabs, arrows, row highlights and
// slider knobs are panels laid over them (their places in the comments below). A page's
// background carries the row labels and the unlit look of the controls whose own panels only
// show when chosen, lit or hovered. The plate they all stand on is a panel of its own, 28 and
// 29 (kFrame* below), under them: the display page's second switch and the tab row reach
// further right than a page background does.
#include <cmath>
#include <string>

#include "packs.h"
#include "packs_common.h"
#include "text.h"
#include "text_raster.h"

namespace ag {
namespace {

using namespace art;

// Page backgrounds: 80 pixels per world unit; the page spans x -3.4..5.6, y 12..19.
constexpr float kPx = 80;
constexpr int kPageW = 720, kPageH = 560;
float PX(float wx) { return (wx + 3.4f) * kPx; }
float PY(float wy) { return (19 - wy) * kPx; }
/// A box in page pixels from world centre and size.
Box WorldBox(float cx, float cy, float w, float h) {
    return {PX(cx - w / 2), PY(cy + h / 2), PX(cx + w / 2), PY(cy - h / 2)};
}

// The on/off switch panels are 3.6 x 0.9; the part they light covers this share of them
// (about the width of the pointer's region for each).
constexpr float kSwitchFw = 0.28f, kSwitchFh = 0.69f;
// The options' plate: x -3.4..7.55, y 12..17.2 (the tabs stand on its top edge).
constexpr float kFrameX0 = -3.4f, kFrameX1 = 7.55f, kFrameY0 = 12, kFrameY1 = 17.2f;
// The second switch of the display page, right of the page background's edge (x 5.6).
constexpr float kSwitchXs[4] = {-0.89f, 0.4f, 5.42f, 6.72f};
constexpr float kSwitchY = 16.51f;
// The right arrows of the display page stand a little right of their panels' centres, so the
// longest resolution printed between them ("1024x768", x -0.5..2.38) clears both.
constexpr float kRightArrowX = 2.74f;
// The pointer's regions of the switches and tabs lie this far (world units) right of their
// panels' centres as the menu camera sees them; their buttons are drawn there, and the left
// arrows a little right of theirs.
constexpr float kRegionShift = 0.14f;
constexpr float kLeftArrowX = -0.87f;

/// A picture moved right by `shift` world units on a panel `panelWidth` wide.
Image Shifted(const Image& src, float shift, float panelWidth) {
    Image out(src.W(), src.H());
    out.Paste(src, int(std::lround(shift / panelWidth * float(src.W()))), 0);
    return out;
}
// Tabs are 5 x 3.33; the tab itself covers this share (the pointer's tab row is 3.2 x 0.8).
constexpr float kTabFw = 0.64f, kTabFh = 0.25f;

TextStyle RowLabel() { return LabelStyle(30); }

/// A page background: clear, for the labels and wells drawn on it; the plate is under it.
Image PageBase() { return Image(kPageW, kPageH); }

/// The unlit look of an on/off switch button, centred on its panel at world x.
Box SwitchBox(float wx) { return WorldBox(wx + kRegionShift, kSwitchY, 3.6f * kSwitchFw, 0.9f * kSwitchFh); }

/// The plate under every page, with the display page's second switch (unlit) on it when
/// `secondSwitch`, which lies partly beyond the page background.
Image Plate(bool secondSwitch) {
    const int w = int((kFrameX1 - kFrameX0) * kPx), h = int((kFrameY1 - kFrameY0) * kPx);
    Image img(w, h);
    DrawPanel(img, Box{3, 3, w - 3.0f, h - 3.0f}, 30);
    if (secondSwitch) {
        const float dx = (-3.4f - kFrameX0) * kPx, dy = (19 - kFrameY1) * kPx;
        for (int i = 2; i < 4; ++i) {
            const Box b = SwitchBox(kSwitchXs[i]);
            DrawButton(img, Box{b.x0 + dx, b.y0 - dy, b.x1 + dx, b.y1 - dy}, i == 2 ? "On" : "Off", false);
        }
    }
    return img;
}

void UnlitArrows(Image& img, float wy) {
    for (auto [wx, dir] : {std::pair{kLeftArrowX, -1}, std::pair{kRightArrowX, 1}}) {
        const Box b = WorldBox(wx, wy, 0.36f, 0.42f);
        DrawArrowHead(img, b, dir, Scale(pal::kBrass, 0.8f), pal::kInk);
    }
}

Image DisplayPage() {
    Image img = PageBase();
    const TextStyle label = LabelStyle(26);
    // Full screen on/off: items 1 and 2; the unlit second switch is on the plate.
    DrawLabelRight(img, Fancy(), "Full screen", PX(-1.6f), PY(kSwitchY), label);
    for (int i = 0; i < 2; ++i) DrawButton(img, SwitchBox(kSwitchXs[i]), i == 0 ? "On" : "Off", false);
    DrawLabelRight(img, Fancy(), "V-Sync", PX(4.8f), PY(kSwitchY), label);
    // Resolution and colour depth: a value between two arrows, printed by the game; the well
    // holds the longest of them.
    DrawLabelRight(img, Fancy(), "Resolution", PX(-1.45f), PY(15.1f), label);
    DrawWell(img, WorldBox(0.91f, 15.13f, 3.16f, 0.62f), 0.31f * kPx);
    UnlitArrows(img, 15.05f);
    DrawLabelRight(img, Fancy(), "Colours", PX(-1.45f), PY(14.1f), label);
    DrawWell(img, WorldBox(0.91f, 14.17f, 3.16f, 0.62f), 0.31f * kPx);
    UnlitArrows(img, 14.05f);
    DrawLabelLeft(img, Fancy(), "bits", PX(3.2f), PY(14.1f), LabelStyle(26));
    return img;
}

Image KeysPage() {
    Image img = PageBase();
    DrawLabel(img, Sans(), "Pick a row, press Enter, then the new key", PX(1.1f), PY(16.72f), LabelStyle(25));
    const char* rows[4] = {"Move left", "Move right", "Launch / fire", "Minimise"};
    const float centres[4] = {16.06f, 15.41f, 14.72f, 14.07f};
    for (int i = 0; i < 4; ++i) {
        DrawLabelRight(img, Fancy(), rows[i], PX(1.6f), PY(centres[i] - 0.03f), LabelStyle(28));
        DrawWell(img, WorldBox(3.58f, centres[i], 3.5f, 0.56f), 0.28f * kPx);
    }
    return img;
}

void Track(Image& img, float wy) {
    const Box groove = WorldBox(1.25f, wy, 8.45f, 0.24f);
    DrawWell(img, groove, groove.H() / 2);
    for (int i = 0; i <= 4; ++i) {
        const float x = PX(-2.8f + 8.1f * i / 4);
        FillShape(
            img, x - 3, PY(wy) - 22, x + 3, PY(wy) + 22,
            [&](float px, float py) {
                return SdSegment(px, py, {x, PY(wy) - 16}, {x, PY(wy) - 11}) - 1.5f;
            },
            pal::kBrassLight);
    }
}

Image SoundPage() {
    Image img = PageBase();
    DrawLabelLeft(img, Fancy(), "Music", PX(-2.9f), PY(16.45f), RowLabel());
    Track(img, 15.85f);
    DrawLabelLeft(img, Fancy(), "Effects", PX(-2.9f), PY(15.2f), RowLabel());
    Track(img, 14.57f);
    return img;
}

/// The glow of a hovered control: a bright rim round the part it covers, clear inside, so
/// whatever lies under it stays readable.
Image HoverRim(int w, int h, float fw, float fh, float rounding) {
    Image img(w, h);
    const Box body = CentredBox(w, h, fw, fh);
    DrawGlowRim(img, body, body.H() * rounding, WithAlpha(pal::kBrassLight, 1), h * fh * 0.22f);
    return img;
}

/// A lit arrow on its 0.9 x 0.9 panel, its head `shift` world units right of the centre.
Image LitArrow(int dir, float shift) {
    const int s = 64;
    Image img(s, s);
    Box b = CentredBox(s, s, 0.4f, 0.47f);
    const float dx = shift / 0.9f * s;
    b = Box{b.x0 + dx, b.y0, b.x1 + dx, b.y1};
    DrawGlowRim(img, b.Inset(6), 6, WithAlpha(pal::kLichen, 0.9f), 14);
    DrawArrowHead(img, b, dir, pal::kLichen, pal::kMossDeep);
    return img;
}

Image RowHighlight() {
    const int w = 520, h = 92;
    Image img(w, h);
    const Box body = CentredBox(w, h, 0.97f, 0.8f);
    DrawGlowRim(img, body, body.H() * 0.3f, WithAlpha(pal::kLichen, 0.85f), h * 0.1f);
    FillShape(
        img, body.x0, body.y0, body.x1, body.y1,
        [&](float x, float y) {
            return SdRoundRect(x, y, body.Cx(), body.Cy(), body.W() / 2, body.H() / 2, body.H() * 0.3f);
        },
        WithAlpha(pal::kLichen, 0.14f));
    return img;
}

Image Knob(const Color& gem) {
    const int s = 128;
    Image img(s, s);
    const float c = s / 2.0f, r = s * 0.23f;
    FillShape(
        img, 0, 0, s, s, [&](float x, float y) { return SdCircle(x, y, c + 2, c + 4, r + 3) - 3; },
        [&](float, float, float d) {
            return Color{0, 0, 0, 0.45f * Clamp01(-d / 6)};
        });
    const Sdf disc = [&](float x, float y) { return SdCircle(x, y, c, c, r); };
    FillShape(img, 0, 0, s, s, disc, [&](float x, float y, float) {
        Color col = Mix(pal::kBrassLight, pal::kBrassDark, Clamp01((y - c + r) / (2 * r)));
        const float b = Bevel(disc, x, y, r * 0.25f);
        return b > 0 ? Mix(col, pal::kCream, b * 0.6f) : Mix(col, pal::kInk, -b * 0.5f);
    });
    FillShape(
        img, 0, 0, s, s, [&](float x, float y) { return SdCircle(x, y, c, c, r * 0.52f); },
        [&](float x, float y, float) {
            return Mix(Hex(0xFFFFFF), gem, Clamp01(std::hypot(x - c + r * 0.18f, y - c + r * 0.2f) / (r * 0.55f)));
        });
    return img;
}

}  // namespace

void GenerateOptionsPack(Output& out) {
    std::vector<std::vector<uint8_t>> pack(30);
    pack[1] = Png(DisplayPage());
    pack[2] = Png(KeysPage());
    pack[3] = Png(SoundPage());
    // Apply (page 1) and default keys (page 2), 3 x 1.66 at (0.75, 12.8).
    pack[5] = Png(ButtonImage(192, 106, 0.89f, 0.5f, "Apply", false));
    pack[6] = Png(ButtonImage(192, 106, 0.89f, 0.5f, "Apply", true));
    pack[7] = Png(ButtonImage(192, 106, 0.89f, 0.5f, "Reset Keys", false));
    pack[8] = Png(ButtonImage(192, 106, 0.89f, 0.5f, "Reset Keys", true));
    // Tabs: base, hover, active for display (9-11), keys (12-14), sound (15-17).
    const char* tabs[3] = {"Display", "Keys", "Sound"};
    for (int t = 0; t < 3; ++t) {
        pack[9 + 3 * t] = Png(Shifted(ButtonImage(320, 213, kTabFw, kTabFh, tabs[t], false), kRegionShift, 5));
        pack[10 + 3 * t] = Png(Shifted(HoverRim(320, 213, kTabFw, kTabFh, 0.45f), kRegionShift, 5));
        pack[11 + 3 * t] = Png(Shifted(ButtonImage(320, 213, kTabFw, kTabFh, tabs[t], true), kRegionShift, 5));
    }
    pack[18] = Png(LitArrow(-1, kLeftArrowX + 0.95f));
    pack[19] = Png(LitArrow(1, kRightArrowX - 2.55f));
    // On/off switches: 20 "off" and 22 "on" (shown when chosen), 21 and 23 their hover glow.
    pack[20] = Png(Shifted(ButtonImage(288, 72, kSwitchFw, kSwitchFh, "Off", true), kRegionShift, 3.6f));
    pack[21] = Png(Shifted(HoverRim(288, 72, kSwitchFw, kSwitchFh, 0.45f), kRegionShift, 3.6f));
    pack[22] = Png(Shifted(ButtonImage(288, 72, kSwitchFw, kSwitchFh, "On", true), kRegionShift, 3.6f));
    pack[23] = Png(Shifted(HoverRim(288, 72, kSwitchFw, kSwitchFh, 0.45f), kRegionShift, 3.6f));
    pack[24] = Png(Knob(pal::kMossLight));
    pack[25] = Png(Knob(pal::kWaterLight));
    pack[26] = Png(RowHighlight());
    pack[27] = Png(RowHighlight());
    pack[28] = Png(Plate(true));
    pack[29] = Png(Plate(false));
    out.Write("data\\OptMenu.dat", BuildPack(std::move(pack)));
}

}  // namespace ag
