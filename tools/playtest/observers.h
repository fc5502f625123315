// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// What the harness observes below the program, at the engine's backends: each sound that
// starts, stops or runs out (what the player hears, with the volume the engine gave it) and
// the loading screen's pictures as they are presented (its bar steps while the program
// loads between two frames). Both backends wrap the real ones and change nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/internal/backend.h"
#include "playtest/forwarding_render.h"

/// What was heard and shown since the harness last cleared it (once a frame).
struct TObservedFrame {
    struct Sound {
        int resource = -1;       ///< the sound backend's id of the file
        std::string file;        ///< the file, as "sound/name.wav"
        const char* event = "";  ///< "started", "stopped" (by the program) or "ended" (ran out)
        float volume = 1;        ///< the engine's volume of the sound then, 0..1
        int loop = 0;            ///< as started: -1 until stopped, else the repeats
    };
    std::vector<Sound> sounds;
    /// The loading bar's step (1..10) of each picture presented with the loading screen up.
    std::vector<int> loadingSeen;

    void Clear() {
        sounds.clear();
        loadingSeen.clear();
    }
};

/// The sound backend under the engine, reporting into `log` (shared: the engine keeps the
/// backend after the harness has gone). Poll notes the sounds that ran out since the last call.
class TListeningSound : public engine::SoundBackend {
public:
    TListeningSound(std::unique_ptr<engine::SoundBackend> inner, std::shared_ptr<TObservedFrame> log)
        : inner_(std::move(inner)), log_(std::move(log)) {}

    bool Open() override { return inner_->Open(); }
    void Close() override;
    int Load(const std::string& path) override;
    void Play(int sound, int loop, bool restart) override;
    void Stop(int sound) override;
    void SetVolume(int sound, float volume) override;
    bool IsPlaying(int sound) const override { return inner_->IsPlaying(sound); }

    void Poll();

private:
    struct Track {
        std::string file;
        float volume = 1;
        int loop = 0;
        bool playing = false;
    };
    Track* Find(int sound);
    void Note(int sound, const Track& track, const char* event);

    std::unique_ptr<engine::SoundBackend> inner_;
    std::shared_ptr<TObservedFrame> log_;
    std::vector<Track> tracks_;
};

/// The render backend under the engine, noting the loading bar's step in every picture
/// presented while the loading screen is up.
class TLoadingWatch : public TForwardingRender {
public:
    TLoadingWatch(std::unique_ptr<engine::RenderBackend> inner, std::shared_ptr<TObservedFrame> log)
        : TForwardingRender(std::move(inner)), log_(std::move(log)) {}

    void Render(const engine::WorldState& world, float dt) override;

private:
    std::shared_ptr<TObservedFrame> log_;
};
