// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "text.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace ag {

// Loads TrueType files through stb_truetype and turns text into pixels, either blended into a
// picture or packed into a glyph atlas. Measure and Draw add up advances, kerning and spacing in
// the same way, so Draw can size its mask from Measure and DrawCentred can place a line by it. The
// file's bytes are kept beside stbtt_fontinfo because that struct points into them: they must stay
// in place, unchanged, for as long as the font is used.
struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info;
};

Font::Font(const std::string& path) : impl_(std::make_unique<Impl>()) {
    std::ifstream f(path, std::ios::binary);
    if (!f) throw std::runtime_error("font missing: " + path + " (install fonts-dejavu-core and fonts-freefont-ttf)");
    impl_->data.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    // The bytes must be complete before this call, since info keeps pointers into them. Index 0
    // picks the first font if the file is a collection.
    if (!stbtt_InitFont(&impl_->info, impl_->data.data(), stbtt_GetFontOffsetForIndex(impl_->data.data(), 0)))
        throw std::runtime_error("font unreadable: " + path);
}
// Defaulted here and not in the header, because unique_ptr can only delete Impl where its
// definition is known.
Font::~Font() = default;

float Font::Measure(const std::string& text, const TextStyle& style) const {
    const float scale = stbtt_ScaleForPixelHeight(&impl_->info, style.px);
    float w = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        int adv, lsb;
        // Each byte is taken as one code point, so a multi-byte UTF-8 character counts as several.
        // The cast keeps bytes above 127 from turning negative.
        stbtt_GetCodepointHMetrics(&impl_->info, static_cast<unsigned char>(text[i]), &adv, &lsb);
        w += adv * scale;
        // Kerning and spacing belong to pairs, so the last letter adds neither: three letters at
        // spacing 2 gain 4 pixels.
        if (i + 1 < text.size()) {
            w += stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<unsigned char>(text[i]),
                                               static_cast<unsigned char>(text[i + 1])) *
                 scale;
            w += style.spacing;
        }
    }
    return w;
}

