// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Text drawn into pictures with stb_truetype, from the free fonts Debian ships.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "raster.h"

namespace ag {

/// Font files used by the pictures and the game fonts (fonts-dejavu-core, fonts-freefont-ttf).
namespace fonts {
constexpr const char* kSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kSerifBold = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf";
constexpr const char* kSerifBoldItalic = "/usr/share/fonts/truetype/freefont/FreeSerifBoldItalic.ttf";
constexpr const char* kMonoBold = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";
constexpr const char* kCondensedBold = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf";
}  // namespace fonts

struct TextStyle {
    float px = 24;  ///< pixel height (ascent - descent)
    Color fill{1, 1, 1, 1};
    Color fillBottom{-1, 0, 0, 0};  ///< r < 0: flat fill; else a vertical gradient to this
    Color outline{0, 0, 0, 0};      ///< alpha 0: none
    float outlinePx = 0;
    Color shadow{0, 0, 0, 0};  ///< alpha 0: none
    float shadowDx = 2, shadowDy = 2;
    float spacing = 0;  ///< extra advance between letters, pixels
};

/// A glyph of a baked atlas, as the .wid font file stores it.
struct BakedGlyph {
    float x0, y0, x1, y1, xoff, yoff, xadvance;
};
struct BakedFont {
    int width = 0, height = 0;
    float pixelHeight = 0, ascent = 0, descent = 0;
    std::vector<BakedGlyph> glyphs;  ///< characters 32..126
    Image atlas;                     ///< white, alpha = coverage
};

class Font {
public:
    /// Loads a TrueType file; throws std::runtime_error when it cannot.
    explicit Font(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Width in pixels of a line at the style's size.
    float Measure(const std::string& text, const TextStyle& style) const;
    /// Draws a line with its left end at x and its top (ascent line) at y.
    void Draw(Image& img, const std::string& text, float x, float y, const TextStyle& style) const;
    /// Draws a line centred on (cx, cy) (the middle of the ascent-descent box). The size
    /// shrinks to fit maxWidth when that is above 0.
    void DrawCentred(Image& img, const std::string& text, float cx, float cy, TextStyle style,
                     float maxWidth = 0) const;
    /// Bakes the printable ASCII range at a pixel height, widened by `stretch`, into an atlas.
    BakedFont Bake(float pixelHeight, float stretch, int atlasW, int atlasH) const;
    /// Advance of one character, pixels, at a pixel height.
    float Advance(char c, float pixelHeight) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// The fonts shared by every picture, loaded once.
const Font& SansBold();
const Font& Sans();
const Font& SerifBold();
const Font& Fancy();  ///< serif bold italic: titles
const Font& Condensed();
const Font& MonoBold();

}  // namespace ag
