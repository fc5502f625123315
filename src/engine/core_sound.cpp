// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Sounds: handles over the sound backend's loaded files.
#include <cmath>

#include "engine/internal/core_state.h"

namespace core = engine::core;
using engine::SoundObject;

namespace {
/// A live sound whose file loaded.
SoundObject* Playable(iHandle h) {
    SoundObject* s = core::Live(core::Get().world.sounds, h);
    return s && s->resource >= 0 ? s : nullptr;
}
}  // namespace

// Yields 0 only when CanCreate refuses; a failed load leaves a negative resource but still returns
// a handle, which Playable then filters out.
iHandle iSoundCreate(const char* path, int32_t flags) {
    if (!core::CanCreate("sound")) return 0;
    core::Core& c = core::Get();
    SoundObject sound;
    sound.source = core::Resolve(path);
    sound.resource = c.sound->Load(sound.source);
    return core::Append(c.world.sounds, std::move(sound));
}

void iSoundPlay(iHandle sound, int32_t loop) {
    SoundObject* s = Playable(sound);
    if (!s) return;
    core::Core& c = core::Get();
    // Leaves a running sound undisturbed, whereas iSoundPlayNow skips this check and passes true
    // as the last argument.
    if (!c.sound->IsPlaying(s->resource)) c.sound->Play(s->resource, loop, false);
}

void iSoundPlayNow(iHandle sound, int32_t loop) {
    if (SoundObject* s = Playable(sound)) core::Get().sound->Play(s->resource, loop, true);
}

void iSoundStop(iHandle sound, int32_t flags) {
    if (SoundObject* s = Playable(sound)) core::Get().sound->Stop(s->resource);
}

void iSoundVolumeSet(iHandle sound, float volume) {
    // Uses Live rather than Playable, so the volume is kept even on a sound whose file did not
    // load.
    SoundObject* s = core::Live(core::Get().world.sounds, sound);
    if (!s) return;
    // NaN would slip through the clamp below, since both of its comparisons are false. Infinity
    // also becomes 0 here, not 1.
    if (!std::isfinite(volume)) volume = 0;
    // Clamps to 0..1: 1.5 is stored as 1, -0.2 as 0.
    s->volume = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
    if (s->resource >= 0) core::Get().sound->SetVolume(s->resource, s->volume);
}

iBool iSoundPlaying(iHandle sound) {
    SoundObject* s = Playable(sound);
    return s && core::Get().sound->IsPlaying(s->resource) ? iTrue : iFalse;
}
