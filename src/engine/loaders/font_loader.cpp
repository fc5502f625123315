// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "engine/loaders/font_loader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/loaders/file_bytes.h"
#include "engine/loaders/image_loader.h"

namespace engine {

// Codes are counted from firstChar: with 32, 'A' (65) is glyph 33. The pointer goes into glyphs,
// so it dies when that vector is resized.
const FontGlyph* FontData::Glyph(unsigned char c) const {
    int i = int(c) - firstChar;
    if (i < 0 || i >= int(glyphs.size())) return nullptr;
    return &glyphs[size_t(i)];
}

// Tries the character, then the space, then half the pixel height, so even a font without a space
// moves the pen.
float FontData::Advance(unsigned char c) const {
    if (const FontGlyph* g = Glyph(c)) return g->advance;
    if (const FontGlyph* space = Glyph(' ')) return space->advance;
    return pixelHeight * 0.5f;
}

// Reads front to back: header, glyph table, atlas picture. Glyphs go into out as they are read and
// the other fields only at the end, so after a failure out may hold a partial glyph table and is
// not fit for use.
bool DecodeFont(const uint8_t* data, size_t size, FontData* out, std::string* error) {
    ByteReader r(data, size);
    const uint8_t* magic;
    uint16_t aw, ah, first, count;
    float pixelHeight, ascent, descent;
    if (!r.Bytes(4, &magic) || std::memcmp(magic, "WID1", 4) != 0) {
        *error = "not a WID1 font";
        return false;
    }
    if (!r.U16(&aw) || !r.U16(&ah) || !r.F32(&pixelHeight) || !r.F32(&ascent) || !r.F32(&descent) || !r.U16(&first) ||
        !r.U16(&count)) {
        *error = "font header is cut short";
        return false;
    }
    // Written as !(pixelHeight > 0) so that NaN is refused too; the text functions divide by this
    // height. A first above 255 could match no 8-bit character.
    if (aw == 0 || ah == 0 || !(pixelHeight > 0) || !std::isfinite(pixelHeight) || count == 0 || first > 255) {
        *error = "font header values out of range";
        return false;
    }
    out->glyphs.resize(count);
    for (FontGlyph& g : out->glyphs) {
        float* f[7] = {&g.x0, &g.y0, &g.x1, &g.y1, &g.xoff, &g.yoff, &g.advance};
        for (float* v : f) {
            if (!r.F32(v)) {
                *error = "glyph table is cut short";
                return false;
            }
            if (!std::isfinite(*v)) {
                *error = "glyph table holds a value that is not a number";
                return false;
            }
        }
        if (g.x0 < 0 || g.y0 < 0 || g.x1 > aw || g.y1 > ah || g.x1 < g.x0 || g.y1 < g.y0) {
            *error = "glyph lies outside the atlas";
            return false;
        }
    }
    uint32_t atlasBytes;
    const uint8_t* png;
    if (!r.U32(&atlasBytes) || !r.Bytes(atlasBytes, &png)) {
        *error = "font atlas is cut short";
        return false;
    }
    ImageData image;
    std::string why;
    if (!DecodeImage(png, atlasBytes, &image, &why)) {
        *error = "font atlas: " + why;
        return false;
    }
    // The glyph boxes were checked against the header's size, so they hold for the picture only if
    // both sizes agree.
    if (image.width != aw || image.height != ah) {
        *error = "font atlas size differs from its header";
        return false;
    }
    out->atlasWidth = aw;
    out->atlasHeight = ah;
    out->pixelHeight = pixelHeight;
    out->ascent = ascent;
    out->descent = descent;
    out->firstChar = first;
    out->atlas.resize(size_t(aw) * ah);
    // The picture is decoded to RGBA; its red byte serves as the coverage.
    for (size_t i = 0; i < out->atlas.size(); ++i) out->atlas[i] = image.rgba[i * 4];
    return true;
}

bool LoadFontFile(const std::string& path, FontData* out, std::string* error) {
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path, kMaxFontFileBytes, &bytes, error)) return false;
    return DecodeFont(bytes.data(), bytes.size(), out, error);
}

float TextAdvance(const FontData& font, const char* text, float size, float spacing) {
    // An empty line would otherwise come out as minus one spacing.
    if (!text || !*text) return 0;
    const float scale = size / font.pixelHeight;
    float width = 0;
    int letters = 0;
    for (const char* p = text; *p; ++p, ++letters) width += font.Advance((unsigned char)*p) * scale;
    // n letters have n - 1 gaps: at pixelHeight 32 and size 2, three letters of advance 16 take 3
    // units, plus 2 * spacing.
    return width + spacing * float(letters - 1);
}

bool TextInkBox(const FontData& font, const char* text, float sizeX, float sizeY, float spacing, float box[4]) {
    if (!text) return false;
    // The same glyph quads as the renderer's screen plane lays out.
    const float sx = sizeX / font.pixelHeight, sy = sizeY / font.pixelHeight;
    bool any = false;
    float pen = 0;
    for (const char* p = text; *p; ++p) {
        const unsigned char c = (unsigned char)*p;
        if (const FontGlyph* glyph = font.Glyph(c); glyph && glyph->x1 > glyph->x0) {
            const float x0 = pen + glyph->xoff * sx;
            // Font pixels run y down, the plane y up. With pixelHeight 32, sizeY 1 and yoff -24, a
            // glyph 24 pixels high has its top at 0.75 and its bottom at 0.
            const float top = -glyph->yoff * sy;
            const float x1 = x0 + (glyph->x1 - glyph->x0) * sx;
            const float bottom = top - (glyph->y1 - glyph->y0) * sy;
            if (!any) {
                box[0] = x0, box[1] = bottom, box[2] = x1, box[3] = top;
                any = true;
            } else {
                box[0] = std::min(box[0], x0);
                box[1] = std::min(box[1], bottom);
                box[2] = std::max(box[2], x1);
                box[3] = std::max(box[3], top);
            }
        }
        // Runs for letters without ink too, so a space still moves the letters after it.
        pen += font.Advance(c) * sx + spacing;
    }
    return any;
}

}  // namespace engine
