// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "playtest/observers.h"

#include "engine/internal/world_state.h"
#include "state/shared_assets.h"

namespace {

/// "sound/Block1.wav" of whatever resolved path the engine loaded it from.
std::string ShortName(const std::string& path) {
    const size_t last = path.find_last_of("/\\");
    if (last == std::string::npos || last == 0) return path;
    const size_t folder = path.find_last_of("/\\", last - 1);
    std::string name = path.substr(folder == std::string::npos ? 0 : folder + 1);
    for (char& c : name)
        if (c == '\\') c = '/';
    return name;
}

}  // namespace

void TListeningSound::Close() {
    inner_->Close();
    tracks_.clear();  // the ids die with the backend
}

int TListeningSound::Load(const std::string& path) {
    const int sound = inner_->Load(path);
    if (sound >= 0) {
        if (size_t(sound) >= tracks_.size()) tracks_.resize(size_t(sound) + 1);
        tracks_[size_t(sound)] = Track{ShortName(path), 1, 0, false};
    }
    return sound;
}

TListeningSound::Track* TListeningSound::Find(int sound) {
    return sound >= 0 && size_t(sound) < tracks_.size() ? &tracks_[size_t(sound)] : nullptr;
}

void TListeningSound::Note(int sound, const Track& track, const char* event) {
    if (!log_) return;
    TObservedFrame::Sound heard;
    heard.resource = sound;
    heard.file = track.file;
    heard.event = event;
    heard.volume = track.volume;
    heard.loop = track.loop;
    log_->sounds.push_back(heard);
}

void TListeningSound::Play(int sound, int loop, bool restart) {
    // A sound already playing and not restarted goes on as it was: nothing new is heard.
    const bool starts = restart || !inner_->IsPlaying(sound);
    inner_->Play(sound, loop, restart);
    Track* track = Find(sound);
    if (track == nullptr || !starts) return;
    track->loop = loop;
    track->playing = true;
    Note(sound, *track, "started");
}

void TListeningSound::Stop(int sound) {
    const bool playing = inner_->IsPlaying(sound);
    inner_->Stop(sound);
    Track* track = Find(sound);
    if (track == nullptr) return;
    track->playing = false;
    // Stopping a silent sound is not heard (the music rule stops every track each time).
    if (playing) Note(sound, *track, "stopped");
}

void TListeningSound::SetVolume(int sound, float volume) {
    inner_->SetVolume(sound, volume);
    if (Track* track = Find(sound)) track->volume = volume;
}

void TListeningSound::Poll() {
    for (size_t i = 0; i < tracks_.size(); ++i) {
        Track& track = tracks_[i];
        if (!track.playing || inner_->IsPlaying(int(i))) continue;
        track.playing = false;
        Note(int(i), track, "ended");
    }
}

void TLoadingWatch::Render(const engine::WorldState& world, float dt) {
    TForwardingRender::Render(world, dt);
    if (!log_) return;
    // The loading screen is up when its backdrop is shown; the bar's frame is its step - 1.
    bool backdrop = false;
    int step = 0;
    for (const engine::SpriteObject& sprite : world.sprites) {
        if (!sprite.alive || !sprite.shown || sprite.texture <= 0 || size_t(sprite.texture) >= world.textures.size())
            continue;
        const int32_t number = world.textures[size_t(sprite.texture)].imageNumber;
        if (number == kLoadingImageNumber) backdrop = true;
        if (number > kLoadingImageNumber && number <= kLoadingImageNumber + 10) step = number - kLoadingImageNumber;
    }
    if (backdrop && step > 0) log_->loadingSeen.push_back(step);
}
