// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "fixtures.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "temp_folder.h"

namespace fixtures {

// Builds test assets in memory as strings or byte vectors, which WriteText and WriteBytes then put
// on disk, usually under a TempDir. The image encoders take tightly packed RGBA in the layout
// Pixels produces; the DDS, font and WAVE builders assemble their headers field by field through
// the little-endian Put helpers, so the order of those calls is the file format. A TempDir without
// a folder throws here, which means its destructor does not run on an empty path.
TempDir::TempDir() : path_(MakeTempFolder("bm_render_")) {
    if (path_.empty()) throw std::runtime_error("no temporary folder");
}

TempDir::~TempDir() {
    std::error_code ec;
    // Passing ec keeps a failed delete from throwing out of the destructor, which would end the
    // test program.
    std::filesystem::remove_all(path_, ec);
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    // Binary mode, or Windows would write each 0x0A byte as two bytes and corrupt the images.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads raw characters without skipping whitespace; a file that can't be opened gives an empty
    // vector.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::vector<uint8_t> Pixels(int w, int h, uint8_t alpha) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            // Wraps past 255 from x = 7 on (280 becomes 24), so colours only rise steadily in
            // pictures up to 7 pixels wide.
            p[0] = uint8_t(x * 40);
            p[1] = uint8_t(y * 40);
            p[2] = 200;
            p[3] = alpha;
        }
    return px;
}

namespace {
// The stb writers may hand over a file in several pieces, so each one is added to the end of the
// vector passed as context.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}
void Put32(std::vector<uint8_t>* out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out->push_back(uint8_t(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>* out, uint16_t v) {
    out->push_back(uint8_t(v));
    out->push_back(uint8_t(v >> 8));
}
void PutF(std::vector<uint8_t>* out, float f) {
    uint32_t v;
    // Copies the float's bits rather than its value: 16.0f goes out as the bytes 00 00 80 41.
    std::memcpy(&v, &f, 4);
    Put32(out, v);
}
}  // namespace

std::vector<uint8_t> EncodePng(int w, int h, const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> out;
    stbi_write_png_to_func(Append, &out, w, h, 4, rgba.data(), w * 4);
    return out;
}

std::vector<uint8_t> EncodeBmp(int w, int h, const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> out;
    stbi_write_bmp_to_func(Append, &out, w, h, 4, rgba.data());
    return out;
}

std::vector<uint8_t> EncodeJpg(int w, int h, const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> out;
    stbi_write_jpg_to_func(Append, &out, w, h, 4, rgba.data(), 95);
    return out;
}

std::vector<uint8_t> EncodeDds(int w, int h, const std::vector<uint8_t>& rgba, int bits) {
    std::vector<uint8_t> out = {'D', 'D', 'S', ' '};
    // The header's size, not counting the four magic bytes: 31 fields of 4 bytes. Adding or
    // dropping a Put32 below shifts the pixels away from offset 128, where a reader expects them.
    Put32(&out, 124);
    Put32(&out, 0x1 | 0x2 | 0x4 | 0x1000 | 0x8);  // caps, height, width, pixel format, pitch
    Put32(&out, uint32_t(h));
    Put32(&out, uint32_t(w));
    Put32(&out, uint32_t(w * bits / 8));
    Put32(&out, 0);
    Put32(&out, 1);
    for (int i = 0; i < 11; ++i) Put32(&out, 0);
    Put32(&out, 32);
    Put32(&out, bits == 32 ? 0x41u : 0x40u);
    Put32(&out, 0);
    Put32(&out, uint32_t(bits));
    Put32(&out, 0x00FF0000);
    Put32(&out, 0x0000FF00);
    Put32(&out, 0x000000FF);
    Put32(&out, bits == 32 ? 0xFF000000u : 0u);
    Put32(&out, 0x1000);
    for (int i = 0; i < 4; ++i) Put32(&out, 0);
    for (size_t i = 0; i < size_t(w) * h; ++i) {
        // Blue goes first because the masks above put red in the third byte of a little-endian
        // pixel.
        out.push_back(rgba[i * 4 + 2]);
        out.push_back(rgba[i * 4 + 1]);
        out.push_back(rgba[i * 4 + 0]);
        if (bits == 32) out.push_back(rgba[i * 4 + 3]);
    }
    return out;
}

std::string QuadMeshX() {
    return R"(xof 0302txt 0064
Mesh Quad {
 4;
 -0.5;-0.5;0.0;,
 0.5;-0.5;0.0;,
 0.5;0.5;0.0;,
 -0.5;0.5;0.0;;
 2;
 3;0,2,1;,
 3;0,3,2;;
 MeshNormals {
  1;
  0.0;0.0;-1.0;;
  2;
  3;0,0,0;,
  3;0,0,0;;
 }
 MeshTextureCoords {
  4;
  0.0;1.0;,
  1.0;1.0;,
  1.0;0.0;,
  0.0;0.0;;
 }
}
)";
}

std::string TwoPartMeshX() {
    return QuadMeshX() + R"(
Mesh Raised {
 3;
 0.0;5.0;0.0;,
 1.0;5.0;0.0;,
 0.0;6.0;0.0;;
 1;
 3;0,2,1;;
}
)";
}