// Collects the glyphs in a private coverage mask first. Shadow and outline are then derived from
// the whole line, and overlapping letters do not blend twice.
void Font::Draw(Image& img, const std::string& text, float x, float y, const TextStyle& style) const {
    const stbtt_fontinfo* info = &impl_->info;
    const float scale = stbtt_ScaleForPixelHeight(info, style.px);
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(info, &ascent, &descent, &gap);
    const float baseline = y + ascent * scale;
    // Coverage of the whole line, then shadow, outline and fill are laid over the picture.
    const int pad =
        static_cast<int>(std::ceil(style.outlinePx + std::max(std::fabs(style.shadowDx), std::fabs(style.shadowDy)))) +
        2;
    // The padding leaves room on each side for the outline and the shadow's offset; an outline of
    // 2 with a shadow of 2 gives 6.
    const int mw = static_cast<int>(std::ceil(Measure(text, style))) + 2 * pad + 4;
    const int mh = static_cast<int>(std::ceil(style.px * 1.3f)) + 2 * pad;
    // The mask starts on a whole picture pixel and the fraction of x stays in the pen: x = 10.3
    // with pad 6 gives ox = 4 and pen = 6.3.
    const float ox = std::floor(x) - pad, oy = std::floor(y) - pad;
    std::vector<float> mask(static_cast<size_t>(mw) * mh, 0.0f);
    float pen = x - ox;
    for (size_t i = 0; i < text.size(); ++i) {
        const int cp = static_cast<unsigned char>(text[i]);
        int adv, lsb;
        stbtt_GetCodepointHMetrics(info, cp, &adv, &lsb);
        // The glyph is rasterised at the pen's fractional position, so letter gaps are not rounded
        // to whole pixels. Vertically the baseline is rounded instead.
        const float fx = pen - std::floor(pen);
        int x0, y0, x1, y1;
        stbtt_GetCodepointBitmapBoxSubpixel(info, cp, scale, scale, fx, 0, &x0, &y0, &x1, &y1);
        const int gw = x1 - x0, gh = y1 - y0;
        if (gw > 0 && gh > 0) {
            std::vector<unsigned char> g(static_cast<size_t>(gw) * gh);
            stbtt_MakeCodepointBitmapSubpixel(info, g.data(), gw, gh, gw, scale, scale, fx, 0, cp);
            const int bx = static_cast<int>(std::floor(pen)) + x0;
            const int by = static_cast<int>(std::lround(baseline - oy)) + y0;
            for (int j = 0; j < gh; ++j)
                for (int k = 0; k < gw; ++k) {
                    const int mx = bx + k, my = by + j;
                    if (mx < 0 || my < 0 || mx >= mw || my >= mh) continue;
                    float& m = mask[static_cast<size_t>(my) * mw + mx];
                    // Touching glyphs add their coverage, capped at 1.
                    m = std::min(1.0f, m + g[static_cast<size_t>(j) * gw + k] / 255.0f);
                }
        }
        pen += adv * scale + style.spacing;
        if (i + 1 < text.size())
            pen += stbtt_GetCodepointKernAdvance(info, cp, static_cast<unsigned char>(text[i + 1])) * scale;
    }
    auto sample = [&](int mx, int my) {
        return (mx < 0 || my < 0 || mx >= mw || my >= mh) ? 0.0f : mask[static_cast<size_t>(my) * mw + mx];
    };
    // Thickens the letters by taking the strongest coverage within r pixels, with a soft rim. For
    // r = 1 a direct neighbour counts by 0.5 and a diagonal one by about 0.09.
    auto grown = [&](int mx, int my, float r) {
        float best = 0;
        const int ir = static_cast<int>(std::ceil(r));
        for (int j = -ir; j <= ir; ++j)
            for (int k = -ir; k <= ir; ++k) {
                const float dist = std::hypot(float(k), float(j));
                if (dist > r + 0.5f) continue;
                best = std::max(best, sample(mx + k, my + j) * Clamp01(r + 0.5f - dist));
            }
        return best;
    };
    const int sdx = static_cast<int>(std::lround(style.shadowDx)), sdy = static_cast<int>(std::lround(style.shadowDy));
    for (int my = 0; my < mh; ++my)
        for (int mx = 0; mx < mw; ++mx) {
            const int ix = static_cast<int>(ox) + mx, iy = static_cast<int>(oy) + my;
            if (style.shadow.a > 0) {
                // With an outline the shadow is cast by the thickened letters, so that it matches
                // the shape lying above it.
                const float s =
                    style.outlinePx > 0 ? grown(mx - sdx, my - sdy, style.outlinePx) : sample(mx - sdx, my - sdy);
                img.Over(ix, iy, style.shadow, s);
            }
            if (style.outline.a > 0 && style.outlinePx > 0)
                img.Over(ix, iy, style.outline, grown(mx, my, style.outlinePx));
            const float c = sample(mx, my);
            if (c > 0) {
                Color fill = style.fill;
                // The gradient runs from the top of the line at y to the full pixel height below:
                // y = 10, px = 20 and iy = 20 give an even mix.
                if (style.fillBottom.r >= 0) fill = Mix(style.fill, style.fillBottom, Clamp01((iy - y) / style.px));
                img.Over(ix, iy, fill, c);
            }
        }
}

// style is a copy, so shrinking it leaves the caller's unchanged.
void Font::DrawCentred(Image& img, const std::string& text, float cx, float cy, TextStyle style, float maxWidth) const {
    if (maxWidth > 0) {
        const float w = Measure(text, style);
        if (w > maxWidth) {
            // Size and spacing shrink together, which scales the measured width in proportion: 200
            // pixels into 150 turns px 24 into 18. Outline and shadow keep their size.
            style.px *= maxWidth / w;
            style.spacing *= maxWidth / w;
        }
    }
    const float scale = stbtt_ScaleForPixelHeight(&impl_->info, style.px);
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
    // Centre on the capitals' middle: from the baseline up to about 0.72 of the ascent.
    const float top = cy - (ascent * scale) + 0.36f * ascent * scale;
    Draw(img, text, cx - Measure(text, style) / 2, top, style);
}

