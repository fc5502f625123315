// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The ".wid" font decoder on arbitrary bytes, and a line of text through what it built.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/loaders/font_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::FontData font;
    std::string error;
    if (engine::DecodeFont(data, size, &font, &error)) {
        char line[257];
        for (int c = 0; c < 256; ++c) line[c] = char(c == 0 ? ' ' : c);
        line[256] = 0;
        engine::TextAdvance(font, line, 1.0f, 0.5f);
    }
    return 0;
}
