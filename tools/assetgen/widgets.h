// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The look shared by every flat picture of the menus: moss-green panels with brass rims,
// buttons with engraved labels and their lit versions, small icons.
#pragma once

#include <string>

#include "raster.h"
#include "text.h"

namespace ag {

namespace palette {
const Color kMossDark = Hex(0x12301f);
const Color kMoss = Hex(0x2f6b3a);
const Color kMossLight = Hex(0x5fa35a);
const Color kBrass = Hex(0xc9a24a);
const Color kBrassLight = Hex(0xf3dc8a);
const Color kBrassDark = Hex(0x6e5220);
const Color kCream = Hex(0xf4ecd0);
const Color kAmber = Hex(0xffb43a);
const Color kInk = Hex(0x0b140e);
const Color kMenuText = Color{0.6627451f, 0.6666667f, 0.9725490f, 1};
}  // namespace palette

enum class Look { Normal, Lit, Chosen, Dim };

/// A bevelled, rounded panel filling the box, with a brass rim of `rim` pixels.
void DrawPanel(Image& img, float x0, float y0, float x1, float y1, float radius, Color top, Color bottom, float rim,
               Color rimColor = palette::kBrass, float textureSeed = 0);
/// A complete button picture w x h with a centred label; `look` picks the colours.
Image Button(int w, int h, const std::string& label, Look look, float textPx = 0);
/// A thin mark drawn round a chosen button: a glowing brass frame with a tick, transparent inside.
Image ChosenMark(int w, int h);
/// A tab: rounded on top only.
Image Tab(int w, int h, const std::string& label, Look look);
/// A five-pointed star, a tick, a heart and other small icons used by several pictures.
void DrawStar(Image& img, float cx, float cy, float r, Color c, int points = 5, float inner = 0.45f);
std::vector<Vec2> ArrowShape(float cx, float cy, float len, float width, bool right);
void DrawPolygon(Image& img, const std::vector<Vec2>& poly, Color c);
void DrawPolygonOutlined(Image& img, const std::vector<Vec2>& poly, Color fill, Color line, float lineWidth);
void DrawRing(Image& img, float cx, float cy, float r, float width, Color c);
void DrawDisc(Image& img, float cx, float cy, float r, Color inner, Color outer);
void DrawLine(Image& img, Vec2 a, Vec2 b, float width, Color c);
/// A soft glow (alpha falling off from the centre).
void DrawGlow(Image& img, float cx, float cy, float r, Color c);
/// Mossy stone background filling the picture.
void FillMoss(Image& img, uint32_t seed, Color dark, Color light, float scale);

}  // namespace ag
