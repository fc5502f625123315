// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The dump's sections of what the harness observed at the backends: the sounds heard in the
// frame and the loading screen.
#include "engine/internal/world_state.h"
#include "playtest/dump_sections.h"
#include "playtest/observers.h"
#include "scene/program.h"

namespace {

// Same test as for a mesh: the index must be positive and inside the list before the entry is
// read, and the sprite both alive and shown.
bool SpriteShown(iHandle sprite) {
    const auto& sprites = engine::CurrentWorld().sprites;
    return sprite > 0 && size_t(sprite) < sprites.size() && sprites[size_t(sprite)].alive &&
           sprites[size_t(sprite)].shown;
}

// Maps a sound handle to its backend resource, or -1 for a handle that is out of range or no
// longer alive.
int ResourceOf(iHandle sound) {
    const auto& sounds = engine::CurrentWorld().sounds;
    return sound > 0 && size_t(sound) < sounds.size() && sounds[size_t(sound)].alive ? sounds[size_t(sound)].resource
                                                                                     : -1;
}

}  // namespace

// Without an observed frame nothing is written, which leaves the caller's array empty.
void DumpSoundsSection(JsonOut& out, const TProgram& program, const TObservedFrame* observed) {
    if (observed == nullptr) return;
    const TSharedAssets& a = program.Assets;
    const int music[] = {ResourceOf(a.MenuMusic), ResourceOf(a.GameMusic1), ResourceOf(a.GameMusic2),
                         ResourceOf(a.GameMusic3)};
    for (const TObservedFrame::Sound& heard : observed->sounds) {
        out.BeginObject();
        out.String("file", heard.file);
        bool isMusic = false;
        // The check for zero or more matters: a music handle that resolves to -1 must not match a
        // heard sound whose resource is also -1.
        for (int resource : music) isMusic = isMusic || (resource >= 0 && resource == heard.resource);
        out.Bool("music", isMusic);
        out.String("event", heard.event);
        out.Float("volume", heard.volume);
        out.Int("loop", heard.loop);
        out.EndObject();
    }
}

void DumpLoadingSection(JsonOut& out, const TProgram& program, const TObservedFrame* observed) {
    out.Bool("shown", SpriteShown(program.Assets.LoadingBackdrop));
    out.Int("step", program.Assets.LoadingStep);
    out.BeginArray("seen");
    // "seen" is written even without an observed frame, as an empty array, so the key is there in
    // each dump.
    if (observed != nullptr)
        for (int step : observed->loadingSeen) out.Int(nullptr, step);
    out.EndArray();
}
