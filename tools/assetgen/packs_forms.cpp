// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// "data\Forms.dat": the pictures of the records, exit, help, start-game, name-entry and
// in-game exit menus. Each picture has the proportions of the panel it is shown on; a
// button's face covers the part of its panel that the pointer selects, the rest is clear.
#include <cmath>
#include <string>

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

/// The records table's backdrop (7.6 x 5.8): clear at the top, where the table tabs stand,
/// and at the foot, where the view toggles stand.
Image RecordsBackdrop() {
    const int w = 486, h = 371;
    Image img(w, h);
    DrawPanel(img, Box{3, h * 0.155f, w - 3.0f, h * 0.785f}, 22);
    return img;
}

Image GameDialogBackdrop() {
    const int w = 560, h = 440;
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
    FillShape(img, body.Cx() - 3 * r, body.y0 - 4 * r, body.Cx() + 3 * r, body.y0,
              [&](float x, float y) { return SdCircle(x, y, body.Cx(), body.y0 - r * 1.6f, r * 1.6f); },
              [&](float x, float y, float d) {
                  return WithAlpha(pal::kLichen, 0.5f * Clamp01(-d / (r * 1.6f)));
              });
    FillShape(img, body.Cx() - 2 * r, body.y0 - 3 * r, body.Cx() + 2 * r, body.y0,
              [&](float x, float y) { return SdCircle(x, y, body.Cx(), body.y0 - r * 1.6f, r); },
              [&](float x, float y, float) {
                  return Mix(Hex(0xFFFFFF), pal::kMossLight, Clamp01(std::hypot(x - body.Cx() + r * 0.3f, y - body.y0 + r * 1.9f) / r));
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
    FillShape(img, w * 0.18f, h * 0.74f, w * 0.82f, h * 0.82f,
              [&](float x, float y) { return SdSegment(x, y, {w * 0.2f, h * 0.78f}, {w * 0.8f, h * 0.78f}) - 1.8f; },
              pal::kBrass);
    FillShape(img, w * 0.45f, h * 0.7f, w * 0.55f, h * 0.86f,
              [&](float x, float y) { return SdCircle(x, y, w * 0.5f, h * 0.78f, 6); }, pal::kBrassLight);
    return img;
}

/// The name and country fields' highlight: a translucent glowing strip.
Image FieldHighlight() {
    const int w = 512, h = 102;
    Image img(w, h);
    const Box body = CentredBox(w, h, 0.94f, 0.62f);
    DrawGlowRim(img, body, body.H() / 2, WithAlpha(pal::kLichen, 0.9f), h * 0.17f);
    FillShape(img, body.x0, body.y0, body.x1, body.y1,
              [&](float x, float y) { return SdRoundRect(x, y, body.Cx(), body.Cy(), body.W() / 2, body.H() / 2, body.H() / 2); },
              WithAlpha(pal::kLichen, 0.22f));
    return img;
}

/// The name entry's backdrop (12.5 x 10), with the two fields sunk into it where the name
/// (48.5 % down) and the country (87.5 % down) are typed.
Image NameEntryBackdrop() {
    const int w = 640, h = 512;
    Image img(w, h);
    DrawPanel(img, Box{4, 4, w - 4.0f, h - 4.0f}, 40);
    for (float at : {0.485f, 0.875f}) {
        const Box field{w * 0.12f, h * (at - 0.065f), w * 0.88f, h * (at + 0.065f)};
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
    AddButton(pack, 16, 320, 212, 0.66f, 0.32f, "Previous");
    AddButton(pack, 18, 320, 212, 0.66f, 0.32f, "Next");
    AddButton(pack, 20, 256, 166, 0.82f, 0.55f, "Clear Table");
    AddButton(pack, 22, 256, 166, 0.82f, 0.55f, "World Table");
    // Modes of the start-game menu, also the table tabs of the records: base, lit, chosen.
    const char* modes[3] = {"Easy", "Normal", "Hard"};
    for (int m = 0; m < 3; ++m) {
        AddButton(pack, 24 + 3 * m, 256, 128, 0.9f, 0.5f, modes[m]);
        pack[26 + 3 * m] = Png(ChosenMark(256, 128, 0.9f, 0.5f));
    }
    AddButton(pack, 33, 256, 128, 0.92f, 0.6f, "Play");
    pack[35] = Png(StartTitle());
    AddButton(pack, 36, 192, 90, 0.92f, 0.8f, "1-5");
    AddButton(pack, 38, 192, 90, 0.92f, 0.8f, "6-10");
    pack[46] = Png(FieldHighlight());
    AddButton(pack, 48, 256, 128, 0.95f, 0.5f, "OK");
    AddButton(pack, 50, 256, 128, 0.95f, 0.5f, "Cancel");
    pack[54] = Png(NameEntryBackdrop());
    out.Write("data\\Forms.dat", BuildPack(std::move(pack)));
}

}  // namespace ag
