// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The body shape readers (".spg" moving bodies, ".ply" static ones) on arbitrary text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/physics/shape_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    engine::physics::ShapeSet spg, ply;
    if (engine::physics::ParseSpg(text, &spg, &error)) {
        spg.Area();
        spg.NarrowestWidth();
    }
    if (engine::physics::ParsePly(text, &ply, &error)) {
        ply.Area();
        ply.NarrowestWidth();
    }
    return 0;
}
