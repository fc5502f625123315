// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The DDS decoder on arbitrary bytes; a decoded image must hold exactly its pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/loaders/image_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::ImageData image;
    std::string error;
    if (engine::DecodeDds(data, size, &image, &error) &&
        image.rgba.size() != size_t(image.width) * size_t(image.height) * 4)
        std::abort();
    return 0;
}
