// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The look shared by the pack pictures and the help pages: the palette (mossy greens, warm
// brass, deep water blues), buttons, panels and glows, the bonus art, and the pack writer.
// Sizes are pixels of the picture being drawn; pictures are y-down.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "output.h"
#include "raster.h"

namespace ag::art {

namespace pal {
inline const Color kMossDeep = Hex(0x17301C);
inline const Color kMoss = Hex(0x3D6B31);
inline const Color kMossLight = Hex(0x79A447);
inline const Color kLichen = Hex(0xC3DC82);
inline const Color kBrassDark = Hex(0x5E4012);
inline const Color kBrass = Hex(0xB7882C);
inline const Color kBrassLight = Hex(0xF0CC6E);
inline const Color kWaterDeep = Hex(0x0A2036);
inline const Color kWater = Hex(0x184A72);
inline const Color kWaterLight = Hex(0x5C9CC8);
inline const Color kCream = Hex(0xF6EDCF);
inline const Color kRust = Hex(0xA8452A);
inline const Color kInk = Hex(0x10180E);
}  // namespace pal

/// An axis-aligned box in picture pixels.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float W() const { return x1 - x0; }
    float H() const { return y1 - y0; }
    float Cx() const { return (x0 + x1) / 2; }
    float Cy() const { return (y0 + y1) / 2; }
    Box Inset(float d) const { return {x0 + d, y0 + d, x1 - d, y1 - d}; }
};
/// The box of fractions fw x fh of a w x h picture, centred.
Box CentredBox(int w, int h, float fw, float fh);

/// A rounded button face with a brass rim and its label; lit: brighter face, glowing rim and
/// label. `rounding` is the corner radius as a fraction of the height.
void DrawButton(Image& img, const Box& body, const std::string& label, bool lit, float rounding = 0.45f);
/// A w x h picture holding a button whose face covers the fractions fw x fh of it.
Image ButtonImage(int w, int h, float fw, float fh, const std::string& label, bool lit);
/// A framed panel of dark water glass with a brass frame and a moss fringe at its foot.
void DrawPanel(Image& img, const Box& box, float radius);
/// A slot sunk into a panel (a field for a value or a key name).
void DrawWell(Image& img, const Box& box, float radius);
/// A soft rim of colour c around the rounded box, spreading `spread` pixels outwards.
void DrawGlowRim(Image& img, const Box& box, float radius, const Color& c, float spread);
/// A filled triangle pointing left (dir -1) or right (dir 1) inside the box.
void DrawArrowHead(Image& img, const Box& box, int dir, const Color& fill, const Color& rim);

/// The picture of bonus kind 1..17, centred on (cx, cy), about `size` pixels across.
void DrawBonusIcon(Image& img, int kind, float cx, float cy, float size);
/// The capsule's body colour for a bonus kind: moss for help, rust for harm, water otherwise.
Color BonusColor(int kind);
/// A bonus capsule lying flat (a pill with brass caps and the kind's picture) in the box.
void DrawCapsule(Image& img, int kind, const Box& box);

/// PNG file bytes of a picture.
std::vector<uint8_t> Png(const Image& img);
/// A texture pack: the index of (offset, size) pairs, then the images in order. An empty
/// entry gets a small transparent picture, so every index below the highest is valid.
std::vector<uint8_t> BuildPack(std::vector<std::vector<uint8_t>> images);

}  // namespace ag::art
