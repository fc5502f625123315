// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Opens the engine on the given backends in a new window, at the display of the default
// settings (windowed; 800 x 600 x 32 for full screen). *window receives the window either way.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/engine.h"
#include "engine/internal/backend.h"
#include "platform/platform.h"

inline bool OpenEngineOn(std::unique_ptr<engine::RenderBackend> render, std::unique_ptr<engine::SoundBackend> sound,
                         int32_t* window) {
    engine::UseBackends(std::move(render), std::move(sound));
    *window = platform::CreateWindow(platform::WindowDesc{});
    const int32_t block[6] = {0, 0, 15360000, 0, 0, -1};
    return i3ImpactOpen(*window, 0) && i3ImpactSettings(block);
}
