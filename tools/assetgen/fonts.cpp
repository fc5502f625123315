// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The game's three .wid fonts, baked from free TrueType fonts with stb_truetype.
//
// The printed layouts of the game are measured in the font's unit height (iPrint size 1 makes
// one unit height one screen unit): the in-game display right-aligns numbers by 0.35 per
// character at size 0.5 with spacing 0.1, so a digit advances 0.5 unit heights; the menus
// centre their texts by about 0.25 per character at size 0.4 with spacing 0.1, so a menu
// letter advances about one unit height. The display font's unit height is its full
// rasterised height (ascent - descent), its letters narrowed to the digit width. The menu
// font, a broad display face, uses a unit height smaller than its full height, so its glyphs
// stand about 1.8 units tall at size 1.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "fonts.h"
#include "text.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace ag {
namespace {

constexpr int kFirst = 32, kLast = 126;

struct FontSpec {
    const char* gamePath;
    const char* ttf;
    float fullHeight;    ///< rasterised ascent - descent, atlas pixels
    float stretch;       ///< horizontal widening (ignored when digitAdvance > 0)
    float digitAdvance;  ///< > 0: narrow or widen so a digit advances this many unit heights
    float unitShare;     ///< unit height as a share of the full height
    int atlasW;
    /// > 0: the digits narrowed to advance this many unit heights and the space made as wide,
    /// so that numbers padded with spaces line up in columns.
    float figureAdvance = 0;
    /// > 0: every glyph advances this many unit heights, its ink centred in that cell and
    /// narrowed to at most cellFill of it, so that whole lines padded with spaces line up.
    float cellAdvance = 0;
    float cellFill = 1;
};

struct Glyph {
    float x0, y0, x1, y1, xoff, yoff, adv;
};

void PutU16(std::vector<uint8_t>& o, uint16_t v) {
    o.push_back(uint8_t(v));
    o.push_back(uint8_t(v >> 8));
}
void PutU32(std::vector<uint8_t>& o, uint32_t v) {
    for (int i = 0; i < 4; ++i) o.push_back(uint8_t(v >> (8 * i)));
}
void PutF32(std::vector<uint8_t>& o, float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    PutU32(o, v);
}
void Append(void* ctx, void* data, int size) {
    auto* o = static_cast<std::vector<uint8_t>*>(ctx);
    o->insert(o->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

std::vector<uint8_t> BakeWid(const FontSpec& face) {
    std::ifstream f(face.ttf, std::ios::binary);
    if (!f) throw std::runtime_error(std::string("font missing: ") + face.ttf);
    std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)))
        throw std::runtime_error(std::string("font unreadable: ") + face.ttf);

    const float sy = stbtt_ScaleForPixelHeight(&info, face.fullHeight);
    float sx = sy * face.stretch;
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float unit = face.fullHeight * face.unitShare;
    if (face.digitAdvance > 0) {
        int adv, lsb;
        stbtt_GetCodepointHMetrics(&info, '0', &adv, &lsb);
        sx = face.digitAdvance * unit / adv;
    }

