// The backends that draw and play for real: OpenGL 3.3 core on the platform window's SDL
// context, and SDL2_mixer for sound. Install them with engine::UseBackends before
// i3ImpactOpen; the headless ones (backend.h) are used otherwise.
#pragma once

#include <memory>

#include "engine/backend.h"

namespace engine {

/// A renderer that needs a display: Open fails (false) without one.
std::unique_ptr<RenderBackend> CreateGlRender();
/// Sound through SDL2_mixer; without an audio device it runs silent after one warning.
std::unique_ptr<SoundBackend> CreateMixerSound();

}  // namespace engine

// Callable unqualified as well (the shell names them either way).
using engine::CreateGlRender;
using engine::CreateMixerSound;
