// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Small asset files written by the tests themselves: images, DirectX text meshes, a .wid font
// and WAVE sounds, good and broken.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fixtures {

/// A fresh folder under the system's temporary folder, removed by the destructor.
class TempDir {
public:
    TempDir();
    ~TempDir();
    std::string Path(const std::string& name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
void WriteText(const std::string& path, const std::string& text);
std::vector<uint8_t> ReadBytes(const std::string& path);

/// An RGBA picture of w x h: each pixel (x * 40, y * 40, 200, alpha).
std::vector<uint8_t> Pixels(int w, int h, uint8_t alpha);
std::vector<uint8_t> EncodePng(int w, int h, const std::vector<uint8_t>& rgba);
std::vector<uint8_t> EncodeBmp(int w, int h, const std::vector<uint8_t>& rgba);
std::vector<uint8_t> EncodeJpg(int w, int h, const std::vector<uint8_t>& rgba);
/// Uncompressed DDS of 24 (BGR) or 32 (BGRA, alpha flagged) bits per pixel.
std::vector<uint8_t> EncodeDds(int w, int h, const std::vector<uint8_t>& rgba, int bits);

/// A 1 x 1 quad centred on the origin facing -z, with uvs (the game's sprite mesh).
std::string QuadMeshX();
/// Two meshes in one file: a quad, then a triangle raised by 5 on y.
std::string TwoPartMeshX();
/// A cube of side 2 centred on the origin.
std::string CubeMeshX();
/// A bar along +z weighted to one bone "Bone", animated over 100 ticks from no turn to 90
/// degrees about y (quaternion keys as DirectX writes them).
std::string SkinnedMeshX();

/// A .wid font of `count` glyphs from `first`, each 8 x 10 pixels, advance 6, pixel height 16.
std::vector<uint8_t> WidFont(int first, int count);

/// 16-bit mono PCM of a sine (amplitude 0..1) lasting `seconds` at `rate`.
std::vector<uint8_t> SineWave(float seconds, int rate, float amplitude);

}  // namespace fixtures
