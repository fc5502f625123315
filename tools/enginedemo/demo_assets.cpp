// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "demo_assets.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_easy_font.h>
#include <stb_image_write.h>

namespace demo {
namespace {

// Builds a handful of meshes, pictures and a font in memory and saves them as files. The mesh
// texts pass through WriteText, while the DDS picture and the font are packed byte by byte with
// the Put helpers, and all of these end in Write, which counts a short write or a failed close as
// failure. Png hands its pixels straight to stb_image_write instead. WriteDemoAssets runs the
// writers one after another and stops at the first that fails.
bool Write(const std::string& path, const void* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

bool WriteText(const std::string& path, const std::string& text) { return Write(path, text.data(), text.size()); }

// Matches the callback type of stbi_write_png_to_func, with the target vector passed as `context`.
// It adds to the end and never clears, so the PNG comes out whole even if it arrives in several
// pieces.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

// Low byte first, whatever the byte order of the machine: the atlas width 256 is stored as 00 01.
void Put16(std::vector<uint8_t>* out, uint16_t v) {
    out->push_back(uint8_t(v));
    out->push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>* out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out->push_back(uint8_t(v >> (8 * i)));
}
// Stores the float's bit pattern, not its rounded value: 24.0f has the bits 0x41C00000 and is
// written as 00 00 C0 41. memcpy reads those bits without breaking the aliasing rules.
void PutF(std::vector<uint8_t>* out, float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    Put32(out, v);
}

// A unit square in the z = 0 plane whose four corners share one normal towards -z. The v
// coordinate runs downwards, so the corners at y = -0.5 have v = 1.
const char kQuad[] = R"(xof 0302txt 0064
Mesh Quad {
 4;
 -0.5;-0.5;0.0;, 0.5;-0.5;0.0;, 0.5;0.5;0.0;, -0.5;0.5;0.0;;
 2;
 3;0,2,1;, 3;0,3,2;;
 MeshNormals { 1; 0.0;0.0;-1.0;; 2; 3;0,0,0;, 3;0,0,0;; }
 MeshTextureCoords { 4; 0.0;1.0;, 1.0;1.0;, 1.0;0.0;, 0.0;0.0;; }
}
)";

// A cube of side 1 with its own normals and uvs per face (24 vertices).
std::string Cube() {
    // Each face has a normal n and two edge directions u and v. In all six rows u x v equals -n,
    // which is why one index order below gives every face the same winding; a new or changed row
    // must keep this.
    struct Face {
        float n[3], u[3], v[3];
    } faces[] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    std::string pos, nor, uv, idx;
    char buf[160];
    int k = 0;
    for (const Face& f : faces) {
        const float corners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        for (const auto& c : corners) {
            float p[3];
            // Half a unit out along the normal, then to the corner along u and v. The first corner
            // of the first face is (0,0,-0.5) + (-0.5,0,0) + (0,-0.5,0) = (-0.5,-0.5,-0.5).
            for (int i = 0; i < 3; ++i) p[i] = f.n[i] * 0.5f + f.u[i] * c[0] + f.v[i] * c[1];
            // `k` counts vertices over all faces, so 23 is the last one; the list must end there
            // with a semicolon, where the other entries have a comma.
            std::snprintf(buf, sizeof buf, " %.3f;%.3f;%.3f;%s", p[0], p[1], p[2], k == 23 ? ";\n" : ",\n");
            pos += buf;
            std::snprintf(buf, sizeof buf, " %.1f;%.1f;%.1f;%s", f.n[0], f.n[1], f.n[2], k == 23 ? ";\n" : ",\n");
            nor += buf;
            std::snprintf(buf, sizeof buf, " %.1f;%.1f;%s", c[0] + 0.5f, 0.5f - c[1], k == 23 ? ";\n" : ",\n");
            uv += buf;
            ++k;
        }
        // The four corners just written start at k - 4: the second face has b = 4 and the
        // triangles 4,6,5 and 4,7,6.
        const int b = k - 4;
        const bool last = k == 24;
        // Clockwise seen from outside.
        std::snprintf(buf, sizeof buf, " 3;%d,%d,%d;, 3;%d,%d,%d;%s\n", b, b + 2, b + 1, b, b + 3, b + 2,
                      last ? ";" : ",");
        idx += buf;
    }
    // The same index text serves the faces and the normals, because every vertex has its own
    // normal at the same position in the list.
    return "xof 0302txt 0064\nMesh Cube {\n 24;\n" + pos + " 12;\n" + idx + " MeshNormals {\n 24;\n" + nor + " 12;\n" +
           idx + " }\n MeshTextureCoords {\n 24;\n" + uv + " }\n}\n";
}

bool Png(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba) {
    return stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4) != 0;
}

std::vector<uint8_t> Checker(int size) {
    std::vector<uint8_t> px(size_t(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            uint8_t* p = &px[(size_t(y) * size + x) * 4];
            // Squares of 8 pixels: (0,0) and (8,8) give even sums and are light, (8,0) gives 1 and
            // is dark.
            const bool light = ((x / 8) + (y / 8)) % 2 == 0;
            p[0] = light ? 240 : 60;
            p[1] = light ? 200 : 90;
            p[2] = light ? 90 : 160;
            p[3] = 255;
        }
    return px;
}

// A soft round spot: white, fading out to the rim (for particles and the faded glass).
std::vector<uint8_t> Spot(int size, uint8_t r, uint8_t g, uint8_t b, bool alphaOnly) {
    std::vector<uint8_t> px(size_t(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            // Distance from the centre, measured at pixel centres on a scale of -1 to 1. Beyond
            // the rim the difference is negative, and without the clamp its conversion to a byte
            // would be undefined.
            const float f = std::fmax(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
            uint8_t* p = &px[(size_t(y) * size + x) * 4];
            p[0] = r;
            p[1] = g;
            p[2] = b;
            p[3] = alphaOnly ? uint8_t(255 * f) : 255;
        }
    return px;
}

bool Dds(const std::string& path, int size, const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> out = {'D', 'D', 'S', ' '};
    // The 7 words here, 11 zeros, 8 format words, 1 more word and 4 zeros make 31 words, or 124
    // bytes, the size given in the first word. Adding or dropping a word shifts the pixels.
    const uint32_t header[] = {124, 0x100F, uint32_t(size), uint32_t(size), uint32_t(size * 4), 0, 1};
    for (uint32_t v : header) Put32(&out, v);
    for (int i = 0; i < 11; ++i) Put32(&out, 0);
    const uint32_t format[] = {32, 0x41, 0, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
    for (uint32_t v : format) Put32(&out, v);
    Put32(&out, 0x1000);
    for (int i = 0; i < 4; ++i) Put32(&out, 0);
    // Pixels come in as red, green, blue, alpha. The masks above put blue in the lowest byte of a
    // little-endian word, so red and blue change places.
    for (size_t i = 0; i < rgba.size(); i += 4) out.insert(out.end(), {rgba[i + 2], rgba[i + 1], rgba[i], rgba[i + 3]});
    return Write(path, out.data(), out.size());
}

// A .wid font drawn from stb_easy_font's strokes, twice their size: cells of 16 x 24 pixels.
bool Font(const std::string& path) {
    const int first = 32, count = 95, cell = 16, cellH = 24, perRow = 16;
    // Rounded up to whole rows: 95 glyphs at 16 a row need 6 rows, so the atlas is 256 x 144.
    const int aw = cell * perRow, ah = cellH * ((count + perRow - 1) / perRow);
    std::vector<uint8_t> atlas(size_t(aw) * ah * 4, 0);
    std::vector<uint8_t> out = {'W', 'I', 'D', '1'};
    Put16(&out, uint16_t(aw));
    Put16(&out, uint16_t(ah));
    PutF(&out, 24.0f);  // pixel height
    PutF(&out, 18.0f);  // ascent
    PutF(&out, -6.0f);  // descent
    Put16(&out, uint16_t(first));
    Put16(&out, uint16_t(count));
    static char quads[64 * 270];
    for (int g = 0; g < count; ++g) {
        const int cx = (g % perRow) * cell, cy = (g / perRow) * cellH;
        char text[2] = {char(first + g), 0};
        unsigned char colour[4] = {255, 255, 255, 255};
        const int n = stb_easy_font_print(0, 0, text, colour, quads, sizeof quads);
        for (int q = 0; q < n; ++q) {
            // Every quad is 4 vertices of 16 bytes: x, y, z and a colour. As floats, v[0] and v[1]
            // are the first corner, and v[8] and v[9] the third, diagonally opposite.
            const float* v = reinterpret_cast<const float*>(quads + q * 64);
            const int x0 = int(v[0] * 2), y0 = int(v[1] * 2), x1 = int(v[8] * 2), y1 = int(v[9] * 2);
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const int px = cx + 1 + x, py = cy + 2 + y;
                    if (px < 0 || py < 0 || px >= aw || py >= ah) continue;
                    uint8_t* p = &atlas[(size_t(py) * aw + px) * 4];
                    p[0] = p[1] = p[2] = p[3] = 255;
                }
        }
        const float advance = float(stb_easy_font_width(text) * 2);
        const float rec[7] = {float(cx), float(cy), float(cx + cell), float(cy + cellH), -1, -20, advance};
        for (float f : rec) PutF(&out, f);
    }
    // Encoded into memory first, because its length has to be written in front of it.
    std::vector<uint8_t> png;
    stbi_write_png_to_func(Append, &png, aw, ah, 4, atlas.data(), aw * 4);
    Put32(&out, uint32_t(png.size()));
    out.insert(out.end(), png.begin(), png.end());
    return Write(path, out.data(), out.size());
}

}  // namespace

bool WriteDemoAssets(const std::string& folder) {
    const std::string data = folder + "/data";
    // Makes one level only, so `folder` must exist already. The result is not looked at: a
    // directory left from before is fine, and a missing one makes the first write fail.
    mkdir(data.c_str(), 0755);
    return WriteText(data + "/quad.x", kQuad) && WriteText(data + "/cube.x", Cube()) &&
           Png(data + "/checker.png", 64, 64, Checker(64)) &&
           Png(data + "/glass.png", 64, 64, Spot(64, 120, 220, 255, true)) &&
           Png(data + "/badge.png", 64, 64, Spot(64, 255, 180, 40, true)) &&
           Dds(data + "/spark.dds", 32, Spot(32, 255, 255, 255, true)) && Font(data + "/font.wid");
}

}  // namespace demo
