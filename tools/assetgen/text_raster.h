// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Text laid out on pictures: labels fitted into a box, glowing labels for lit buttons, and
// word-wrapped paragraphs for the help pages. Built on the fonts of text.h.
#pragma once

#include <string>
#include <vector>

#include "raster.h"
#include "text.h"

namespace ag {

/// Cream lettering with a dark outline and drop shadow, px pixels high: the menus' labels.
TextStyle LabelStyle(float px);
/// The same lettering lit: near white with a warm outline.
TextStyle LitLabelStyle(float px);

/// A line centred on (cx, cy), shrunk to fit maxWidth (0: no limit).
void DrawLabel(Image& img, const Font& font, const std::string& text, float cx, float cy, const TextStyle& style,
               float maxWidth = 0);
/// A line with its left end at x (or its right end at x), centred on cy.
void DrawLabelLeft(Image& img, const Font& font, const std::string& text, float x, float cy, const TextStyle& style);
void DrawLabelRight(Image& img, const Font& font, const std::string& text, float x, float cy, const TextStyle& style);
/// Like DrawLabel, over a soft halo of `glow` spread `radius` pixels around the letters.
void DrawGlowLabel(Image& img, const Font& font, const std::string& text, float cx, float cy, const TextStyle& style,
                   const Color& glow, int radius, float maxWidth = 0);

/// Splits text at spaces into lines no wider than width (a word wider than the line stays
/// whole on its own line). "\n" forces a break.
std::vector<std::string> WrapText(const Font& font, const std::string& text, const TextStyle& style, float width);
/// Draws the wrapped text from (x, top) down, `leading` times px per line; returns the top of
/// the line after the last.
float DrawParagraph(Image& img, const Font& font, const std::string& text, float x, float top, float width,
                    const TextStyle& style, float leading = 1.15f);

}  // namespace ag
