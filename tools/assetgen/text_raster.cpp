// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "text_raster.h"

#include <algorithm>
#include <cmath>

namespace ag {

// Gives labels a common look and places them by centre, left or right edge, with an optional glow,
// and sets wrapped paragraphs. Labels go through Font::DrawCentred, so cy means the same for each,
// while paragraphs use Font::Draw and count from the top of the line. Outline and shadow scale
// with the text but stay at least one pixel: 28 px gets an outline of 2, 12 px one of 1.
TextStyle LabelStyle(float px) {
    TextStyle s;
    s.px = px;
    s.fill = Hex(0xF6EDCF);
    s.fillBottom = Hex(0xD9C48E);
    s.outline = Hex(0x1B2A16, 0.9f);
    s.outlinePx = std::max(1.0f, px / 14);
    s.shadow = Hex(0x000000, 0.55f);
    s.shadowDx = s.shadowDy = std::max(1.0f, px / 12);
    return s;
}

// Changes colours only, so switching between the two styles does not move or resize a label.
TextStyle LitLabelStyle(float px) {
    TextStyle s = LabelStyle(px);
    s.fill = Hex(0xFFFFF4);
    s.fillBottom = Hex(0xFFF0B8);
    s.outline = Hex(0x6B4A0E, 0.95f);
    return s;
}

void DrawLabel(Image& img, const Font& font, const std::string& text, float cx, float cy, const TextStyle& style,
               float maxWidth) {
    font.DrawCentred(img, text, cx, cy, style, maxWidth);
}

void DrawLabelLeft(Image& img, const Font& font, const std::string& text, float x, float cy, const TextStyle& style) {
    // Centring half a width to the right puts the left end at x. No maximum width is passed, so
    // the measured width is the drawn one.
    font.DrawCentred(img, text, x + font.Measure(text, style) / 2, cy, style);
}

void DrawLabelRight(Image& img, const Font& font, const std::string& text, float x, float cy, const TextStyle& style) {
    font.DrawCentred(img, text, x - font.Measure(text, style) / 2, cy, style);
}

void DrawGlowLabel(Image& img, const Font& font, const std::string& text, float cx, float cy, const TextStyle& style,
                   const Color& glow, int radius, float maxWidth) {
    // The halo: the letters alone in the glow colour, thickened, blurred, laid under the label.
    Image halo(img.W(), img.H(), Color{glow.r, glow.g, glow.b, 0});
    TextStyle solid = style;
    solid.fill = glow;
    solid.fillBottom = Color{-1, 0, 0, 0};
    solid.outline = glow;
    solid.outlinePx = std::max(1.0f, radius / 2.0f);
    solid.shadow = Color{0, 0, 0, 0};
    // Takes the same maxWidth as the label. The outline does not count in the measured width, so
    // both shrink and sit alike.
    font.DrawCentred(halo, text, cx, cy, solid, maxWidth);
    halo = Blur(halo, std::max(1, radius / 2), 2);
    // glow.a acts twice, in the halo's own pixels and here, where the factor lifts it: 0.5 becomes
    // 0.8.
    img.Paste(halo, 0, 0, std::min(1.0f, glow.a * 1.6f));
    font.DrawCentred(img, text, cx, cy, style, maxWidth);
}

std::vector<std::string> WrapText(const Font& font, const std::string& text, const TextStyle& style, float width) {
    std::vector<std::string> lines;
    size_t start = 0;
    // The <= keeps empty lines at the end: an empty text gives one empty line, and "a\n" gives "a"
    // and an empty one.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string para = text.substr(start, end - start);
        std::string line;
        size_t i = 0;
        while (i < para.size()) {
            size_t j = para.find(' ', i);
            if (j == std::string::npos) j = para.size();
            const std::string word = para.substr(i, j - i);
            const std::string tryLine = line.empty() ? word : line + " " + word;
            // A word wider than the limit still gets a line of its own and is not split.
            if (!line.empty() && font.Measure(tryLine, style) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = tryLine;
            }
            i = j + 1;
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

float DrawParagraph(Image& img, const Font& font, const std::string& text, float x, float top, float width,
                    const TextStyle& style, float leading) {
    for (const std::string& line : WrapText(font, text, style, width)) {
        // Empty lines draw nothing but still move top down. The returned value is where the next
        // line would start.
        if (!line.empty()) font.Draw(img, line, x, top, style);
        top += style.px * leading;
    }
    return top;
}

}  // namespace ag
