// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The level file reader on arbitrary bytes: every level the file claims, up to a bound.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/internal/level_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> file(data, data + size);
    const int32_t count = LevelFileCount(file);
    // Level numbers outside the file's own count must be refused just as safely.
    const int32_t last = count < 0 ? 2 : (count > 64 ? 64 : count + 1);
    for (int32_t level = -1; level <= last; ++level) {
        TParsedLevel parsed;
        ParseLevel(file, level, &parsed);
    }
    return 0;
}
