// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Encoding pictures as complete image files (PNG, JPEG, BMP, uncompressed 32-bit DDS).
#pragma once

#include <cstdint>
#include <vector>

#include "raster.h"

namespace ag {

std::vector<uint8_t> EncodePng(const Image& img);                    ///< RGBA
std::vector<uint8_t> EncodeJpg(const Image& img, int quality = 90);  ///< RGB on black
/// 24-bit RGB on black; with `alpha` 32-bit with its alpha (a V4 header, as SDL_LoadBMP reads).
std::vector<uint8_t> EncodeBmp(const Image& img, bool alpha = false);
/// Uncompressed DDS, A8R8G8B8 (32 bits with alpha), one mip level.
std::vector<uint8_t> EncodeDds(const Image& img);

}  // namespace ag
