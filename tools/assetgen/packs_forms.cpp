// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// "data\Forms.dat": the pictures of the records, exit, help, start-game, name-entry and
// in-game exit menus. Each picture has the proportions of the panel it is shown on; a
// button's face covers the part of its panel that the pointer selects, the rest is clear
// (where a region lies off the panel's middle, the face lies off the picture's middle too).
#include <cmath>
#include <string>
#include <utility>

#include "packs.h"
#include "packs_common.h"
#include "text.h"
#include "text_raster.h"

namespace ag {
namespace {

using namespace art;

/// A base and a lit picture of one button.
void AddButton(std::vector<std::vector<uint8_t>>& pack, int base, int w, int h, float fw, float fh,
               const std::string& label) {
    pack[base] = Png(ButtonImage(w, h, fw, fh, label, false));
    pack[base + 1] = Png(ButtonImage(w, h, fw, fh, label, true));
}

/// A base and a lit picture of one button whose face covers the part (u0, v0)-(u1, v1) of
/// its picture (fractions across and down).
void AddButtonAt(std::vector<std::vector<uint8_t>>& pack, int base, int w, int h, Box face, const std::string& label) {
    const Box body{w * face.x0, h * face.y0, w * face.x1, h * face.y1};
    for (int lit = 0; lit < 2; ++lit) {
        Image img(w, h);
        DrawButton(img, body, label, lit != 0);
        pack[base + lit] = Png(img);
    }
}

/// The records table's backdrop (8.1 x 5.8): clear at the top, where the table tabs stand,
/// and at the foot, where the view toggles stand; the frame runs from edge to edge, with the
/// table's five lines inside its glass.
Image RecordsBackdrop() {
    const int w = 518, h = 371;
    Image img(w, h);
    DrawPanel(img, Box{3, h * 0.155f, w - 3.0f, h * 0.805f}, 22);
    return img;
}

/// The dialog over the game (13.2 x 9.8): it holds the questions and the yes and no buttons.
Image GameDialogBackdrop() {
    const int w = 592, h = 440;
    Image img(w, h);
    DrawPanel(img, Box{4, 4, w - 4.0f, h - 4.0f}, 34);
    return img;
}

/// The chosen mode (or table) of a row of buttons: a moss glow round the button and a lamp
/// above it, both outside the face so the lit picture laid over the face leaves them seen.
Image ChosenMark(int w, int h, float fw, float fh) {
    Image img(w, h);
    const Box body = CentredBox(w, h, fw, fh);
    DrawGlowRim(img, body, body.H() * 0.45f, WithAlpha(pal::kLichen, 0.95f), h * 0.2f);
    const float r = h * 0.085f;
    FillShape(
        img, body.Cx() - 3 * r, body.y0 - 4 * r, body.Cx() + 3 * r, body.y0,
        [&](float x, float y) { return SdCircle(x, y, body.Cx(), body.y0 - r * 1.6f, r * 1.6f); },
        [&](float x, float y, float d) { return WithAlpha(pal::kLichen, 0.5f * Clamp01(-d / (r * 1.6f))); });
    FillShape(
        img, body.Cx() - 2 * r, body.y0 - 3 * r, body.Cx() + 2 * r, body.y0,
        [&](float x, float y) { return SdCircle(x, y, body.Cx(), body.y0 - r * 1.6f, r); },
        [&](float x, float y, float) {
            return Mix(Hex(0xFFFFFF), pal::kMossLight,
                       Clamp01(std::hypot(x - body.Cx() + r * 0.3f, y - body.y0 + r * 1.9f) / r));
        });
    return img;
}

Image StartTitle() {
    const int w = 448, h = 128;
    Image img(w, h);
    TextStyle s = LitLabelStyle(70);
    s.fill = pal::kBrassLight;
    s.fillBottom = pal::kBrass;
    s.outline = pal::kBrassDark;
    s.outlinePx = 2.5f;
    DrawGlowLabel(img, Fancy(), "New Game", w / 2.0f, h * 0.42f, s, WithAlpha(pal::kLichen, 0.4f), 8, w * 0.9f);
    // A brass rule with a bead in the middle.
    FillShape(
        img, w * 0.18f, h * 0.74f, w * 0.82f, h * 0.82f,
        [&](float x, float y) {
            return SdSegment(x, y, {w * 0.2f, h * 0.78f}, {w * 0.8f, h * 0.78f}) - 1.8f;
        },
        pal::kBrass);
    FillShape(
        img, w * 0.45f, h * 0.7f, w * 0.55f, h * 0.86f,
        [&](float x, float y) { return SdCircle(x, y, w * 0.5f, h * 0.78f, 6); }, pal::kBrassLight);
    return img;
}

/// The name and country fields' highlight: a translucent glowing strip.
Image FieldHighlight() {
    const int w = 512, h = 102;
    Image img(w, h);
    const Box body = CentredBox(w, h, 0.94f, 0.62f);
    DrawGlowRim(img, body, body.H() / 2, WithAlpha(pal::kLichen, 0.9f), h * 0.17f);
    FillShape(
        img, body.x0, body.y0, body.x1, body.y1,
        [&](float x, float y) {
            return SdRoundRect(x, y, body.Cx(), body.Cy(), body.W() / 2, body.H() / 2, body.H() / 2);
        },
        WithAlpha(pal::kLichen, 0.22f));
    return img;
}

/// The name entry's backdrop (20.1 x 14.2), with the two fields sunk into it where the
/// pointer presses them and the name and the country are typed; the name's stops above the
/// "Your country:" label, which its region reaches.
Image NameEntryBackdrop() {
    const int w = 720, h = 508;
    Image img(w, h);
    DrawPanel(img, Box{4, 4, w - 4.0f, h - 4.0f}, 40);
    for (const auto& [top, bottom] : {std::pair{0.337f, 0.487f}, std::pair{0.614f, 0.798f}}) {
        const Box field{w * 0.122f, h * top, w * 0.916f, h * bottom};
        DrawWell(img, field, field.H() / 2);
    }
    return img;
}

}  // namespace

void GenerateFormsPack(Output& out) {
    std::vector<std::vector<uint8_t>> pack(55);
    pack[2] = Png(RecordsBackdrop());
    pack[3] = Png(GameDialogBackdrop());
    AddButton(pack, 4, 256, 124, 0.92f, 0.62f, "Yes");
    AddButton(pack, 6, 256, 124, 0.92f, 0.62f, "No");
    AddButtonAt(pack, 16, 320, 212, Box{0.2f, 0.405f, 0.863f, 0.624f}, "Previous");
    AddButtonAt(pack, 18, 320, 212, Box{0.162f, 0.405f, 0.854f, 0.624f}, "Next");
    AddButtonAt(pack, 20, 256, 166, Box{0.147f, 0.26f, 0.921f, 0.761f}, "Clear Table");
    AddButtonAt(pack, 22, 256, 166, Box{0.147f, 0.266f, 0.921f, 0.711f}, "World Table");
    // Modes of the start-game menu, also the table tabs of the records: base, lit, chosen.
    const char* modes[3] = {"Easy", "Normal", "Hard"};
    for (int m = 0; m < 3; ++m) {
        AddButton(pack, 24 + 3 * m, 256, 128, 0.9f, 0.5f, modes[m]);
        pack[26 + 3 * m] = Png(ChosenMark(256, 128, 0.9f, 0.5f));
    }
    AddButton(pack, 33, 256, 128, 0.98f, 0.97f, "Play");
    pack[35] = Png(StartTitle());
    // The two view toggles' panels overlap (2.6 and 3.7 apart, 1.5 wide): their faces keep to
    // the panels' outer parts, side by side.
    AddButtonAt(pack, 36, 192, 90, Box{0.02f, 0.09f, 0.7f, 0.95f}, "1-5");
    AddButtonAt(pack, 38, 192, 90, Box{0.06f, 0.23f, 0.99f, 0.98f}, "6-10");
    pack[46] = Png(FieldHighlight());
    AddButton(pack, 48, 256, 128, 0.95f, 0.5f, "OK");
    AddButton(pack, 50, 256, 128, 0.95f, 0.5f, "Cancel");
    pack[54] = Png(NameEntryBackdrop());
    out.Write("data\\Forms.dat", BuildPack(std::move(pack)));
}

}  // namespace ag
