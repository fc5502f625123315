// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The six help pages "data\Over1.png" .. "data\Over6.png". The help menu shows a page on the
// monitor as a 10.4 x 4.3 panel, about 360 x 150 pixels in the game's window, so a page
// holds a title with its page number and at most six short lines in large letters.
#include <string>
#include <vector>

#include "packs.h"
#include "packs_common.h"
#include "text.h"
#include "text_raster.h"

namespace ag {
namespace {

using namespace art;

// Draws the help pages as pictures and hands them to the output as PNG data. Page supplies the
// panel, title and page counter, and each page function then adds its text, key caps, capsules or
// small shapes on top at fixed pixel positions. GenerateHelpPages builds the pages in order and
// names the files by that order. Nothing checks the layout against the picture's height, so a new
// row has to be fitted into the 426 pixels by hand.
constexpr int kW = 1024, kH = 426;
constexpr float kTop = 96;  // first line's centre, below the title

// Serves as both the size of the page array and the total printed after the slash, so the two
// cannot drift apart.
constexpr int kPages = 6;

// Starts a page; the caller draws its content over the returned image. The number is only printed,
// as in "3 / 6". It does not choose the file name, so it has to agree with the page's place in
// GenerateHelpPages.
Image Page(const std::string& title, int number) {
    Image img(kW, kH);
    // The panel spans 3..1021 by 3..423, which leaves a 3 pixel rim on every side.
    DrawPanel(img, Box{3, 3, kW - 3.0f, kH - 3.0f}, 36);
    TextStyle s = LitLabelStyle(58);
    s.fill = pal::kBrassLight;
    s.fillBottom = pal::kBrass;
    s.outline = pal::kBrassDark;
    s.outlinePx = 2.5f;
    DrawLabel(img, Fancy(), title, kW / 2.0f, 44, s, kW * 0.7f);
    // Which of the pages this is, in the title row's right corner.
    DrawLabelRight(img, Condensed(), std::to_string(number) + " / " + std::to_string(kPages), kW - 44.0f, 44,
                   LabelStyle(36));
    return img;
}

TextStyle Body(float px = 40) { return LabelStyle(px); }

// x is the left end of the text and cy its middle. Nothing is wrapped here, so callers split long
// sentences over several calls.
void Line(Image& img, const std::string& text, float x, float cy, float px = 40) {
    DrawLabelLeft(img, Condensed(), text, x, cy, Body(px));
}

/// A key cap with its name, left end at x; returns its right end.
float KeyCap(Image& img, const std::string& name, float x, float cy) {
    const TextStyle st = Body(34);
    // Measured in the style the name is drawn with, so the centred text keeps 15 pixels free at
    // either end.
    const float w = Condensed().Measure(name, st) + 30;
    const Box cap{x, cy - 24, x + w, cy + 24};
    // The button gets an empty label because the name is drawn over it in the measured style.
    DrawButton(img, cap, "", false, 0.3f);
    DrawLabel(img, Condensed(), name, cap.Cx(), cap.Cy(), st);
    return cap.x1;
}

Image Controls() {
    Image img = Page("Controls", 1);
    struct Row {
        std::vector<std::string> keys;
        std::string does;
    } rows[] = {
        {{"Left", "Right"}, "move the bat"}, {{"Space"}, "launch the ball, fire the gun"},
        {{"P", "Pause"}, "pause and go on"}, {{"Esc"}, "ask to leave the game"},
        {{"F12"}, "minimise the game"},
    };
    // Five rows 56 pixels apart have their middles at 96 to 320, which leaves cy at 376 for the
    // closing line.
    float cy = kTop;
    for (const Row& r : rows) {
        float x = 70;
        for (size_t i = 0; i < r.keys.size(); ++i) {
            // Only the second and later keys get an "or" before them. If the first cap ends at
            // 150, x is 154, "or" starts at 164 and the next cap at 206.
            if (i) {
                Line(img, "or", x + 10, cy, 32);
                x += 52;
            }
            x = KeyCap(img, r.keys[i], x, cy) + 4;
        }
        // A fixed column keeps the descriptions aligned whatever the caps' widths, so a row's caps
        // have to end before 400.
        Line(img, r.does, 400, cy);
        cy += 56;
    }
    Line(img, "The mouse moves the bat too. Change the keys under Options.", 70, cy + 2, 32);
    return img;
}

// Indexed by the same number that DrawCapsule gets, so the order has to follow the capsule kinds.
// Entry 0 is a filler: the pages show 1 to 9 and 10 to 17.
const char* kBonusText[18] = {"",
                              "Two more balls",
                              "Longer bat",
                              "Shorter bat",
                              "Faster balls",
                              "Slower balls",
                              "Extra life",
                              "Lose a life",
                              "Gun: 36 shots",
                              "Stronger balls",
                              "Weaker balls",
                              "Sticky bat",
                              "+15 seconds",
                              "-15 seconds",
                              "50 points",
                              "450 points",
                              "Auto-bat",
                              "Help wall"};

// Shows the kinds first to last, both included, in two columns filled from top to bottom.
Image Bonuses(const std::string& title, int number, int first, int last) {
    Image img = Page(title, number);
    // Rounded up so that an odd count puts the extra row on the left: 9 kinds give 5 and 4, 8
    // kinds give 4 and 4.
    const int count = last - first + 1, perColumn = (count + 1) / 2;
    for (int k = first; k <= last; ++k) {
        // With first = 10 and four rows, kind 15 has i = 5 and lands in column 1, row 1.
        const int i = k - first, col = i / perColumn, row = i % perColumn;
        const float x = 60 + col * 490.0f, cy = kTop + row * 66.0f;
        DrawCapsule(img, k, Box{x, cy - 28, x + 120, cy + 28});
        Line(img, kBonusText[k], x + 140, cy);
    }
    // Only written for an even count. For 8 kinds it stands at 96 + 4 * 66 = 360 in the right
    // column, one row below the last capsule.
    if (count % 2 == 0) Line(img, "Catch them with the bat.", 60 + 490, kTop + perColumn * 66.0f, 34);
    return img;
}

// s is half the side of the area filled; the body reaches only 0.8 of it. The shade runs over the
// whole area from c at the top to the darkened c at the bottom, so with s = 24 the body's top
// edge, 19.2 above the middle, already has a mix of 0.1.
void Cube(Image& img, float cx, float cy, float s, const Color& c) {
    FillShape(
        img, cx - s, cy - s, cx + s, cy + s,
        [=](float x, float y) { return SdRoundRect(x, y, cx, cy, s * 0.8f, s * 0.8f, s * 0.15f); },
        [=](float, float y, float) { return Mix(c, Scale(c, 0.55f), Clamp01((y - cy + s) / (2 * s))); });
}
void Triangle(Image& img, float cx, float cy, float s, const Color& c) {
    // The base lies at 0.8 s below the centre while the tip is a full s above it. The shape lambda
    // copies the corner list.
    const std::vector<Vec2> tri = {{cx, cy - s}, {cx + s, cy + s * 0.8f}, {cx - s, cy + s * 0.8f}};
    FillShape(
        img, cx - s, cy - s, cx + s, cy + s, [=](float x, float y) { return SdPolygon(x, y, tri); },
        [=](float, float y, float) { return Mix(c, Scale(c, 0.55f), Clamp01((y - cy + s) / (2 * s))); });
}
void Circle(Image& img, float cx, float cy, float s, const Color& c) {
    FillShape(
        img, cx - s, cy - s, cx + s, cy + s, [=](float x, float y) { return SdCircle(x, y, cx, cy, s * 0.85f); },
        [=](float, float y, float) { return Mix(c, Scale(c, 0.55f), Clamp01((y - cy + s) / (2 * s))); });
}

Image Blocks() {
    Image img = Page("Blocks", 4);
    const Color glass = Mix(pal::kWaterLight, pal::kCream, 0.3f);
    float x = 80;
    // Paired by index with the shapes in the loop below: cube 20, triangle 40, circle 60.
    const char* points[3] = {"20", "40", "60"};
    for (int k = 0; k < 3; ++k) {
        if (k == 0) Cube(img, x, kTop + 4, 24, glass);
        if (k == 1) Triangle(img, x, kTop + 4, 26, glass);
        if (k == 2) Circle(img, x, kTop + 4, 26, glass);
        Line(img, points[k], x + 36, kTop + 4);
        x += 150;
    }
    Line(img, "points for every hit", x - 10, kTop + 4);
    float cy = kTop + 66;
    for (const char* t : {"Most blocks break at the first hit.", "Tough blocks change colour and take",
                          "two or three hits; strong balls break",
                          "them faster. Some blocks never break:", "a level ends when the rest are gone."}) {
        Line(img, t, 80, cy);
        cy += 52;
    }
    return img;
}

// Painted from back to front: ink disc, shaded body, eyes, pupils. Changing the order would cover
// the finer parts.
void Monster(Image& img, float cx, float cy, float r, const Color& c) {
    // Subtracting 2.5 from the distance widens the disc by 2.5 pixels, which shows as the outline.
    // The filled area grows by 4 so that this rim is not cut off.
    FillShape(
        img, cx - r - 4, cy - r - 4, cx + r + 4, cy + r + 4,
        [=](float x, float y) { return SdCircle(x, y, cx, cy, r) - 2.5f; }, pal::kInk);
    FillShape(
        img, cx - r, cy - r, cx + r, cy + r, [=](float x, float y) { return SdCircle(x, y, cx, cy, r); },
        [=](float, float y, float) {
            return Mix(Mix(c, Hex(0xFFFFFF), 0.3f), Scale(c, 0.5f), Clamp01((y - cy + r) / (2 * r)));
        });
    // With r = 26 the eyes sit 9.9 pixels to either side and 5.2 above the middle.
    for (int side : {-1, 1}) {
        const float ex = cx + side * r * 0.38f, ey = cy - r * 0.2f;
        FillShape(
            img, ex - r, ey - r, ex + r, ey + r, [=](float x, float y) { return SdCircle(x, y, ex, ey, r * 0.26f); },
            pal::kCream);
        // Both pupils shift right and down by the same amount, so the eyes look the same way.
        FillShape(
            img, ex - r, ey - r, ex + r, ey + r,
            [=](float x, float y) { return SdCircle(x, y, ex + r * 0.05f, ey + r * 0.04f, r * 0.12f); }, pal::kInk);
    }
}

Image Enemies() {
    Image img = Page("Monsters and Score", 5);
    Line(img, "Broken blocks may let out monsters.", 80, kTop);
    // Colours and scores are matched by index; a change to one list has to keep its partner in
    // step.
    const Color colours[3] = {pal::kMossLight, pal::kWaterLight, pal::kRust};
    const char* score[3] = {"50", "75", "100"};
    for (int k = 0; k < 3; ++k) {
        const float x = 110 + k * 300.0f;
        Monster(img, x, kTop + 66, 26, colours[k]);
        Line(img, score[k], x + 42, kTop + 66);
    }
    Line(img, "points each; hit them with ball or gun.", 80, kTop + 124);
    Line(img, "Blocks: 20, 40 or 60 a hit. Capsules: 50, 450.", 80, kTop + 180);
    Line(img, "Time left at the end of a level adds to the score.", 80, kTop + 236, 36);
    return img;
}

Image TheClock() {
    Image img = Page("The Clock", 6);
    float cy = kTop;
    for (const char* t : {"Every level runs against the clock.", "Under 10 seconds it blinks red and warns.",
                          "Out of time, play goes on, but every", "second over costs 10 points.",
                          "Time capsules add or take 15 seconds.", "Seconds left at the end become points."}) {
        Line(img, t, 80, cy);
        cy += 54;
    }
    return img;
}

}  // namespace

void GenerateHelpPages(Output& out) {
    // The position decides the file name: the first entry becomes Over1.png. The numbers passed to
    // Page and Bonuses have to follow the same order.
    const Image pages[kPages] = {
        Controls(), Bonuses("Bonuses", 2, 1, 9), Bonuses("More Bonuses", 3, 10, 17), Blocks(), Enemies(), TheClock()};
    for (int i = 0; i < kPages; ++i) out.Write("data\\Over" + std::to_string(i + 1) + ".png", Png(pages[i]));
}

}  // namespace ag