std::string CubeMeshX() {
    std::string s = "xof 0302txt 0064\nMesh Cube {\n 8;\n";
    // The bits of i choose the corner: bit 0 is x, bit 1 y, bit 2 z, so 5 is (1,-1,1). The faces
    // below rely on this numbering. The last corner ends in ";;" to close the list.
    for (int i = 0; i < 8; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, " %d.0;%d.0;%d.0;%s\n", (i & 1) ? 1 : -1, (i & 2) ? 1 : -1, (i & 4) ? 1 : -1,
                      i == 7 ? ";" : ",");
        s += line;
    }
    // Faces as seen from outside, clockwise.
    s += R"( 12;
 3;0,2,3;, 3;0,3,1;,
 3;4,5,7;, 3;4,7,6;,
 3;0,1,5;, 3;0,5,4;,
 3;2,6,7;, 3;2,7,3;,
 3;0,4,6;, 3;0,6,2;,
 3;1,3,7;, 3;1,7,5;;
}
)";
    return s;
}

std::string SkinnedMeshX() {
    // A quaternion holds half the angle: 90 degrees about y needs cos 45 for w and sin 45 for y,
    // both 0.7071.
    const float h = std::sqrt(0.5f);
    char rot[128];
    std::snprintf(rot, sizeof rot, "%f,0.000000,%f,0.000000", h, h);  // w, x, y, z
    std::string s = R"(xof 0302txt 0064
Frame Root {
 FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,0.0,0.0,1.0;; }
 Frame Bone {
  FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,0.0,0.0,1.0;; }
 }
 Mesh Bar {
  3;
  0.0;0.0;0.0;,
  0.0;0.5;0.0;,
  0.0;0.0;2.0;;
  1;
  3;0,1,2;;
  XSkinMeshHeader { 1; 1; 1; }
  SkinWeights {
   "Bone";
   3;
   0,1,2;
   1.0,1.0,1.0;
   1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,0.0,0.0,1.0;;
  }
 }
}
AnimationSet Turn {
 Animation {
  {Bone}
  AnimationKey {
   0;
   2;
   0;4;1.000000,0.000000,0.000000,0.000000;;,
   100;4;)";
    s += rot;
    s += R"(;;;
  }
 }
}
)";
    return s;
}

std::vector<uint8_t> WidFont(int first, int count) {
    // Cells are 10 wide but only 8 columns are filled, leaving a clear gap between glyphs. The
    // width is stored in 16 bits, so count can't go above 6553.
    const int cell = 10, aw = cell * count, ah = 10;
    std::vector<uint8_t> grey(size_t(aw) * ah * 4, 0);
    for (int g = 0; g < count; ++g)
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 8; ++x) {
                uint8_t* p = &grey[(size_t(y) * aw + g * cell + x) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = 255;
            }
    std::vector<uint8_t> png = EncodePng(aw, ah, grey);
    std::vector<uint8_t> out = {'W', 'I', 'D', '1'};
    Put16(&out, uint16_t(aw));
    Put16(&out, uint16_t(ah));
    PutF(&out, 16.0f);
    PutF(&out, 12.0f);
    PutF(&out, -4.0f);
    Put16(&out, uint16_t(first));
    Put16(&out, uint16_t(count));
    for (int g = 0; g < count; ++g) {
        // The glyph's rectangle in atlas pixels comes first: glyph 2 spans x 20 to 28 and y 0 to
        // 10. The last value is the advance of 6.
        PutF(&out, float(g * cell));
        PutF(&out, 0);
        PutF(&out, float(g * cell + 8));
        PutF(&out, 10);
        PutF(&out, 0);
        PutF(&out, -10);
        PutF(&out, 6);
    }
    Put32(&out, uint32_t(png.size()));
    out.insert(out.end(), png.begin(), png.end());
    return out;
}

std::vector<uint8_t> SineWave(float seconds, int rate, float amplitude) {
    const uint32_t samples = uint32_t(seconds * rate);
    std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
    // Counts what follows this field: 4 bytes of "WAVE", 24 of format chunk, 8 of data chunk
    // header, then 2 per sample.
    Put32(&out, 36 + samples * 2);
    for (char c : std::string("WAVEfmt ")) out.push_back(uint8_t(c));
    Put32(&out, 16);
    Put16(&out, 1);
    Put16(&out, 1);
    Put32(&out, uint32_t(rate));
    Put32(&out, uint32_t(rate * 2));
    Put16(&out, 2);
    Put16(&out, 16);
    for (char c : std::string("data")) out.push_back(uint8_t(c));
    Put32(&out, samples * 2);
    for (uint32_t i = 0; i < samples; ++i)
        Put16(&out, uint16_t(int16_t(std::lround(amplitude * 30000 * std::sin(i * 0.0628)))));
    return out;
}

}  // namespace fixtures
