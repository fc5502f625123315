// Encoding pictures as complete image files (PNG, JPEG, BMP, uncompressed 32-bit DDS).
#pragma once

#include <cstdint>
#include <vector>

#include "raster.h"

namespace ag {

std::vector<uint8_t> EncodePng(const Image& img);                ///< RGBA
std::vector<uint8_t> EncodeJpg(const Image& img, int quality = 90);  ///< RGB on black
std::vector<uint8_t> EncodeBmp(const Image& img);                ///< 24-bit RGB on black
/// Uncompressed DDS, A8R8G8B8 (32 bits with alpha), one mip level.
std::vector<uint8_t> EncodeDds(const Image& img);

}  // namespace ag
