// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// ".wid" fonts: glyph metrics and a grey coverage atlas (docs/formats.md).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct FontGlyph {
    float x0, y0, x1, y1;  ///< atlas pixels, y down
    float xoff, yoff;      ///< pen to the glyph's top-left, pixels, y down
    float advance;         ///< pixels
};

struct FontData {
    int atlasWidth = 0, atlasHeight = 0;
    float pixelHeight = 1;
    float ascent = 0, descent = 0;
    int firstChar = 32;
    std::vector<FontGlyph> glyphs;
    std::vector<uint8_t> atlas;  ///< atlasWidth * atlasHeight coverage bytes

    /// The glyph of an 8-bit character; null when the font lacks it.
    const FontGlyph* Glyph(unsigned char c) const;
    /// Pen advance of a character in font pixels (a missing one advances like a space).
    float Advance(unsigned char c) const;
};

bool DecodeFont(const uint8_t* data, size_t size, FontData* out, std::string* error);
/// Largest font file read (the game's are a few hundred KiB); a bigger one is refused.
constexpr uint64_t kMaxFontFileBytes = uint64_t(16) << 20;
bool LoadFontFile(const std::string& path, FontData* out, std::string* error);

/// Screen-plane width of a line: size 1 makes the font's pixel height one unit; `spacing`
/// is added between letters.
float TextAdvance(const FontData& font, const char* text, float size, float spacing);

/// The box the letters of a line cover as the screen plane draws them, from the pen's start
/// on the base line: box = x0, y0 (bottom), x1, y1 (top), plane units, y up. False when no
/// letter of the line draws anything (empty, spaces only).
bool TextInkBox(const FontData& font, const char* text, float sizeX, float sizeY, float spacing, float box[4]);

}  // namespace engine
