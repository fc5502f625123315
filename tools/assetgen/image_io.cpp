// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "image_io.h"

#include <cmath>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace ag {
namespace {

// Turns float images into the bytes of complete picture files, held in memory. Pixels flattens an
// image into rows of 8-bit channels, each limited to 0..1 and rounded, so 0.5 becomes 128. The
// PNG, JPEG and BMP encoders pass that buffer to stb_image_write, which hands the file back
// through Append, while EncodeDds writes its header and pixels itself.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

// Four channels keep colour and alpha apart. Otherwise three are written with the colour
// multiplied by alpha, which lays the picture on black: red 1.0 at alpha 0.5 gives 128.
std::vector<uint8_t> Pixels(const Image& img, int comp) {
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(img.W()) * img.H() * comp);
    for (int y = 0; y < img.H(); ++y)
        for (int x = 0; x < img.W(); ++x) {
            const Color& c = img.At(x, y);
            if (comp == 4) {
                out.push_back(Byte(c.r));
                out.push_back(Byte(c.g));
                out.push_back(Byte(c.b));
                out.push_back(Byte(c.a));
            } else {
                out.push_back(Byte(c.r * c.a));
                out.push_back(Byte(c.g * c.a));
                out.push_back(Byte(c.b * c.a));
            }
        }
    return out;
}

// The library may deliver a file in several pieces, so each is added at the end. The context is
// the vector whose address the encoder passed.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* p = static_cast<const uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}

// Lowest byte first whatever the host's byte order: 124 becomes 7C 00 00 00.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> EncodePng(const Image& img) {
    const auto px = Pixels(img, 4);
    std::vector<uint8_t> out;
    // A setting of this file's private copy of the library, made before the call because the
    // encoder reads it there.
    stbi_write_png_compression_level = 9;
    stbi_write_png_to_func(Append, &out, img.W(), img.H(), 4, px.data(), img.W() * 4);
    return out;
}

std::vector<uint8_t> EncodeJpg(const Image& img, int quality) {
    const auto px = Pixels(img, 3);
    std::vector<uint8_t> out;
    stbi_write_jpg_to_func(Append, &out, img.W(), img.H(), 3, px.data(), quality);
    return out;
}

std::vector<uint8_t> EncodeBmp(const Image& img, bool alpha) {
    // One channel count feeds both Pixels and the library, which have to agree on the bytes per
    // pixel.
    const int comp = alpha ? 4 : 3;
    const auto px = Pixels(img, comp);
    std::vector<uint8_t> out;
    stbi_write_bmp_to_func(Append, &out, img.W(), img.H(), comp, px.data());
    return out;
}

std::vector<uint8_t> EncodeDds(const Image& img) {
    // The mark and the 124 header bytes put the first pixel at offset 128; a field added or
    // dropped would shift everything after it.
    std::vector<uint8_t> out{'D', 'D', 'S', ' '};
    PutU32(out, 124);                             // header size
    PutU32(out, 0x1 | 0x2 | 0x4 | 0x8 | 0x1000);  // caps, height, width, pitch, pixel format
    PutU32(out, static_cast<uint32_t>(img.H()));
    PutU32(out, static_cast<uint32_t>(img.W()));
    PutU32(out, static_cast<uint32_t>(img.W() * 4));  // pitch
    PutU32(out, 0);                                   // depth
    PutU32(out, 0);                                   // mip count
    for (int i = 0; i < 11; ++i) PutU32(out, 0);      // reserved
    PutU32(out, 32);                                  // pixel format size
    PutU32(out, 0x40 | 0x1);                          // RGB with alpha
    PutU32(out, 0);                                   // fourCC
    PutU32(out, 32);                                  // bits
    // Red, green, blue and alpha masks. Stored lowest byte first, they mean the byte order B, G,
    // R, A, which the pixel loop has to match.
    PutU32(out, 0x00FF0000);
    PutU32(out, 0x0000FF00);
    PutU32(out, 0x000000FF);
    PutU32(out, 0xFF000000);
    PutU32(out, 0x1000);  // caps: texture
    for (int i = 0; i < 4; ++i) PutU32(out, 0);
    for (int y = 0; y < img.H(); ++y)
        for (int x = 0; x < img.W(); ++x) {
            const Color& c = img.At(x, y);
            out.push_back(Byte(c.b));
            out.push_back(Byte(c.g));
            out.push_back(Byte(c.r));
            out.push_back(Byte(c.a));
        }
    return out;
}

}  // namespace ag