BakedFont Font::Bake(float pixelHeight, float stretch, int atlasW, int atlasH) const {
    BakedFont out;
    out.width = atlasW;
    out.height = atlasH;
    out.pixelHeight = pixelHeight;
    const stbtt_fontinfo* info = &impl_->info;
    const float sy = stbtt_ScaleForPixelHeight(info, pixelHeight), sx = sy * stretch;
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(info, &ascent, &descent, &gap);
    out.ascent = ascent * sy;
    out.descent = descent * sy;
    // The atlas is white throughout and the glyph loop writes only alpha.
    out.atlas = Image(atlasW, atlasH, Color{1, 1, 1, 0});
    // Shelf packing, one pixel apart, in character order.
    int penX = 1, penY = 1, shelf = 0;
    for (int cp = 32; cp < 127; ++cp) {
        int adv, lsb, x0, y0, x1, y1;
        stbtt_GetCodepointHMetrics(info, cp, &adv, &lsb);
        stbtt_GetCodepointBitmapBox(info, cp, sx, sy, &x0, &y0, &x1, &y1);
        const int gw = x1 - x0, gh = y1 - y0;
        // The offsets are the bitmap's corner relative to the pen on the baseline, so yoff is
        // negative for a glyph that rises above it.
        BakedGlyph g{0, 0, 0, 0, float(x0), float(y0), adv * sx};
        if (gw > 0 && gh > 0) {
            // Starts a new shelf below the tallest glyph of the current one. With atlasW = 256, a
            // 16-pixel glyph at penX = 240 needs 257 and moves down.
            if (penX + gw + 1 > atlasW) {
                penX = 1;
                penY += shelf + 1;
                shelf = 0;
            }
            if (penY + gh + 1 > atlasH) throw std::runtime_error("font atlas too small");
            std::vector<unsigned char> bits(static_cast<size_t>(gw) * gh);
            stbtt_MakeCodepointBitmap(info, bits.data(), gw, gh, gw, sx, sy, cp);
            for (int j = 0; j < gh; ++j)
                for (int k = 0; k < gw; ++k)
                    out.atlas.At(penX + k, penY + j).a = bits[static_cast<size_t>(j) * gw + k] / 255.0f;
            g.x0 = float(penX);
            g.y0 = float(penY);
            g.x1 = float(penX + gw);
            g.y1 = float(penY + gh);
            penX += gw + 1;
            shelf = std::max(shelf, gh);
        }
        // Glyphs without pixels, such as the space, are stored too, so the index remains the
        // character code minus 32: 'A' (65) is entry 33.
        out.glyphs.push_back(g);
    }
    return out;
}

// The plain advance, without kerning or letter spacing.
float Font::Advance(char c, float pixelHeight) const {
    int adv, lsb;
    stbtt_GetCodepointHMetrics(&impl_->info, static_cast<unsigned char>(c), &adv, &lsb);
    return adv * stbtt_ScaleForPixelHeight(&impl_->info, pixelHeight);
}

// Like the getters below, this loads its font on the first call, so a missing file throws from
// there and only if that font is used. A failed load is tried again on the next call.
const Font& SansBold() {
    static Font f(fonts::kSansBold);
    return f;
}
const Font& Sans() {
    static Font f(fonts::kSans);
    return f;
}
const Font& SerifBold() {
    static Font f(fonts::kSerifBold);
    return f;
}
const Font& Fancy() {
    static Font f(fonts::kSerifBoldItalic);
    return f;
}

const Font& Condensed() {
    static Font f(fonts::kCondensedBold);
    return f;
}
const Font& MonoBold() {
    static Font f(fonts::kMonoBold);
    return f;
}

}  // namespace ag
