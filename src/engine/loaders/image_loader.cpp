// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "engine/loaders/image_loader.h"

#include <algorithm>

#include <cstring>

#include "engine/loaders/file_bytes.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#include <stb_image.h>

namespace engine {
namespace {

void MarkAlpha(ImageData* out) {
    out->hasAlpha = false;
    for (size_t i = 3; i < out->rgba.size(); i += 4) {
        if (out->rgba[i] != 255) {
            out->hasAlpha = true;
            return;
        }
    }
}

// Position and width of a channel mask in a little-endian pixel of `bytes` bytes: the mask
// must cover one whole byte.
bool MaskByte(uint32_t mask, int bytes, int* index) {
    // At 3 bytes, 0x00FF0000 gives index 2 and 0xFF000000 fits none; a mask such as 0xF800, which
    // covers part of a byte, is refused too.
    for (int b = 0; b < bytes; ++b) {
        if (mask == (0xFFu << (8 * b))) {
            *index = b;
            return true;
        }
    }
    return false;
}

}  // namespace

// Takes the header in file order, so each read depends on the ones before it having moved the
// reader. out is not touched until the pixel data is known to be there in full.
bool DecodeDds(const uint8_t* data, size_t size, ImageData* out, std::string* error) {
    ByteReader r(data, size);
    const uint8_t* magic;
    uint32_t headerSize, flags, height, width, pitch, depth, mips;
    if (!r.Bytes(4, &magic) || std::memcmp(magic, "DDS ", 4) != 0) {
        *error = "not a DDS file";
        return false;
    }
    if (!r.U32(&headerSize) || !r.U32(&flags) || !r.U32(&height) || !r.U32(&width) || !r.U32(&pitch) ||
        !r.U32(&depth) || !r.U32(&mips) || headerSize != 124) {
        *error = "DDS header is cut short or damaged";
        return false;
    }
    // Unchecked, yet a short file is still refused: a failed Skip moves nothing, and the 32 bytes
    // read and 20 skipped next need more than the fewer than 44 left.
    r.Skip(44);  // reserved words
    uint32_t pfSize, pfFlags, fourCc, bitCount, masks[4];
    if (!r.U32(&pfSize) || !r.U32(&pfFlags) || !r.U32(&fourCc) || !r.U32(&bitCount) || !r.U32(&masks[0]) ||
        !r.U32(&masks[1]) || !r.U32(&masks[2]) || !r.U32(&masks[3]) || pfSize != 32) {
        *error = "DDS pixel format is damaged";
        return false;
    }
    if (!r.Skip(20)) {  // caps words
        *error = "DDS header is cut short";
        return false;
    }
    constexpr uint32_t kFourCc = 0x4, kRgb = 0x40, kAlphaPixels = 0x1;
    if ((pfFlags & kFourCc) || !(pfFlags & kRgb)) {
        *error = "compressed or non-RGB DDS is not supported";
        return false;
    }
    if (bitCount != 24 && bitCount != 32) {
        *error = "DDS of " + std::to_string(bitCount) + " bits per pixel is not supported";
        return false;
    }
    // Checked before the sides are multiplied: 8192 x 8192 at 4 bytes is 256 MiB, which keeps the
    // products below in range.
    if (width == 0 || height == 0 || width > uint32_t(kMaxImageSide) || height > uint32_t(kMaxImageSide)) {
        *error = "DDS size out of range";
        return false;
    }
    const int bytes = int(bitCount / 8);
    // ai stays -1 when the file declares no alpha or gives it an empty mask; each pixel then gets
    // 255, and the fourth byte of a 32-bit pixel is ignored.
    int ri, gi, bi, ai = -1;
    if (!MaskByte(masks[0], bytes, &ri) || !MaskByte(masks[1], bytes, &gi) || !MaskByte(masks[2], bytes, &bi)) {
        *error = "DDS channel masks are not whole bytes";
        return false;
    }
    if ((pfFlags & kAlphaPixels) && masks[3] != 0 && !MaskByte(masks[3], bytes, &ai)) {
        *error = "DDS alpha mask is not a whole byte";
        return false;
    }
    const size_t row = size_t(width) * size_t(bytes);
    const uint8_t* pixels;
    if (!r.Bytes(row * height, &pixels)) {
        *error = "DDS pixel data is cut short";
        return false;
    }
    out->width = int(width);
    out->height = int(height);
    out->rgba.resize(size_t(width) * height * 4);
    uint8_t* dst = out->rgba.data();
    for (size_t i = 0, n = size_t(width) * height; i < n; ++i) {
        const uint8_t* p = pixels + i * bytes;
        dst[0] = p[ri];
        dst[1] = p[gi];
        dst[2] = p[bi];
        dst[3] = ai >= 0 ? p[ai] : 255;
        dst += 4;
    }
    MarkAlpha(out);
    return true;
}

bool DecodeImage(const uint8_t* data, size_t size, ImageData* out, std::string* error) {
    // The minimum also keeps the 4-byte magic comparison below within the data.
    if (!data || size < 8) {
        *error = "image data too short";
        return false;
    }
    if (std::memcmp(data, "DDS ", 4) == 0) return DecodeDds(data, size, out, error);
    // stb_image takes the length as an int.
    if (size > size_t(INT32_MAX)) {
        *error = "image too large";
        return false;
    }
    int w = 0, h = 0, comp = 0;
    // Reads the dimensions without decoding the pixels, so an oversized picture is refused before
    // memory for them is taken.
    if (!stbi_info_from_memory(data, int(size), &w, &h, &comp)) {
        *error = stbi_failure_reason() ? stbi_failure_reason() : "unknown image format";
        return false;
    }
    if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) {
        *error = "image size out of range";
        return false;
    }
    // The 4 asks for RGBA whatever the file holds, so comp is not needed; the buffer comes from
    // stb_image and is copied, then freed.
    stbi_uc* pixels = stbi_load_from_memory(data, int(size), &w, &h, &comp, 4);
    if (!pixels) {
        *error = stbi_failure_reason() ? stbi_failure_reason() : "image could not be decoded";
        return false;
    }
    out->width = w;
    out->height = h;
    out->rgba.assign(pixels, pixels + size_t(w) * h * 4);
    stbi_image_free(pixels);
    MarkAlpha(out);
    return true;
}