    // Shelf packing in character order; every glyph keeps a one-pixel clear border inside its
    // box and one more pixel between boxes, so filtering never reaches a neighbour.
    constexpr int kPad = 1, kGap = 2;
    std::vector<Glyph> glyphs;
    std::vector<std::vector<unsigned char>> bits;
    std::vector<std::pair<int, int>> sizes;
    int penX = kGap, penY = kGap, shelf = 0;
    int zeroAdvance, zeroLsb;
    stbtt_GetCodepointHMetrics(&info, '0', &zeroAdvance, &zeroLsb);
    const bool figures = face.figureAdvance > 0;
    const bool cells = face.cellAdvance > 0;
    const float figureSx = figures ? face.figureAdvance * unit / zeroAdvance : sx;
    for (int cp = kFirst; cp <= kLast; ++cp) {
        const bool figure = figures && ((cp >= '0' && cp <= '9') || cp == ' ');
        float gsx = figure && cp != ' ' ? figureSx : sx;
        int adv, lsb, x0, y0, x1, y1;
        stbtt_GetCodepointHMetrics(&info, cp, &adv, &lsb);
        stbtt_GetCodepointBitmapBox(&info, cp, gsx, sy, &x0, &y0, &x1, &y1);
        float advance = figure ? face.figureAdvance * unit : adv * gsx;
        if (cells) {
            advance = face.cellAdvance * unit;
            const float widest = advance * face.cellFill;
            if (x1 - x0 > widest) {
                gsx *= widest / float(x1 - x0);
                stbtt_GetCodepointBitmapBox(&info, cp, gsx, sy, &x0, &y0, &x1, &y1);
            }
        }
        const int gw = x1 - x0, gh = y1 - y0;
        // In a cell the ink stands in the middle; otherwise where the face puts it.
        const float left = cells ? (advance - float(gw)) / 2 : float(x0);
        Glyph g{0, 0, 0, 0, 0, 0, advance};
        std::vector<unsigned char> b;
        if (gw > 0 && gh > 0) {
            const int bw = gw + 2 * kPad, bh = gh + 2 * kPad;
            if (penX + bw + kGap > face.atlasW) {
                penX = kGap;
                penY += shelf + kGap;
                shelf = 0;
            }
            b.assign(size_t(gw) * gh, 0);
            stbtt_MakeCodepointBitmap(&info, b.data(), gw, gh, gw, gsx, sy, cp);
            g = Glyph{float(penX), float(penY),      float(penX + bw), float(penY + bh),
                      left - kPad, float(y0 - kPad), advance};
            penX += bw + kGap;
            shelf = std::max(shelf, bh);
        }
        glyphs.push_back(g);
        bits.push_back(std::move(b));
        sizes.push_back({gw, gh});
    }
    int atlasH = 16;
    while (atlasH < penY + shelf + kGap) atlasH *= 2;
    std::vector<unsigned char> atlas(size_t(face.atlasW) * atlasH, 0);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const auto [gw, gh] = sizes[i];
        if (gw <= 0 || gh <= 0) continue;
        const int ox = int(glyphs[i].x0) + kPad, oy = int(glyphs[i].y0) + kPad;
        for (int y = 0; y < gh; ++y)
            std::memcpy(&atlas[size_t(oy + y) * face.atlasW + ox], &bits[i][size_t(y) * gw], size_t(gw));
    }
    std::vector<uint8_t> png;
    stbi_write_png_compression_level = 9;
    stbi_write_png_to_func(Append, &png, face.atlasW, atlasH, 1, atlas.data(), face.atlasW);

    std::vector<uint8_t> o = {'W', 'I', 'D', '1'};
    PutU16(o, uint16_t(face.atlasW));
    PutU16(o, uint16_t(atlasH));
    PutF32(o, unit);
    PutF32(o, ascent * sy);
    PutF32(o, descent * sy);
    PutU16(o, kFirst);
    PutU16(o, uint16_t(glyphs.size()));
    for (const Glyph& g : glyphs)
        for (float v : {g.x0, g.y0, g.x1, g.y1, g.xoff, g.yoff, g.adv}) PutF32(o, v);
    PutU32(o, uint32_t(png.size()));
    o.insert(o.end(), png.begin(), png.end());
    return o;
}

}  // namespace

void GenerateFonts(Output& out) {
    // The menus: a serif bold italic, a little broadened, sharp up to size 1 in full screen;
    // its digits and space of one width (0.72 unit heights), so that numbers padded with
    // spaces stand in columns.
    const FontSpec menu{"data\\_fontw\\Orange LET.wid", fonts::kSerifBoldItalic, 80, 1.1f, 0, 0.52f, 1024, 0.72f};
    // The high-score table: the menus' face, its digits as the menus draw them, with every
    // glyph in one cell of 0.78 unit heights, so that a line's columns (rank, name and score,
    // padded with spaces) line up whatever the letters of the name. 23 cells, 24 with a
    // seven-digit score, fit the table's frame at its print size. A broad capital is
    // narrowed to 1.4 cells: it reaches into the table's letter spacing (0.2 at size 0.3,
    // two thirds of a unit height) but never into its neighbour.
    const FontSpec records{
        "data\\_fontw\\Records.wid", fonts::kSerifBoldItalic, 80, 1.1f, 0, 0.52f, 1024, 0.72f, 0.78f, 1.4f};
    // The in-game display: a plain bold sans with digits half a unit wide.
    const FontSpec hud{"data\\_fontg\\University Roman LET.wid",
                       "/usr/share/fonts/truetype/freefont/FreeSansBold.ttf",
                       48,
                       1,
                       0.5f,
                       1.0f,
                       512};
    for (const FontSpec& s : {menu, records, hud}) out.Write(s.gamePath, BakeWid(s));
}

}  // namespace ag
