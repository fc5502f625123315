// Images for textures: JPEG, PNG, BMP (stb_image) and uncompressed 24/32-bit DDS (our own
// parser), decoded to 8-bit RGBA, rows top to bottom.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct ImageData {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  ///< width * height * 4 bytes
    bool hasAlpha = false;      ///< some pixel is not fully opaque
};

/// Largest side accepted; bigger images are treated as broken.
constexpr int kMaxImageSide = 8192;
/// Largest image file read: an uncompressed picture of 4096 x 4096 and some; a bigger one is
/// refused before it is read.
constexpr uint64_t kMaxImageFileBytes = uint64_t(80) << 20;

/// Decodes a complete image file held in memory. On failure *error says why.
bool DecodeImage(const uint8_t* data, size_t size, ImageData* out, std::string* error);
bool LoadImageFile(const std::string& path, ImageData* out, std::string* error);

/// The next smaller mip level of `in`: half the size (at least 1 x 1), each texel the mean of
/// the 2 x 2 texels it covers, each pair rounded as a linear filter halfway between texels
/// does (an odd last row or column is left out). Building the
/// chain here spares the driver's own mipmap pass, which a software rasteriser must first
/// compile (a fifth of a second before the first picture).
void HalveImage(const ImageData& in, ImageData* out);

/// The DDS part on its own: uncompressed RGB (24-bit) or RGBA/RGBX (32-bit) with any byte
/// masks; block-compressed and DX10 files are refused.
bool DecodeDds(const uint8_t* data, size_t size, ImageData* out, std::string* error);

}  // namespace engine