bool LoadImageFile(const std::string& path, ImageData* out, std::string* error) {
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path, kMaxImageFileBytes, &bytes, error)) return false;
    return DecodeImage(bytes.data(), bytes.size(), out, error);
}

void HalveImage(const ImageData& in, ImageData* out) {
    const int w = std::max(1, in.width / 2), h = std::max(1, in.height / 2);
    out->width = w;
    out->height = h;
    out->hasAlpha = in.hasAlpha;
    out->rgba.resize(size_t(w) * size_t(h) * 4);
    // A picture without enough pixels for its stated size gives a fully transparent black level
    // rather than a read past its end.
    if (in.width <= 0 || in.height <= 0 || in.rgba.size() < size_t(in.width) * in.height * 4) {
        std::fill(out->rgba.begin(), out->rgba.end(), uint8_t(0));
        return;
    }
    const size_t row = size_t(in.width) * 4;
    for (int y = 0; y < h; ++y) {
        // The clamps matter only for a side of 1, where both samples fall on the same row or
        // column. A width of 5 gives 2 texels from columns 0 to 3; column 4 is left out.
        const uint8_t* top = in.rgba.data() + size_t(std::min(2 * y, in.height - 1)) * row;
        const uint8_t* bottom = in.rgba.data() + size_t(std::min(2 * y + 1, in.height - 1)) * row;
        uint8_t* to = out->rgba.data() + size_t(y) * w * 4;
        for (int x = 0; x < w; ++x) {
            const size_t left = size_t(std::min(2 * x, in.width - 1)) * 4;
            const size_t right = size_t(std::min(2 * x + 1, in.width - 1)) * 4;
            // Halves round up at each of the three steps: 1 and 2 on top give 2, 0 and 0 below
            // give 0, and those two give 1. Alpha is averaged like the colours.
            for (int c = 0; c < 4; ++c)
                to[x * 4 + c] = uint8_t((((top[left + c] + top[right + c] + 1) >> 1) +
                                         ((bottom[left + c] + bottom[right + c] + 1) >> 1) + 1) >>
                                        1);
        }
    }
}

bool ImageInkBox(const ImageData& image, float box[4]) {
    if (image.width <= 0 || image.height <= 0) return false;
    // Starts inside out, so the first pixel found sets all four bounds; x1 still at -1 means no
    // pixel qualified, and box is left untouched.
    int x0 = image.width, y0 = image.height, x1 = -1, y1 = -1;
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* row = image.rgba.data() + size_t(y) * size_t(image.width) * 4;
        for (int x = 0; x < image.width; ++x) {
            if (row[size_t(x) * 4 + 3] < 128) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return false;
    // The box runs along pixel edges, hence the + 1 on the far side: columns 1 and 2 of a picture
    // 4 wide give u from 0.25 to 0.75.
    box[0] = float(x0) / float(image.width);
    box[1] = float(y0) / float(image.height);
    box[2] = float(x1 + 1) / float(image.width);
    box[3] = float(y1 + 1) / float(image.height);
    return true;
}

void ImageInkCells(const ImageData& image, uint16_t cells[16]) {
    for (int i = 0; i < 16; ++i) cells[i] = 0;
    if (image.width <= 0 || image.height <= 0) return;
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* row = image.rgba.data() + size_t(y) * size_t(image.width) * 4;
        // At most 15, as y is below the height: row 99 of 100 gives 1584 / 100 = 15. Columns are
        // mapped to bits the same way.
        const int cy = y * 16 / image.height;
        for (int x = 0; x < image.width; ++x)
            if (row[size_t(x) * 4 + 3] >= 128) cells[cy] = uint16_t(cells[cy] | (1u << (x * 16 / image.width)));
    }
}

}  // namespace engine
