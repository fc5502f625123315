// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The backends that draw and play for real: OpenGL 3.3 core on the platform window's SDL
// context, and SDL2_mixer for sound. Install them with engine::UseBackends before
// i3ImpactOpen; the headless ones (backend.h) are used otherwise.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/internal/backend.h"

namespace engine {

/// A renderer that needs a display: Open fails (false) without one.
std::unique_ptr<RenderBackend> CreateGlRender();
/// Sounds that take this many bytes or more converted to the mixer's format (44.1 kHz,
/// 16-bit stereo) are streamed from their files as they play instead of held whole.
constexpr size_t kStreamSoundsFrom = size_t(2) << 20;
/// Sound through SDL2_mixer; without an audio device it runs silent after one warning.
std::unique_ptr<SoundBackend> CreateMixerSound(size_t streamFrom = kStreamSoundsFrom);

/// Asks the open GL renderer to save the next frame it presents as a PNG at `pngPath`
/// (read from the back buffer before the swap). False when no GL renderer is open (headless
/// runs). Main thread.
bool RequestScreenshot(const std::string& pngPath);

}  // namespace engine

// Callable unqualified as well (the shell names them either way).
using engine::CreateGlRender;
using engine::CreateMixerSound;
using engine::RequestScreenshot;
